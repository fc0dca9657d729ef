// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader costs: reading pieces of a field that holds the
// listing of a thousand numbers against one that holds a million, and working
// out the tree box's description against the insert that built the tree.

#include "app/accessible_interfaces.h"
#include "support/value_lists.h"
#include "tree/search_tree.h"
#include "tree/tree_shape.h"
#include "widgets/line_field/line_field.h"

#include <QAccessible>
#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

namespace {

// state.range(0): 0 a thousand numbers, 1 a million.
int count(const benchmark::State& state)
{
    return state.range(0) == 0 ? 1'000 : 1'000'000;
}

// The in-order listing of the numbers 1..count, as "Ausgeben" writes it.
QString listing(int count)
{
    QString text;
    for (int value = 1; value <= count; ++value) {
        text += QLatin1Char(' ');
        text += QString::number(value);
    }
    return text;
}

// A shown field holding the listing, and its text interface.
struct ReadField {
    explicit ReadField(int count) : field(listing(count))
    {
        field.show();
        text = QAccessible::queryAccessibleInterface(&field)->textInterface();
    }
    LineField field;
    QAccessibleTextInterface* text = nullptr;
};

// The item of `boundary` around the middle of the field's text.
void textAtMiddle(benchmark::State& state, QAccessible::TextBoundaryType boundary)
{
    ReadField read(count(state));
    const int middle = read.text->characterCount() / 2;
    int start = 0;
    int end = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(read.text->textAtOffset(middle, boundary, &start, &end));
}

void BM_AccessibleWordAt(benchmark::State& state)
{
    textAtMiddle(state, QAccessible::WordBoundary);
}

void BM_AccessibleSentenceAt(benchmark::State& state)
{
    textAtMiddle(state, QAccessible::SentenceBoundary);
}

void BM_AccessibleTextRange(benchmark::State& state)
{
    ReadField read(count(state));
    const int middle = read.text->characterCount() / 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(read.text->text(middle, middle + 100));
}

// The tree of a million numbers in random order, built once.
TNode* randomTree()
{
    static TNode* tree = [] {
        std::vector<std::int32_t> values(1'000'000);
        std::iota(values.begin(), values.end(), 1);
        std::shuffle(values.begin(), values.end(), std::mt19937(42));
        TNode* top = nullptr;
        insertAsList(top, values);
        return top;
    }();
    return tree;
}

void BM_MeasureRandomTree(benchmark::State& state)
{
    const TNode* tree = randomTree();
    for (auto _ : state)
        benchmark::DoNotOptimize(measureTree(tree));
}

void BM_InsertRandomTree(benchmark::State& state)
{
    std::vector<std::int32_t> values(1'000'000);
    std::iota(values.begin(), values.end(), 1);
    std::shuffle(values.begin(), values.end(), std::mt19937(42));
    for (auto _ : state) {
        TNode* top = nullptr;
        insertAsList(top, values);
        state.PauseTiming();
        releaseSubtree(top);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_AccessibleWordAt)->Arg(0)->Arg(1);
BENCHMARK(BM_AccessibleSentenceAt)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AccessibleTextRange)->Arg(0)->Arg(1);
BENCHMARK(BM_MeasureRandomTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertRandomTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    installAccessibleInterfaces();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
