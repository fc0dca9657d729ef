// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// One full redraw of the box as designed (669 x 297): clear, then the drawing
// and picking pass with a pick point inside the box; the *Recorded variants
// also keep the record of the circles on the box, as the window does for
// screen readers. BM_DrawRandomAtRatio draws the same at a screen's pixel
// ratio, in percent (100, 125, 150, 200).
#include "tree/search_tree.h"
#include "tree/sequence_insert.h"
#include "view/device_mapping.h"
#include "view/raster_surface.h"
#include "view/tree_view.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int kBoxWidth = 669;
constexpr int kBoxHeight = 297;

// A tree that lives until the program ends.
struct KeptTree {
    TNode* root = nullptr;
    ~KeptTree() { releaseSubtree(root); }
};

// The values 0 .. count - 1 in an order fixed by the seed: a random tree.
TNode* randomTree(std::int64_t count)
{
    std::vector<std::int32_t> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 0);
    std::shuffle(values.begin(), values.end(), std::mt19937(20261215));
    TNode* root = nullptr;
    for (std::int32_t value : values) {
        insertValue(root, value);
    }
    return root;
}

// A new tree of the nodes of `tree` above depth `depth`, in the same shape:
// inserting them parents first rebuilds each one in its place. Built apart
// rather than cut from a copy, so that a million freed nodes do not leave the
// heap slower for the redraw than the other benchmarks see it.
TNode* topLevels(const TNode* tree, int depth)
{
    TNode* root = nullptr;
    std::vector<std::pair<const TNode*, int>> pending{{tree, 0}};
    while (!pending.empty()) {
        auto [node, level] = pending.back();
        pending.pop_back();
        if (node == nullptr || level >= depth) {
            continue;
        }
        insertValue(root, node->value);
        pending.push_back({node->right, level + 1});
        pending.push_back({node->left, level + 1});
    }
    return root;
}

TNode* ascendingChain(std::int64_t count)
{
    TNode* root = nullptr;
    SequenceInserter inserter(root);
    for (std::int64_t value = 1; value <= count; ++value) {
        inserter.insert(static_cast<std::int32_t>(value));
    }
    return root;
}

enum class Shape { Random, RandomVisible, Chain };

TNode* cachedTree(Shape shape, std::int64_t count)
{
    static std::map<std::pair<Shape, std::int64_t>, KeptTree> trees;
    KeptTree& kept = trees[{shape, count}];
    if (kept.root == nullptr && count > 0) {
        switch (shape) {
        case Shape::Random:
            kept.root = randomTree(count);
            break;
        case Shape::RandomVisible:
            kept.root = topLevels(cachedTree(Shape::Random, count), 10);
            break;
        case Shape::Chain:
            kept.root = ascendingChain(count);
            break;
        }
    }
    return kept.root;
}

void redraw(benchmark::State& state, Shape shape, bool recorded = false)
{
    TNode* root = cachedTree(shape, state.range(0));
    QImage image(kBoxWidth, kBoxHeight, QImage::Format_RGB32);
    RasterSurface surface(image);
    DrawnCircles circles;
    TreeView view(surface, recorded ? &circles : nullptr);
    for (auto _ : state) {
        surface.rectangle(0, 0, kBoxWidth, kBoxHeight);
        circles.clear();
        selectedNode = nullptr;
        view.drawTree(root, 0, 334, 20); // picks the top node
        benchmark::DoNotOptimize(selectedNode);
        benchmark::ClobberMemory();
    }
    selectedNode = nullptr;
    state.counters["circles"] = static_cast<double>(circles.size());
}

// The random tree of 10^6 nodes on the box kept at a device pixel ratio of
// state.range(0) percent.
void BM_DrawRandomAtRatio(benchmark::State& state)
{
    TNode* root = cachedTree(Shape::Random, 1'000'000);
    const double ratio = static_cast<double>(state.range(0)) / 100.0;
    const DeviceMapping mapping(ratio);
    QImage image(static_cast<int>(mapping.cover(kBoxWidth)),
                 static_cast<int>(mapping.cover(kBoxHeight)), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    RasterSurface surface(image);
    TreeView view(surface);
    for (auto _ : state) {
        surface.rectangle(0, 0, kBoxWidth, kBoxHeight);
        selectedNode = nullptr;
        view.drawTree(root, 0, 334, 20);
        benchmark::DoNotOptimize(selectedNode);
        benchmark::ClobberMemory();
    }
    selectedNode = nullptr;
    state.counters["device_pixels"] = static_cast<double>(image.width()) * image.height();
}

void BM_DrawRandom(benchmark::State& state)
{
    redraw(state, Shape::Random);
}
void BM_DrawRandomVisible(benchmark::State& state)
{
    redraw(state, Shape::RandomVisible);
}
void BM_DrawChain(benchmark::State& state)
{
    redraw(state, Shape::Chain);
}

void BM_DrawRandomRecorded(benchmark::State& state)
{
    redraw(state, Shape::Random, true);
}
void BM_DrawChainRecorded(benchmark::State& state)
{
    redraw(state, Shape::Chain, true);
}

BENCHMARK(BM_DrawRandom)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawRandomVisible)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawChain)->Arg(1'000'000)->Arg(12)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawRandomRecorded)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawChainRecorded)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawRandomAtRatio)
    ->Arg(100)
    ->Arg(125)
    ->Arg(150)
    ->Arg(200)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
