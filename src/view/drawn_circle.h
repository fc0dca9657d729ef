// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <vector>

// Where a node hangs below the node drawn above it.
enum class ChildSide : std::uint8_t {
    None, // the top node of the pass: no parent was drawn with it
    Left,
    Right,
};

// One circle of a picture, as the drawing pass drew it. Plain values: the
// node it shows may be freed while the picture stays on the screen.
struct DrawnCircle {
    std::int32_t value = 0;
    // The centre, in the surface's coordinates.
    std::int32_t x = 0;
    std::int32_t y = 0;
    // The level the pass drew it on: 0 for the top row.
    std::int32_t level = 0;
    // The index of the parent's circle in the same record, or -1 when the
    // parent's circle is not in the record (it lies outside the surface, or
    // this is the top node).
    std::int32_t parent = -1;
    // The parent's value, whether or not its circle is recorded; 0 with
    // ChildSide::None.
    std::int32_t parentValue = 0;
    ChildSide side = ChildSide::None;
    // The node has a left or right child: the line to it is drawn.
    bool hasLeft = false;
    bool hasRight = false;
    // Outlined in blue: the pick point lies in its hit square.
    bool picked = false;

    friend bool operator==(const DrawnCircle&, const DrawnCircle&) = default;
};

// The circles of one picture that reach onto the surface, in pre-order: a
// node before its left subtree, the left subtree before the right one.
using DrawnCircles = std::vector<DrawnCircle>;
