// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/tree_shape.h"

#include "tree/depth_walk.h"
#include "tree/program_tree.h"
#include "tree/root_tally.h"

#include <algorithm>
#include <new>
#include <optional>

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
    walkWithDepth(top, 0, [&](const TNode*, std::size_t depth) {
        ++shape.nodeCount;
        shape.height = std::max(shape.height, depth);
        return true;
    });
    return shape;
}
