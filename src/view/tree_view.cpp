// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/tree_view.h"

#include "tree/decimal_text.h"
#include "tree/program_tree.h"
#include "view/int32_wrap.h"

#include <algorithm>
#include <string_view>
#include <utility>

// Recursion depth: a node is visited only while its hit square starts above
// the bottom edge (y - 10 < height), so a pass that starts on level 0 goes at
// most (height - 10) / 30 + 2 levels deep, however tall the tree is: 11 for
// the box as designed. Keep it that way: the tree has no height limit, and
// nothing here may grow the stack with the tree's height. (y itself is worked
// out in 64 bits, so no level can overflow it.)
//
// All positions are int32 and wrap like 32-bit two's-complement arithmetic
// (see int32_wrap.h): the spread can be any int32, so x + span + spread can
// leave the int32 range, and the pass hands the surface exactly the wrapped
// coordinates. The hit test compares the wrapped bounds the same way.
void TreeView::zeigeBaum(TNode* node, std::int32_t level, std::int32_t spread, std::int32_t x,
                         std::int32_t span, std::int32_t clickX, std::int32_t clickY)
{
    if (circles_ == nullptr) {
        drawSubtree(node, level, spread, x, span, clickX, clickY);
        return;
    }
    const std::size_t first = circles_->size();
    try {
        drawSubtree(node, level, spread, x, span, clickX, clickY);
    } catch (...) {
        // Out of memory for the record: it keeps what it held before, and
        // the error goes on to the command.
        circles_->resize(first);
        throw;
    }
    // The pass records a node after both its subtrees, right before left;
    // read backwards, that is the node, then its left subtree, then its
    // right one: pre-order.
    const auto begin = circles_->begin() + static_cast<std::ptrdiff_t>(first);
    std::reverse(begin, circles_->end());
    const auto last = static_cast<std::int32_t>(circles_->size()) - 1;
    const auto start = static_cast<std::int32_t>(first);
    for (auto circle = begin; circle != circles_->end(); ++circle) {
        if (circle->parent >= 0) {
            circle->parent = start + last - circle->parent;
        }
    }
}

std::int32_t TreeView::drawSubtree(TNode* node, std::int32_t level, std::int32_t spread,
                                   std::int32_t x, std::int32_t span, std::int32_t clickX,
                                   std::int32_t clickY)
{
    if (node == nullptr) {
        return -1;
    }
    span /= 2; // truncates toward zero

    const std::int64_t centreY = std::int64_t{level} * kRowSpacing + kFirstRow;
    const PixelSquare hit = hitSquare(x, centreY);
    if (hit.top >= surface_.height()) {
        return -1; // wholly below the surface, and so is everything under it
    }
    const std::int32_t y = wrapToInt32(centreY);
    const std::int32_t childY = wrapToInt32(centreY + kRowSpacing);
    const std::int64_t offset = std::int64_t{span} + spread;

    const std::int32_t rightX = wrapToInt32(x + offset);
    if (node->right != nullptr) {
        surface_.moveTo(x, y);
        surface_.lineTo(rightX, childY);
    }
    const std::int32_t rightCircle =
        drawSubtree(node->right, level + 1, spread, rightX, span, clickX, clickY);

    const std::int32_t leftX = wrapToInt32(x - offset);
    if (node->left != nullptr) {
        surface_.moveTo(x, y);
        surface_.lineTo(leftX, childY);
    }

    const PixelSquare square = circleSquare(x, centreY);
    const std::int32_t left = wrapToInt32(square.left);
    const std::int32_t top = wrapToInt32(square.top);
    const std::int32_t right = wrapToInt32(square.right);
    const std::int32_t bottom = wrapToInt32(square.bottom);
    // Inclusive bounds, each wrapped on its own.
    const bool picked = wrapToInt32(hit.left) <= clickX && clickX <= wrapToInt32(hit.right - 1) &&
                        wrapToInt32(hit.top) <= clickY && clickY <= wrapToInt32(hit.bottom - 1);
    if (picked) {
        surface_.setPenColor(kBlue);
        surface_.ellipse(left, top, right, bottom);
        surface_.setPenColor(kBlack);
        selectedNode = node;
        picked_ = node;
    } else {
        surface_.ellipse(left, top, right, bottom);
    }

    char digits[kMaxDecimalLength];
    const char* end = writeDecimal(digits, node->value);
    surface_.textOut(wrapToInt32(std::int64_t{x} - kTextOffset), wrapToInt32(centreY - kTextOffset),
                     std::string_view(digits, static_cast<std::size_t>(end - digits)));

    const std::int32_t leftCircle =
        drawSubtree(node->left, level + 1, spread, leftX, span, clickX, clickY);

    if (circles_ == nullptr) {
        return -1;
    }
    std::int32_t circle = -1;
    if (square.reaches(surface_.width(), surface_.height())) {
        circle = static_cast<std::int32_t>(circles_->size());
        DrawnCircle drawn;
        drawn.value = node->value;
        drawn.x = x;
        drawn.y = y;
        drawn.level = level;
        drawn.hasLeft = node->left != nullptr;
        drawn.hasRight = node->right != nullptr;
        drawn.picked = picked;
        circles_->push_back(drawn);
    }
    for (auto [child, side] :
         {std::pair{leftCircle, ChildSide::Left}, {rightCircle, ChildSide::Right}}) {
        if (child >= 0) {
            DrawnCircle& drawn = (*circles_)[static_cast<std::size_t>(child)];
            drawn.parent = circle;
            drawn.parentValue = node->value;
            drawn.side = side;
        }
    }
    return circle;
}

TNode* TreeView::drawTree(TNode* root, std::int32_t spread, std::int32_t clickX,
                          std::int32_t clickY)
{
    picked_ = nullptr;
    zeigeBaum(root, 0, spread, surface_.width() / 2, surface_.height() / 2, clickX, clickY);
    return picked_;
}
