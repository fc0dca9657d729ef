// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_node.h"

#include <cstddef>
#include <tuple>
#include <utility>
#include <vector>

// Calls visit(node, depth) for every node under `top`, whose depth is
// `depth`, in pre-order and without recursion; stops and gives false as soon
// as visit does. Right children wait on a stack of their own, one for each
// node at most on the way down, so it never holds more than the height.
// Throws std::bad_alloc when there is no memory for that stack.
template <typename Visit> bool walkWithDepth(const TNode* top, std::size_t depth, Visit visit)
{
    std::vector<std::pair<const TNode*, std::size_t>> pending;
    const TNode* node = top;
    for (;;) {
        for (; node != nullptr; node = node->left, ++depth) {
            if (!visit(node, depth))
                return false;
            if (node->right != nullptr)
                pending.emplace_back(node->right, depth + 1);
        }
        if (pending.empty())
            return true;
        std::tie(node, depth) = pending.back();
        pending.pop_back();
    }
}
