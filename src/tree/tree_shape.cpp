// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/tree_shape.h"

#include "tree/root_tally.h"
#include "tree/search_tree.h"

#include <algorithm>
#include <new>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

TreeShape measureTree(const TNode* top)
{
    // The program's tree keeps its count and height as it changes; a walk is
    // needed only once something changed it past that, and then counts it
    // again for the next time.
    if (top != nullptr && top == root) {
        try {
            if (!root_tally::of(top))
                root_tally::recount();
            if (const std::optional<RootTally> tally = root_tally::of(top))
                return TreeShape{tally->nodes, tally->height};
        } catch (const std::bad_alloc&) {
            // Walk without keeping the count.
        }
    }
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
