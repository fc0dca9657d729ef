// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/line_pixels.h"

#include <algorithm>
#include <cstdlib>

namespace {

__extension__ typedef unsigned __int128 Wide;

// Walks a line whose major axis is u and minor axis is v, in the frame where
// (u, v) = (x, y) for a flat line and (y, x) for a steep one.
struct AxisLine {
    std::int64_t u0, v0; // start
    std::int64_t su, sv; // direction signs (-1, 0 or 1)
    std::int64_t du, dv; // absolute extents, du >= dv, du > 0
};

void walk(const AxisLine& line, std::int64_t uSize, std::int64_t vSize, bool horizontal,
          std::vector<LineRun>& runs)
{
    // Steps i in [0, du) whose u lies in [0, uSize).
    std::int64_t first = 0;
    std::int64_t last = line.du - 1;
    if (line.su > 0) {
        first = std::max(first, -line.u0);
        last = std::min(last, uSize - 1 - line.u0);
    } else {
        first = std::max(first, line.u0 - (uSize - 1));
        last = std::min(last, line.u0);
    }
    if (first > last) {
        return;
    }

    // v(i) = v0 + sv * q(i), q(i) = floor((2 i dv + du) / (2 du)). Start the
    // quotient and remainder at `first`, then step them exactly.
    const std::int64_t twoDu = 2 * line.du;
    const Wide numerator =
        Wide{static_cast<std::uint64_t>(first)} * static_cast<std::uint64_t>(2 * line.dv) +
        static_cast<std::uint64_t>(line.du);
    std::int64_t q = static_cast<std::int64_t>(numerator / static_cast<std::uint64_t>(twoDu));
    std::int64_t r = static_cast<std::int64_t>(numerator % static_cast<std::uint64_t>(twoDu));

    bool open = false;
    LineRun run{};
    for (std::int64_t i = first; i <= last; ++i) {
        const std::int64_t u = line.u0 + line.su * i;
        const std::int64_t v = line.v0 + line.sv * q;
        const bool inside = v >= 0 && v < vSize;
        if (!inside) {
            // v only moves one way: once past the far edge it never comes back.
            if ((line.sv > 0 && v >= vSize) || (line.sv < 0 && v < 0) || line.sv == 0) {
                break;
            }
        } else {
            const auto pu = static_cast<std::int32_t>(u);
            const auto pv = static_cast<std::int32_t>(v);
            const bool extends = open && (horizontal ? run.y : run.x) == pv;
            if (!extends) {
                if (open) {
                    runs.push_back(run);
                }
                run = horizontal ? LineRun{pu, pv, 1, true} : LineRun{pv, pu, 1, false};
                open = true;
            } else {
                ++run.length;
                if (line.su < 0) {
                    (horizontal ? run.x : run.y) = pu; // runs grow towards smaller u
                }
            }
        }
        r += 2 * line.dv;
        if (r >= twoDu) {
            r -= twoDu;
            ++q;
        }
    }
    if (open) {
        runs.push_back(run);
    }
}

std::int64_t sign(std::int64_t v)
{
    return (v > 0) - (v < 0);
}

} // namespace

void lineRuns(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1,
              std::int32_t width, std::int32_t height, std::vector<LineRun>& runs)
{
    runs.clear();
    if (width <= 0 || height <= 0) {
        return;
    }
    const std::int64_t dx = x1 - x0;
    const std::int64_t dy = y1 - y0;
    const std::int64_t adx = std::llabs(dx);
    const std::int64_t ady = std::llabs(dy);
    if (adx == 0 && ady == 0) {
        return;
    }
    if (adx >= ady) {
        walk(AxisLine{x0, y0, sign(dx), sign(dy), adx, ady}, width, height, true, runs);
    } else {
        walk(AxisLine{y0, x0, sign(dy), sign(dx), ady, adx}, height, width, false, runs);
    }
}
