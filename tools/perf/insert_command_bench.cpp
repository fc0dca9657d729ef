// The insert command end to end on a pasted list of a million random numbers,
// against inserting the same numbers straight into the tree. The window runs
// offscreen; clearing the tree and pasting the list are not timed.

#include "tree/search_tree.h"
#include "tree/sequence_insert.h"
#include "window/application_style.h"
#include "window/main_window.h"
#include "window/message_presenter.h"
#include "window/number_list.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 1'000'000;

const std::vector<std::int32_t>& randomNumbers()
{
    static const std::vector<std::int32_t> numbers = [] {
        std::mt19937 random(20261215);
        std::uniform_int_distribution<std::int32_t> value(INT32_MIN, INT32_MAX);
        std::vector<std::int32_t> result(kCount);
        for (std::int32_t& number : result)
            number = value(random);
        return result;
    }();
    return numbers;
}

const std::string& pastedText()
{
    static const std::string text = [] {
        std::string result;
        for (std::int32_t number : randomNumbers()) {
            result += std::to_string(number);
            result += ' ';
        }
        return result;
    }();
    return text;
}

void InsertCommandInWindow(benchmark::State& state)
{
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        state.SkipWithError("the window was not shown");
    const QString text = QString::fromStdString(pastedText());
    for (auto _ : state) {
        state.PauseTiming();
        clearTree();
        form.Edit1->setText(text);
        QApplication::processEvents();
        state.ResumeTiming();
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        QApplication::processEvents();
    }
    clearTree();
}
BENCHMARK(InsertCommandInWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void PasteIntoInsertField(benchmark::State& state)
{
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        state.SkipWithError("the window was not shown");
    const QString text = QString::fromStdString(pastedText());
    for (auto _ : state) {
        form.Edit1->setText(text);
        QApplication::processEvents();
        state.PauseTiming();
        form.Edit1->clear();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(PasteIntoInsertField)->Unit(benchmark::kMillisecond)->Iterations(5);

void NumberListWithoutWindow(benchmark::State& state)
{
    const std::string& text = pastedText();
    for (auto _ : state) {
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
        insertNumberList(text, root);
    }
    clearTree();
}
BENCHMARK(NumberListWithoutWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

void InsertValueStraight(benchmark::State& state)
{
    const std::vector<std::int32_t>& numbers = randomNumbers();
    for (auto _ : state) {
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
        for (std::int32_t number : numbers)
            root = insertValue(root, number);
        benchmark::DoNotOptimize(root);
    }
    clearTree();
}
BENCHMARK(InsertValueStraight)->Unit(benchmark::kMillisecond)->Iterations(5);

void SequenceInsertStraight(benchmark::State& state)
{
    const std::vector<std::int32_t>& numbers = randomNumbers();
    for (auto _ : state) {
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
        SequenceInserter inserter(root);
        for (std::int32_t number : numbers)
            inserter.insert(number);
        benchmark::DoNotOptimize(root);
    }
    clearTree();
}
BENCHMARK(SequenceInsertStraight)->Unit(benchmark::kMillisecond)->Iterations(5);

// Counts the error boxes instead of showing them; a benchmark run shows none.
class CountingPresenter : public MessagePresenter {
public:
    void showMessage(const QString&) override {}
    void showError(const QString&) override { ++errors; }
    int errors = 0;
};

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    applyApplicationStyle(application);
    CountingPresenter presenter;
    setMessagePresenter(&presenter);
    randomNumbers();
    pastedText();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setMessagePresenter(nullptr);
    return presenter.errors == 0 ? 0 : 1;
}
