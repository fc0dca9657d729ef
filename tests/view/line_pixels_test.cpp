// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/line_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<std::int64_t, std::int64_t>;

std::set<Pixel> pixelsOf(const std::vector<LineRun>& runs)
{
    std::set<Pixel> pixels;
    for (const LineRun& run : runs) {
        for (std::int32_t k = 0; k < run.length; ++k) {
            const Pixel pixel = run.horizontal ? Pixel{run.x + k, run.y} : Pixel{run.x, run.y + k};
            EXPECT_TRUE(pixels.insert(pixel).second) << "pixel painted twice";
        }
    }
    return pixels;
}

// Every step of the whole line, by the nearest-pixel rule, then cut to the
// rectangle: the slow way, for small coordinates.
std::set<Pixel> walkedPixels(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
                             std::int64_t width, std::int64_t height)
{
    std::set<Pixel> pixels;
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const std::int64_t n = std::max(std::llabs(dx), std::llabs(dy));
    for (std::int64_t i = 0; i < n; ++i) {
        // Nearest pixel to x0 + i dx / n, halves away from the start.
        const auto nearest = [&](std::int64_t from, std::int64_t d) {
            const std::int64_t magnitude = (2 * i * std::llabs(d) + n) / (2 * n);
            return from + (d < 0 ? -magnitude : magnitude);
        };
        const std::int64_t x = nearest(x0, dx);
        const std::int64_t y = nearest(y0, dy);
        if (x >= 0 && x < width && y >= 0 && y < height) {
            pixels.insert({x, y});
        }
    }
    return pixels;
}

struct LineCase {
    std::int32_t x0, y0, x1, y1;
};

void PrintTo(const LineCase& line, std::ostream* out)
{
    *out << "(" << line.x0 << ", " << line.y0 << ") to (" << line.x1 << ", " << line.y1 << ")";
}

class LineEndTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEndTest, PaintsTheStartLeavesOutTheEndAndStaysConnected)
{
    const LineCase& line = GetParam();
    std::vector<LineRun> runs;
    lineRuns(line.x0, line.y0, line.x1, line.y1, 40, 40, runs);
    const std::set<Pixel> pixels = pixelsOf(runs);
    EXPECT_TRUE(pixels.count({line.x0, line.y0}));
    EXPECT_FALSE(pixels.count({line.x1, line.y1}));
    const auto steps = std::max(std::abs(line.x1 - line.x0), std::abs(line.y1 - line.y0));
    EXPECT_EQ(pixels.size(), static_cast<std::size_t>(steps));
    for (const Pixel& pixel : pixels) {
        // Each pixel but the last has a neighbour one step closer to the end.
        const bool last =
            std::max(std::llabs(pixel.first - line.x1), std::llabs(pixel.second - line.y1)) == 1;
        bool linked = last;
        for (std::int64_t ox = -1; ox <= 1 && !linked; ++ox) {
            for (std::int64_t oy = -1; oy <= 1 && !linked; ++oy) {
                linked = pixels.count({pixel.first + ox, pixel.second + oy}) &&
                         std::max(std::llabs(pixel.first + ox - line.x1),
                                  std::llabs(pixel.second + oy - line.y1)) <
                             std::max(std::llabs(pixel.first - line.x1),
                                      std::llabs(pixel.second - line.y1));
            }
        }
        EXPECT_TRUE(linked) << "gap after (" << pixel.first << ", " << pixel.second << ")";
    }
}

// All eight directions, flat and steep, and the tree's own kind of line.
INSTANTIATE_TEST_SUITE_P(Directions, LineEndTest,
                         ::testing::Values(LineCase{2, 2, 30, 2}, LineCase{30, 2, 2, 2},
                                           LineCase{5, 3, 5, 33}, LineCase{5, 33, 5, 3},
                                           LineCase{3, 3, 33, 33}, LineCase{33, 33, 3, 3},
                                           LineCase{33, 3, 3, 33}, LineCase{3, 33, 33, 3},
                                           LineCase{20, 5, 38, 35}, LineCase{38, 5, 2, 35},
                                           LineCase{1, 30, 39, 1}, LineCase{10, 10, 11, 10}));

TEST(LineRunsTest, ZeroLengthLinePaintsNothing)
{
    std::vector<LineRun> runs{{1, 1, 1, true}};
    lineRuns(5, 5, 5, 5, 10, 10, runs);
    EXPECT_TRUE(runs.empty());
}

TEST(LineRunsTest, CutToTheRectangleLikeTheWholeWalk)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<std::int32_t> coordinate(-300, 300);
    for (int round = 0; round < 4000; ++round) {
        const std::int32_t x0 = coordinate(rng), y0 = coordinate(rng);
        const std::int32_t x1 = coordinate(rng), y1 = coordinate(rng);
        const std::int32_t width = 1 + static_cast<std::int32_t>(rng() % 60);
        const std::int32_t height = 1 + static_cast<std::int32_t>(rng() % 60);
        std::vector<LineRun> runs;
        lineRuns(x0, y0, x1, y1, width, height, runs);
        ASSERT_EQ(pixelsOf(runs), walkedPixels(x0, y0, x1, y1, width, height))
            << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ") in " << width << "x"
            << height;
    }
}

TEST(LineRunsTest, ExtremeEndPointsGiveTheExactVisiblePixels)
{
    std::vector<LineRun> runs;
    // Across the whole int32 range on one row.
    lineRuns(INT32_MIN, 5, INT32_MAX, 5, 20, 10, runs);
    EXPECT_EQ(runs, (std::vector<LineRun>{{0, 5, 20, true}}));
    lineRuns(INT32_MAX, 5, INT32_MIN, 5, 20, 10, runs);
    EXPECT_EQ(runs, (std::vector<LineRun>{{0, 5, 20, true}}));
    // The main diagonal through the surface.
    lineRuns(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 4, 4, runs);
    EXPECT_EQ(runs, (std::vector<LineRun>{
                        {0, 0, 1, true}, {1, 1, 1, true}, {2, 2, 1, true}, {3, 3, 1, true}}));
    // From the surface to far away: the start and one pixel per row downwards.
    lineRuns(3, 0, 3, INT32_MAX, 10, 6, runs);
    EXPECT_EQ(runs, (std::vector<LineRun>{{3, 0, 6, false}}));
    // Entirely off the surface.
    lineRuns(INT32_MIN, -1, INT32_MAX, -1, 10, 6, runs);
    EXPECT_TRUE(runs.empty());
    // A line that wraps nowhere: its slope decides every visible pixel.
    // y = 2 x / 2^32 stays 0 over the surface.
    lineRuns(0, 0, INT32_MAX, 1, 10, 6, runs);
    EXPECT_EQ(runs, (std::vector<LineRun>{{0, 0, 10, true}}));
}

} // namespace
