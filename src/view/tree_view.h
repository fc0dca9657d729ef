// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_node.h"
#include "view/drawing_surface.h"
#include "view/drawn_circle.h"
#include "view/picture_target.h"

#include <cstdint>

// Layout of the tree picture, in pixels.
// The circle's square and the pick square stand beside DrawnCircle.
inline constexpr std::int32_t kFirstRow = 20;   // y of the top node's centre
inline constexpr std::int32_t kRowSpacing = 30; // from a node's centre down to its children's
inline constexpr std::int32_t kTextOffset = 7;  // the number is written from (x-7, y-7)

// Draws the search tree on a surface and, in the same pass, picks the nodes
// under a point.
class TreeView {
public:
    // With `circles`, every pass appends to it the circles it draws that
    // reach onto the surface, in pre-order (see DrawnCircles).
    explicit TreeView(DrawingSurface& surface, DrawnCircles* circles = nullptr)
        : surface_(surface), circles_(circles)
    {
    }
    // Draws on the target's surface and records into its circles.
    explicit TreeView(PictureTarget target) : TreeView(target.surface, &target.circles) {}

    // Draws the subtree under `node`, whose centre is at `x` on depth `level`,
    // and stores every node whose hit square contains (clickX, clickY) into
    // the global `selectedNode`; the last one stored is the smallest picked
    // value. It never empties `selectedNode`. `span` is halved on entry and
    // the halved value is the base offset to the children; `spread` is added
    // to that offset on every level and may be negative.
    // drawTree() makes the top call.
    //
    // Nodes whose hit square lies wholly below the surface are not visited:
    // nothing of them or of their subtrees can be seen, and a pick point on
    // the surface (or above it) cannot pick them. A pick point below the
    // surface picks nothing.
    void zeigeBaum(TNode* node, std::int32_t level, std::int32_t spread, std::int32_t x,
                   std::int32_t span, std::int32_t clickX, std::int32_t clickY);

    // The pass over the whole tree under `root`, as the window draws it: the
    // top call of zeigeBaum() with level 0, x half the surface's width and
    // span half its height, both truncated. Hands back the node that this
    // pass left in `selectedNode`, or null when it picked none.
    TNode* drawTree(TNode* root, std::int32_t spread, std::int32_t clickX, std::int32_t clickY);

private:
    // The pass below zeigeBaum(). Returns the index of the node's circle in
    // circles_, which the pass fills children first, or -1 when it has none.
    std::int32_t drawSubtree(TNode* node, std::int32_t level, std::int32_t spread, std::int32_t x,
                             std::int32_t span, std::int32_t clickX, std::int32_t clickY);
    DrawingSurface& surface_;
    DrawnCircles* circles_;
    // The last node the running pass picked.
    TNode* picked_ = nullptr;
};
