// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/reference_tree.h"

#include <cstdint>
#include <optional>
#include <vector>

// The picture of a tree as the drawing rules give it, worked out again from
// the rules alone for the window session fuzzer: the top node's centre at
// half the box's width and 20 pixels down, 30 pixels from row to row, a
// node's children s + spread to its right and left, where s is half the box's
// height halved once more on every level (truncated), circles 20 pixels wide
// and hit squares of 21 around each centre. Coordinates are 32-bit and wrap as
// 32-bit arithmetic does.
namespace picture {

inline constexpr std::int32_t kTopRow = 20;
inline constexpr std::int32_t kRowStep = 30;
inline constexpr std::int32_t kHalfSize = 10; // circle and hit square
inline constexpr std::int32_t kTextInset = 7;

std::int32_t wrap(std::int64_t value);

// Where a circle hangs below the circle above it.
enum class Hang : std::uint8_t { Top, Left, Right };

// A circle that the picture shows, as a screen reader meets it.
struct Circle {
    std::int32_t value = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t level = 0;
    // The index of the parent's circle in the same list, or -1 when that
    // circle is not shown.
    int parent = -1;
    std::int32_t parentValue = 0; // 0 for the top node
    Hang hang = Hang::Top;
    bool hasLeft = false;
    bool hasRight = false;
    bool picked = false;
};

// One thing a pass draws, in the order drawn: a line from (x0, y0) to
// (x1, y1); a circle centred on (x0, y0); the decimal text of `value` with
// its top-left corner at (x0, y0).
struct Shape {
    enum class Kind : std::uint8_t { Line, Circle, Text };
    Kind kind = Kind::Circle;
    std::int32_t x0 = 0;
    std::int32_t y0 = 0;
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t value = 0;
    bool picked = false;
};

// One drawing pass over a cleared box.
struct Pass {
    int width = 0;
    int height = 0;
    std::vector<Shape> shapes;
    // The circles that reach onto the box, in pre-order (a node, its left
    // subtree, its right subtree).
    std::vector<Circle> circles;
    // The smallest value whose hit square holds the pick point.
    std::optional<std::int32_t> picked;
};

// The pass over `tree` in a box of width by height pixels with `spread`,
// picking at (clickX, clickY). Nodes whose hit square lies wholly below the
// box are left out: nothing of them or of the nodes under them shows, and no
// point in the box picks them.
Pass drawTree(const ReferenceTree& tree, std::int32_t spread, int width, int height,
              std::int32_t clickX, std::int32_t clickY);

// The circles that are left when a repaint covers the box's rectangle
// (left, top, width, height): a circle that it touches is gone, the others
// keep their order, and a child whose parent's circle went keeps only the
// parent's value. Returns whether any circle went.
bool dropCirclesUnder(std::vector<Circle>& circles, int left, int top, int width, int height);

} // namespace picture
