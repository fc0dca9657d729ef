// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_node.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// A tree built by inserting values in order, released at the end of scope.
class OwnedTree {
public:
    OwnedTree() = default;
    OwnedTree(std::initializer_list<std::int32_t> values);
    explicit OwnedTree(const std::vector<std::int32_t>& values);
    ~OwnedTree();
    OwnedTree(const OwnedTree&) = delete;
    OwnedTree& operator=(const OwnedTree&) = delete;

    TNode* root() const { return root_; }
    // The node holding `value`; fails the test when there is none.
    TNode* node(std::int32_t value) const;

private:
    TNode* root_ = nullptr;
};
