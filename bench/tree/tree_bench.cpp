// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/value_lists.h"
#include "tree/decimal_text.h"
#include "tree/search_tree.h"
#include "tree/traversal_listing.h"
#include "tree/tree_shape.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <random>
#include <set>
#include <span>
#include <vector>

namespace {

std::vector<std::int32_t> randomValues(std::size_t count, unsigned seed = 42)
{
    std::mt19937 random(seed);
    std::vector<std::int32_t> values(count);
    for (std::int32_t& value : values)
        value = static_cast<std::int32_t>(random());
    return values;
}

// Heap in use: the small blocks of the heap's arenas and the large blocks it
// maps on their own.
std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void insertRandom(const std::vector<std::int32_t>& values)
{
    for (std::int32_t value : values)
        root = insertValue(root, value);
}

// The list insert of the program: the whole list as the insert command hands
// it over.
void listInsert(const std::vector<std::int32_t>& values)
{
    insertAsList(root, values);
}

// Times insert(values) on every run, with clear() between the runs outside
// the timing, and reports the heap that one insert took, per value.
template <typename Insert, typename Clear>
void measureInsert(benchmark::State& state, const std::vector<std::int32_t>& values, Insert insert,
                   Clear clear)
{
    std::size_t heapBytes = 0;
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        insert(values);
        heapBytes = heapInUse() - before;
        state.PauseTiming();
        clear();
        state.ResumeTiming();
    }
    state.counters["heap_bytes_per_node"] = static_cast<double>(heapBytes) / values.size();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TreeInsertRandom(benchmark::State& state)
{
    measureInsert(state, randomValues(static_cast<std::size_t>(state.range(0))), listInsert,
                  clearTree);
}

// The same values with one insertValue() call each, every search from the top.
void BM_TreeInsertValueRandom(benchmark::State& state)
{
    measureInsert(state, randomValues(static_cast<std::size_t>(state.range(0))), insertRandom,
                  clearTree);
}

void BM_StdSetInsertRandom(benchmark::State& state)
{
    std::set<std::int32_t> set;
    measureInsert(
        state, randomValues(static_cast<std::size_t>(state.range(0))),
        [&](const std::vector<std::int32_t>& values) {
            for (std::int32_t value : values)
                set.insert(value);
        },
        [&] { set.clear(); });
}

// A second list of as many random numbers, into a random tree built by the
// first.
void BM_TreeInsertRandomIntoTree(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto first = randomValues(count, 1);
    const auto second = randomValues(count, 2);
    for (auto _ : state) {
        state.PauseTiming();
        listInsert(first);
        state.ResumeTiming();
        listInsert(second);
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdSetInsertRandomIntoSet(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto first = randomValues(count, 1);
    const auto second = randomValues(count, 2);
    for (auto _ : state) {
        state.PauseTiming();
        std::set<std::int32_t> set(first.begin(), first.end());
        state.ResumeTiming();
        for (std::int32_t value : second)
            set.insert(value);
        state.PauseTiming();
        set.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A random tree of `size` nodes, and sets of `count` random numbers each that
// it does not hold. The benchmarks take one set after the other: the same few
// numbers over and over would find their paths in the cache and their
// branches learnt by the processor, which a person's next numbers never do.
struct TreeAndNumbers {
    static constexpr std::size_t kSets = 1000;

    TreeAndNumbers(std::int64_t size, std::int64_t count) : count(static_cast<std::size_t>(count))
    {
        listInsert(randomValues(static_cast<std::size_t>(size), 1));
        std::mt19937 random(7);
        while (numbers.size() < kSets * this->count) {
            const auto value = static_cast<std::int32_t>(random());
            if (!findValue(root, value))
                numbers.push_back(value);
        }
    }
    ~TreeAndNumbers() { clearTree(); }

    std::span<const std::int32_t> set(std::size_t round) const
    {
        return std::span<const std::int32_t>(numbers).subspan(round % kSets * count, count);
    }

    std::size_t count;
    std::vector<std::int32_t> numbers;
};

constexpr std::int64_t kFewNumbers = 100;

// A short list of 100 numbers into a large tree: its cost must be that of
// its own searches (BM_TreeFindRandom/N/100).
void BM_TreeInsertFewIntoTree(benchmark::State& state)
{
    const TreeAndNumbers tree(state.range(0), kFewNumbers);
    std::size_t round = 0;
    for (auto _ : state) {
        const std::span<const std::int32_t> numbers = tree.set(round++);
        // Timed by hand: pausing the benchmark's clocks costs more than the
        // insert itself.
        const auto start = std::chrono::steady_clock::now();
        insertAsList(root, numbers);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        for (std::int32_t value : numbers)
            deleteValue(root, value);
    }
    state.SetItemsProcessed(state.iterations() * kFewNumbers);
}

// Finds every number of a random tree.
void BM_TreeFindRandom(benchmark::State& state)
{
    const auto values = randomValues(static_cast<std::size_t>(state.range(0)));
    listInsert(values);
    for (auto _ : state) {
        std::size_t found = 0;
        for (std::int32_t value : values)
            found += findValue(root, value);
        benchmark::DoNotOptimize(found);
    }
    clearTree();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Finds sets of range(1) numbers that a random tree of range(0) nodes does
// not hold: the same tree and numbers as BM_TreeInsertFewIntoTree.
void BM_TreeFindAbsent(benchmark::State& state)
{
    const TreeAndNumbers tree(state.range(0), state.range(1));
    std::size_t round = 0;
    for (auto _ : state) {
        std::size_t found = 0;
        for (std::int32_t value : tree.set(round++))
            found += findValue(root, value);
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(1));
}

void BM_TreeInsertAscending(benchmark::State& state)
{
    std::vector<std::int32_t> ascending(static_cast<std::size_t>(state.range(0)));
    std::iota(ascending.begin(), ascending.end(), 0);
    for (auto _ : state) {
        listInsert(ascending);
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ListInorder(benchmark::State& state)
{
    listInsert(randomValues(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        PlainTextHolder holder;
        listInorder(root, holder);
        benchmark::DoNotOptimize(holder);
    }
    clearTree();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The floor of a listing: the same values from a sorted array, into the same
// holder the same way, one blank and the decimal text for each.
void BM_ListSortedArray(benchmark::State& state)
{
    auto values = randomValues(static_cast<std::size_t>(state.range(0)));
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    for (auto _ : state) {
        PlainTextHolder holder;
        std::size_t length = 0;
        for (std::int32_t value : values)
            length += 1 + decimalLength(value);
        holder.append(length, [&](auto* out) {
            for (std::int32_t value : values) {
                *out++ = ' ';
                out = writeDecimal(out, value);
            }
        });
        benchmark::DoNotOptimize(holder);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The node count and the height, as the drawing area's description needs them.
void BM_MeasureTree(benchmark::State& state)
{
    listInsert(randomValues(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(measureTree(root));
    clearTree();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Deleting the top of an ascending chain moves the whole chain up a level;
// the description that a screen reader asks for next must need no walk.
// Each round deletes the top of what is left.
void BM_DeleteTopOfChainAndDescribe(benchmark::State& state)
{
    std::vector<std::int32_t> ascending(static_cast<std::size_t>(state.range(0)));
    for (std::size_t i = 0; i < ascending.size(); ++i)
        ascending[i] = static_cast<std::int32_t>(i);
    listInsert(ascending);
    std::int32_t top = 0;
    for (auto _ : state) {
        deleteValue(root, top++);
        benchmark::DoNotOptimize(measureTree(root));
    }
    clearTree();
}

void BM_ClearTree(benchmark::State& state)
{
    const auto values = randomValues(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        listInsert(values);
        state.ResumeTiming();
        clearTree();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdSetClear(benchmark::State& state)
{
    const auto values = randomValues(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        std::set<std::int32_t> set;
        for (std::int32_t value : values)
            set.insert(value);
        state.ResumeTiming();
        set.clear();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_TreeInsertRandom)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeInsertValueRandom)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSetInsertRandom)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeInsertRandomIntoTree)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSetInsertRandomIntoSet)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeInsertFewIntoTree)
    ->Arg(10'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeFindRandom)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFindAbsent)
    ->Name("BM_TreeFindRandom")
    ->Args({10'000'000, kFewNumbers})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TreeInsertAscending)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListInorder)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListSortedArray)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureTree)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteTopOfChainAndDescribe)
    ->Arg(10'000'000)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
// Each clear needs a new tree first, which takes far longer than the clear:
// a fixed number of rounds keeps the benchmark from building thousands.
BENCHMARK(BM_ClearTree)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSetClear)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
