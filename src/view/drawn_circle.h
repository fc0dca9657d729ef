// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// A node's circle is the one inscribed in the square from (x - 10, y - 10) to
// (x + 10, y + 10), right and bottom exclusive: 20 by 20 pixels.
inline constexpr std::int32_t kCircleHalfSize = 10;
// A point picks a node when it lies at most 10 pixels from the node's centre
// along each axis: a square of 21 by 21 pixels, not the circle.
inline constexpr std::int32_t kHitHalfSize = 10;

// A rectangle of pixels: the columns left to right - 1 and the rows top to
// bottom - 1. In 64 bits, so that no offset from a 32-bit centre overflows.
struct PixelSquare {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;
    std::int64_t bottom;

    constexpr bool contains(std::int64_t x, std::int64_t y) const
    {
        return left <= x && x < right && top <= y && y < bottom;
    }
    // Whether any of its pixels lies on a surface of `width` by `height`.
    constexpr bool reaches(std::int64_t width, std::int64_t height) const
    {
        return right > 0 && left < width && bottom > 0 && top < height;
    }
};

// The square as a QRect, for a square that lies near a surface: its bounds
// must fit in an int.
inline QRect toRect(const PixelSquare& square)
{
    return QRect(static_cast<int>(square.left), static_cast<int>(square.top),
                 static_cast<int>(square.right - square.left),
                 static_cast<int>(square.bottom - square.top));
}

// The square a node's circle is drawn in, for the centre (x, y).
constexpr PixelSquare circleSquare(std::int64_t x, std::int64_t y)
{
    return {x - kCircleHalfSize, y - kCircleHalfSize, x + kCircleHalfSize, y + kCircleHalfSize};
}

// The square of points that pick the node centred on (x, y).
constexpr PixelSquare hitSquare(std::int64_t x, std::int64_t y)
{
    return {x - kHitHalfSize, y - kHitHalfSize, x + kHitHalfSize + 1, y + kHitHalfSize + 1};
}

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

constexpr PixelSquare circleSquare(const DrawnCircle& circle)
{
    return circleSquare(circle.x, circle.y);
}

constexpr PixelSquare hitSquare(const DrawnCircle& circle)
{
    return hitSquare(circle.x, circle.y);
}

// The circle that a press at (x, y) picks last, as the drawing pass picks:
// of the circles whose hit squares hold the point, the one drawn last. A
// later pass draws over an earlier one; within a pass, circles that share a
// point stand on one level and are drawn in descending order of value, so
// the smallest value wins. Its index in `circles`, or none.
std::optional<std::size_t> circleDrawnLastAt(const DrawnCircles& circles, std::int64_t x,
                                             std::int64_t y);
