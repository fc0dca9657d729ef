// The insert command with a pasted list of a million numbers, against the
// bare tree insertion of the same numbers.

#include "tree/search_tree.h"
#include "tree/sequence_insert.h"
#include "window/application_style.h"
#include "window/line_field.h"
#include "window/main_window.h"
#include "window/number_list.h"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 1'000'000;

// state.range(0): 0 ascending, 1 random order.
std::vector<std::int32_t> numbers(const benchmark::State& state)
{
    std::vector<std::int32_t> values(kCount);
    std::iota(values.begin(), values.end(), 1);
    if (state.range(0) == 1)
        std::shuffle(values.begin(), values.end(), std::mt19937(42));
    return values;
}

std::string listText(const std::vector<std::int32_t>& values)
{
    std::string text;
    for (std::int32_t value : values) {
        text += std::to_string(value);
        text += ' ';
    }
    return text;
}

void BM_DirectTreeInsert(benchmark::State& state)
{
    const auto values = numbers(state);
    for (auto _ : state) {
        SequenceInserter inserter(root);
        for (std::int32_t value : values)
            inserter.insert(value);
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
    }
}

void BM_InsertNumberList(benchmark::State& state)
{
    const std::string text = listText(numbers(state));
    for (auto _ : state) {
        insertNumberList(text, root);
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Pasting the list into Edit1: what QLineEdit::paste() does with the text,
// then showing the field.
void BM_PasteIntoEdit1(benchmark::State& state)
{
    const QString text = QString::fromStdString(listText(numbers(state)));
    TForm1 form;
    form.show();
    for (auto _ : state) {
        form.Edit1->clear();
        form.Edit1->insert(text);
        QApplication::processEvents();
    }
}

// Only the insertion into the field's text, without painting it.
void BM_PasteIntoHiddenEdit1(benchmark::State& state)
{
    const QString text = QString::fromStdString(listText(numbers(state)));
    TForm1 form;
    for (auto _ : state) {
        form.Edit1->clear();
        form.Edit1->insert(text);
    }
}

// "einfügen" from the text in Edit1 to the drawn picture.
void BM_InsertCommand(benchmark::State& state)
{
    const QString text = QString::fromStdString(listText(numbers(state)));
    TForm1 form;
    form.show();
    form.Edit1->setText(text);
    for (auto _ : state) {
        form.Button1Click(form.Button1);
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_DirectTreeInsert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertNumberList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteIntoEdit1)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteIntoHiddenEdit1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertCommand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    // Keep freed nodes in the heap, so that every run starts from the same
    // warm heap instead of faulting fresh pages in from the system.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    applyApplicationStyle(application);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
