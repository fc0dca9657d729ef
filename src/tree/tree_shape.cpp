// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/tree_shape.h"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

TreeShape measureTree(const TNode* top)
{
    TreeShape shape;
    // Right children still to visit, with their depth. Only one child of each
    // node waits here, so the stack never holds more than the height.
    std::vector<std::pair<const TNode*, std::size_t>> pending;
    const TNode* node = top;
    std::size_t depth = 0;
    for (;;) {
        for (; node != nullptr; node = node->left, ++depth) {
            ++shape.nodeCount;
            shape.height = std::max(shape.height, depth);
            if (node->right != nullptr)
                pending.emplace_back(node->right, depth + 1);
        }
        if (pending.empty())
            return shape;
        std::tie(node, depth) = pending.back();
        pending.pop_back();
    }
}
