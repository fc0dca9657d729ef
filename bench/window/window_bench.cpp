// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The insert command with a pasted list of a million numbers, against the
// bare tree insertion of the same numbers; and a click into the box and
// "Ausgeben" with ten million numbers in the tree, with and without a screen
// reader.

#include "app/accessible_interfaces.h"
#include "input/number_list.h"
#include "style/application_style.h"
#include "support/value_lists.h"
#include "tree/search_tree.h"
#include "tree/sequence_insert.h"
#include "tree/traversal_listing.h"
#include "widgets/line_field/line_field.h"
#include "widgets/paint_box.h"
#include "widgets/radio_group.h"
#include "window/main_window.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTest>

#include <benchmark/benchmark.h>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 1'000'000;
constexpr int kLargeCount = 10'000'000;

// state.range(0): 0 the numbers 1 to 10^6 ascending, 1 the same in random
// order, 2 ten million random 32-bit numbers (a 115 MB list, as a user pastes
// it; a few repeat).
std::vector<std::int32_t> numbers(const benchmark::State& state)
{
    if (state.range(0) == 2) {
        std::vector<std::int32_t> values(kLargeCount);
        std::mt19937 random(42);
        for (std::int32_t& value : values)
            value = static_cast<std::int32_t>(random());
        return values;
    }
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

// The insert command's reading of the field's UTF-16 text and its insert,
// without the window.
void BM_InsertNumberList(benchmark::State& state)
{
    const std::string list = listText(numbers(state));
    const std::u16string text(list.begin(), list.end());
    for (auto _ : state) {
        insertNumberList(text, root);
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * text.size() * sizeof(char16_t)));
}

// A shown window whose pending paints have been done.
void showPainted(TForm1& form)
{
    form.show();
    form.repaint();
    QApplication::processEvents();
}

// The list on the clipboard. With SUCHBAUM_CLIPBOARD_OWNER naming the
// clipboard_owner tool (tools/perf) and the benchmark on an X display
// (QT_QPA_PLATFORM=xcb), another program owns it, so every read goes through
// the X selection transfer, as a user's paste does. Otherwise the clipboard
// is the benchmark's own and a read only shares its text.
class ClipboardList {
public:
    explicit ClipboardList(const QString& text)
    {
        const QString ownerProgram = qEnvironmentVariable("SUCHBAUM_CLIPBOARD_OWNER");
        if (ownerProgram.isEmpty()) {
            QGuiApplication::clipboard()->setText(text);
            return;
        }
        if (!file_.open() || file_.write(text.toUtf8()) < 0 || !file_.flush()) {
            std::fprintf(stderr, "window_bench: cannot write the list to %s\n",
                         qPrintable(file_.fileName()));
            std::abort();
        }
        owner_.start(ownerProgram, {file_.fileName()});
        while (owner_.waitForReadyRead(30'000))
            if (owner_.readAllStandardOutput().contains("ready")) {
                // Qt learns of the new owner from the X server's notice.
                QTest::qWait(100);
                return;
            }
        std::fprintf(stderr, "window_bench: %s did not take the clipboard\n",
                     qPrintable(ownerProgram));
        std::abort();
    }
    ~ClipboardList()
    {
        owner_.kill();
        owner_.waitForFinished();
    }

private:
    QTemporaryFile file_;
    QProcess owner_;
};

// Pasting the list from the clipboard into Edit1, until the field has painted.
void BM_PasteIntoEdit1(benchmark::State& state)
{
    const QString text = QString::fromStdString(listText(numbers(state)));
    ClipboardList clipboard(text);
    TForm1 form;
    showPainted(form);
    form.Edit1->setFocus();
    for (auto _ : state) {
        form.Edit1->clear();
        form.Edit1->paste();
        form.Edit1->repaint();
        QApplication::processEvents();
    }
    if (form.Edit1->text() != text)
        state.SkipWithError("the paste did not arrive");
}

// Reading the same list from the clipboard, as any program does: the floor
// for a paste.
void BM_ClipboardRead(benchmark::State& state)
{
    const QString text = QString::fromStdString(listText(numbers(state)));
    ClipboardList clipboard(text);
    QString read;
    for (auto _ : state) {
        read = QString();
        read = QGuiApplication::clipboard()->text();
    }
    if (read != text)
        state.SkipWithError(("the clipboard did not give the list: " + std::to_string(read.size()) +
                             " of " + std::to_string(text.size()))
                                .c_str());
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

// Accessibility switched on as when a screen reader starts; the events go to
// a handler that drops them, in place of the bus.
class ListeningScreenReader {
public:
    ListeningScreenReader()
    {
        previous_ = QAccessible::installUpdateHandler([](QAccessibleEvent*) {});
        platform()->setActive(true);
    }
    ~ListeningScreenReader()
    {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
    }
    ListeningScreenReader(const ListeningScreenReader&) = delete;
    ListeningScreenReader& operator=(const ListeningScreenReader&) = delete;

private:
    static QPlatformAccessibility* platform()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }
    QAccessible::UpdateHandler previous_ = nullptr;
};

// A tree of the 10^6 numbers in random order, for the listings.
class RandomTree {
public:
    explicit RandomTree(const benchmark::State& state) { insertAsList(root, numbers(state)); }
    ~RandomTree() { clearTree(); }
};

// "Ausgeben" (Inorder) until Edit2 has painted the listing: .../0 with no
// screen reader, .../1 with one that receives the events and the sentence.
void BM_ListCommand(benchmark::State& state)
{
    RandomTree tree(state);
    TForm1 form;
    showPainted(form);
    form.RadioGroup2->setItemIndex(0);
    std::optional<ListeningScreenReader> reader;
    if (state.range(1) == 1)
        reader.emplace();
    for (auto _ : state) {
        form.Button2Click(form.Button2);
        form.Edit2->repaint();
        QApplication::processEvents();
    }
    state.counters["chars"] = static_cast<double>(form.Edit2->length());
}

// The in-order listing alone, into a plain string holder.
void BM_ListToString(benchmark::State& state)
{
    RandomTree tree(state);
    for (auto _ : state) {
        PlainTextHolder out;
        listInorder(root, out);
        benchmark::DoNotOptimize(out);
    }
}

// A repaint of the whole shown window: /0 with the texts it starts with, /1
// with the list of 10^6 random numbers in Edit1 and its listing in Edit2.
void BM_RepaintWindow(benchmark::State& state)
{
    TForm1 form;
    std::optional<RandomTree> tree;
    if (state.range(0) == 1) {
        tree.emplace(state);
        form.Edit1->setText(QString::fromStdString(listText(numbers(state))));
        form.RadioGroup2->setItemIndex(0);
        form.Button2Click(form.Button2);
    }
    showPainted(form);
    for (auto _ : state) {
        form.repaint();
        QApplication::processEvents();
    }
}

// One Backspace at the end of Edit1, until the field has painted, in a run of
// Backspaces that the field's history keeps as one undo step: with the 10^6
// list (/1, 14 MB of text) against 1,000 numbers (/0). The run's step must
// not copy the long text.
void BM_BackspaceRun(benchmark::State& state)
{
    const int count = state.range(0) == 1 ? kCount : 1000;
    std::vector<std::int32_t> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 1);
    std::shuffle(values.begin(), values.end(), std::mt19937(42));
    const QString text = QString::fromStdString(listText(values));
    TForm1 form;
    showPainted(form);
    form.Edit1->setFocus();
    auto refill = [&] {
        form.Edit1->setText(text);
        form.Edit1->setCursorPosition(form.Edit1->length());
        QApplication::processEvents();
    };
    refill();
    for (auto _ : state) {
        if (form.Edit1->length() < 2) {
            state.PauseTiming();
            refill();
            state.ResumeTiming();
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        QApplication::sendEvent(form.Edit1, &press);
        form.Edit1->repaint();
        QApplication::processEvents();
    }
    form.Edit1->undo();
    if (form.Edit1->text() != text)
        state.SkipWithError("the run of Backspaces is not one undo step");
}

// What a screen reader asks of a new picture: every circle with its name,
// description, extents and state.
std::size_t readAllCircles(PaintBox* box)
{
    QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(box);
    std::size_t characters = 0;
    const int count = picture->childCount();
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface* circle = picture->child(i);
        characters += static_cast<std::size_t>(circle->text(QAccessible::Name).size() +
                                               circle->text(QAccessible::Description).size());
        benchmark::DoNotOptimize(circle->rect());
        benchmark::DoNotOptimize(circle->state());
    }
    return characters;
}

// A click on the top node with the 10^7 random numbers in the tree: /0 with
// no screen reader, /1 with one that receives the events and the sentence
// but reads nothing, /2 with one that then reads every circle of the new
// picture.
void BM_PickCommand(benchmark::State& state)
{
    RandomTree tree(state);
    TForm1 form;
    showPainted(form);
    std::optional<ListeningScreenReader> reader;
    if (state.range(1) > 0)
        reader.emplace();
    std::size_t characters = 0;
    for (auto _ : state) {
        form.BoxMouseDown(form.Box, Qt::LeftButton, Qt::NoModifier, form.Box->width() / 2, 20);
        if (state.range(1) == 2)
            characters = readAllCircles(form.Box);
    }
    state.counters["circles"] = static_cast<double>(form.Box->circles().size());
    state.counters["chars"] = static_cast<double>(characters);
    if (form.Edit3->text().isEmpty())
        state.SkipWithError("the click picked nothing");
}

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap that Edit2 takes for the in-order listing of 10^6 random numbers,
// per byte of the listing's UTF-16 text, after the first "Ausgeben" and after
// a second one (the undo history then holds the first listing's removal).
void BM_ListingMemory(benchmark::State& state)
{
    RandomTree tree(state);
    TForm1 form;
    showPainted(form);
    form.RadioGroup2->setItemIndex(0);
    double first = 0;
    double second = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        form.Button2Click(form.Button2);
        form.Edit2->repaint();
        const double utf16 = 2.0 * static_cast<double>(form.Edit2->length());
        first = static_cast<double>(heapInUse() - before) / utf16;
        form.Button2Click(form.Button2);
        form.Edit2->repaint();
        second = static_cast<double>(heapInUse() - before) / utf16;
        state.PauseTiming();
        form.Edit2->clear();
        state.ResumeTiming();
    }
    state.counters["first"] = first;
    state.counters["second"] = second;
}

BENCHMARK(BM_DirectTreeInsert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertNumberList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteIntoEdit1)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClipboardRead)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteIntoHiddenEdit1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertCommand)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListCommand)->Args({1, 0})->Args({2, 0})->Args({2, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListToString)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackspaceRun)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickCommand)->Args({2, 0})->Args({2, 1})->Args({2, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingMemory)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    installAccessibleInterfaces();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
