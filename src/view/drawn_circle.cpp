// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/drawn_circle.h"

std::optional<std::size_t> circleDrawnLastAt(const DrawnCircles& circles, std::int64_t x,
                                             std::int64_t y)
{
    std::optional<std::size_t> found;
    int foundPass = -1;
    int pass = -1;
    for (std::size_t i = 0; i < circles.size(); ++i) {
        const DrawnCircle& circle = circles[i];
        // Each pass starts with its top node.
        if (circle.side == ChildSide::None)
            ++pass;
        if (!hitSquare(circle).contains(x, y))
            continue;
        if (!found || pass > foundPass || circle.value < circles[*found].value) {
            found = i;
            foundPass = pass;
        }
    }
    return found;
}
