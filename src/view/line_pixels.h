// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

// A run of pixels of a line: `length` pixels from (x, y), to the right when
// `horizontal`, else downwards.
struct LineRun {
    std::int32_t x;
    std::int32_t y;
    std::int32_t length;
    bool horizontal;
    friend bool operator==(const LineRun&, const LineRun&) = default;
};

// The pixels of the line from (x0, y0) to (x1, y1) that lie in the rectangle
// [0, width) x [0, height), leaving out the end point (x1, y1); replaces the
// contents of `runs`.
//
// The line takes n = max(|x1 - x0|, |y1 - y0|) steps, one pixel along its
// major axis each, starting with (x0, y0); step i puts the minor coordinate
// on the pixel nearest to the exact line at that point, halves rounded away
// from the start. A line of length 0 has no pixels. Runs run along the major
// axis. The steps outside the rectangle's extent along the major axis are
// skipped arithmetically, so any end points cost at most
// max(width, height) steps. The end points may lie anywhere within
// +-2^40, enough for int32 coordinates scaled to a screen's pixels.
void lineRuns(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
              std::int32_t width, std::int32_t height, std::vector<LineRun>& runs);
