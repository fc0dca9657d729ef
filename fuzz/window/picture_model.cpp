// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/picture_model.h"

#include <algorithm>

namespace picture {

std::int32_t wrap(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

namespace {

using Node = ReferenceTree::Node;
constexpr int kNone = ReferenceTree::kNone;

class PassBuilder {
public:
    PassBuilder(const ReferenceTree& tree, std::int32_t spread, int width, int height,
                std::int32_t clickX, std::int32_t clickY)
        : tree_(tree), spread_(spread), clickX_(clickX), clickY_(clickY)
    {
        pass_.width = width;
        pass_.height = height;
    }

    Pass build()
    {
        draw(tree_.top(), 0, pass_.width / 2, pass_.height / 2);
        record(tree_.top(), 0, pass_.width / 2, pass_.height / 2, -1, 0, Hang::Top);
        return std::move(pass_);
    }

private:
    static std::int64_t rowOf(std::int32_t level)
    {
        return std::int64_t{level} * kRowStep + kTopRow;
    }

    bool belowBox(std::int64_t y) const { return y - kHalfSize >= pass_.height; }

    bool picks(std::int32_t x, std::int64_t y) const
    {
        return wrap(std::int64_t{x} - kHalfSize) <= clickX_ &&
               clickX_ <= wrap(std::int64_t{x} + kHalfSize) && wrap(y - kHalfSize) <= clickY_ &&
               clickY_ <= wrap(y + kHalfSize);
    }

    // The children's centres: the base offset plus the spread to each side.
    std::int32_t rightOf(std::int32_t x, std::int32_t span) const
    {
        return wrap(std::int64_t{x} + span + spread_);
    }
    std::int32_t leftOf(std::int32_t x, std::int32_t span) const
    {
        return wrap(std::int64_t{x} - span - spread_);
    }

    // The drawing order: the line to the right child, the right subtree, the
    // line to the left child, the circle, the number, the left subtree.
    void draw(int index, std::int32_t level, std::int32_t x, std::int32_t span)
    {
        if (index == kNone)
            return;
        const Node& node = tree_.node(index);
        span /= 2;
        const std::int64_t y = rowOf(level);
        if (belowBox(y))
            return;
        const std::int32_t rightX = rightOf(x, span);
        const std::int32_t leftX = leftOf(x, span);
        if (node.right != kNone)
            line(x, y, rightX);
        draw(node.right, level + 1, rightX, span);
        if (node.left != kNone)
            line(x, y, leftX);

        Shape circle;
        circle.kind = Shape::Kind::Circle;
        circle.x0 = x;
        circle.y0 = wrap(y);
        circle.value = node.value;
        circle.picked = picks(x, y);
        pass_.shapes.push_back(circle);
        if (circle.picked && (!pass_.picked || node.value < *pass_.picked))
            pass_.picked = node.value;

        Shape text;
        text.kind = Shape::Kind::Text;
        text.x0 = wrap(std::int64_t{x} - kTextInset);
        text.y0 = wrap(y - kTextInset);
        text.value = node.value;
        pass_.shapes.push_back(text);

        draw(node.left, level + 1, leftX, span);
    }

    void line(std::int32_t x, std::int64_t y, std::int32_t childX)
    {
        Shape shape;
        shape.kind = Shape::Kind::Line;
        shape.x0 = x;
        shape.y0 = wrap(y);
        shape.x1 = childX;
        shape.y1 = wrap(y + kRowStep);
        pass_.shapes.push_back(shape);
    }

    bool reachesBox(std::int32_t x, std::int64_t y) const
    {
        // The circle covers the columns x - 10 to x + 9 and the same rows.
        return std::int64_t{x} + kHalfSize > 0 && std::int64_t{x} - kHalfSize < pass_.width &&
               y + kHalfSize > 0 && y - kHalfSize < pass_.height;
    }

    void record(int index, std::int32_t level, std::int32_t x, std::int32_t span, int parent,
                std::int32_t parentValue, Hang hang)
    {
        if (index == kNone)
            return;
        const Node& node = tree_.node(index);
        span /= 2;
        const std::int64_t y = rowOf(level);
        if (belowBox(y))
            return;
        int shown = -1;
        if (reachesBox(x, y)) {
            shown = static_cast<int>(pass_.circles.size());
            Circle circle;
            circle.value = node.value;
            circle.x = x;
            circle.y = wrap(y);
            circle.level = level;
            circle.parent = parent;
            circle.parentValue = parentValue;
            circle.hang = hang;
            circle.hasLeft = node.left != kNone;
            circle.hasRight = node.right != kNone;
            circle.picked = picks(x, y);
            pass_.circles.push_back(circle);
        }
        record(node.left, level + 1, leftOf(x, span), span, shown, node.value, Hang::Left);
        record(node.right, level + 1, rightOf(x, span), span, shown, node.value, Hang::Right);
    }

    const ReferenceTree& tree_;
    std::int32_t spread_;
    std::int32_t clickX_;
    std::int32_t clickY_;
    Pass pass_;
};

} // namespace

Pass drawTree(const ReferenceTree& tree, std::int32_t spread, int width, int height,
              std::int32_t clickX, std::int32_t clickY)
{
    return PassBuilder(tree, spread, width, height, clickX, clickY).build();
}

bool dropCirclesUnder(std::vector<Circle>& circles, int left, int top, int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    const std::int64_t right = std::int64_t{left} + width;  // exclusive
    const std::int64_t bottom = std::int64_t{top} + height; // exclusive
    std::vector<int> newIndex(circles.size(), -1);
    std::vector<Circle> kept;
    for (std::size_t i = 0; i < circles.size(); ++i) {
        Circle circle = circles[i];
        const std::int64_t x1 = std::int64_t{circle.x} - kHalfSize;
        const std::int64_t y1 = std::int64_t{circle.y} - kHalfSize;
        const bool touched =
            x1 < right && left < x1 + 2 * kHalfSize && y1 < bottom && top < y1 + 2 * kHalfSize;
        if (touched)
            continue;
        if (circle.parent >= 0)
            circle.parent = newIndex[static_cast<std::size_t>(circle.parent)];
        newIndex[i] = static_cast<int>(kept.size());
        kept.push_back(circle);
    }
    const bool dropped = kept.size() != circles.size();
    circles = std::move(kept);
    return dropped;
}

} // namespace picture
