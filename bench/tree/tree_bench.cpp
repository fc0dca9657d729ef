#include "tree/search_tree.h"
#include "tree/sequence_insert.h"
#include "tree/traversal_listing.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <random>
#include <set>
#include <vector>

namespace {

std::vector<std::int32_t> randomValues(std::size_t count)
{
    std::mt19937 random(42);
    std::vector<std::int32_t> values(count);
    for (std::int32_t& value : values)
        value = static_cast<std::int32_t>(random());
    return values;
}

void insertRandom(const std::vector<std::int32_t>& values)
{
    for (std::int32_t value : values)
        root = insertValue(root, value);
}

// The list insert of the program: the whole list through the sequence insert.
void BM_TreeInsertRandom(benchmark::State& state)
{
    const auto values = randomValues(static_cast<std::size_t>(state.range(0)));
    std::size_t heapBytes = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        SequenceInserter(root).insert(values);
        heapBytes = mallinfo2().uordblks - before;
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
    }
    state.counters["heap_bytes_per_node"] = static_cast<double>(heapBytes) / values.size();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same values with one insertValue() call each, every search from the top.
void BM_TreeInsertValueRandom(benchmark::State& state)
{
    const auto values = randomValues(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        insertRandom(values);
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StdSetInsertRandom(benchmark::State& state)
{
    const auto values = randomValues(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::set<std::int32_t> set;
        for (std::int32_t value : values)
            set.insert(value);
        state.PauseTiming();
        set.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TreeInsertAscending(benchmark::State& state)
{
    const auto count = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        SequenceInserter inserter(root);
        for (std::int32_t value = 0; value < count; ++value)
            inserter.insert(value);
        state.PauseTiming();
        clearTree();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_TreeFindRandom(benchmark::State& state)
{
    const auto values = randomValues(static_cast<std::size_t>(state.range(0)));
    insertRandom(values);
    for (auto _ : state) {
        std::size_t found = 0;
        for (std::int32_t value : values)
            found += findValue(root, value);
        benchmark::DoNotOptimize(found);
    }
    clearTree();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ListInorder(benchmark::State& state)
{
    insertRandom(randomValues(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        PlainTextHolder holder;
        listInorder(root, holder);
        benchmark::DoNotOptimize(holder);
    }
    clearTree();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ClearTree(benchmark::State& state)
{
    const auto values = randomValues(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        insertRandom(values);
        state.ResumeTiming();
        clearTree();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_TreeInsertRandom)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeInsertValueRandom)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdSetInsertRandom)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeInsertAscending)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeFindRandom)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListInorder)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearTree)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
