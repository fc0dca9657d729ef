// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_node.h"

#include <cstddef>

// The size of a tree: how many nodes it holds, and its height in edges from
// the top node down to the deepest leaf (0 for a single node).
struct TreeShape {
    std::size_t nodeCount = 0;
    std::size_t height = 0;

    friend bool operator==(const TreeShape&, const TreeShape&) = default;
};

// Visits every node of the tree under `top` once, in a loop with a stack of
// its own: a tree built from sorted input is a chain as tall as it has nodes.
// For the program's tree (`root`) the shape is kept as the tree changes, and
// the walk is needed only after a change through a link other than `root`.
TreeShape measureTree(const TNode* top);
