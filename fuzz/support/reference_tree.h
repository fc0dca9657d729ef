// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A second, plain unbalanced search tree of int32 values, kept in a vector
// with indices for links. It follows the same rules as the program's tree (a
// new value becomes a leaf, a duplicate is dropped, a node with two children
// gives way to its in-order successor node), so that the fuzzers can compare
// shapes and orders.
class ReferenceTree {
public:
    // Inserts `value` unless present; true when it was added.
    bool insert(std::int32_t value);

    // Removes `value` if present. Returns how many children its node had
    // (0, 1 or 2), or -1 when the value was absent.
    int erase(std::int32_t value);

    void clear();

    bool contains(std::int32_t value) const;
    bool empty() const { return top_ == kNone; }

    std::vector<std::int32_t> inorder() const;
    std::vector<std::int32_t> preorder() const;
    std::vector<std::int32_t> postorder() const;

    // The links, for a walk from the top: a node's index, or kNone for an
    // empty link.
    static constexpr int kNone = -1;

    struct Node {
        std::int32_t value;
        int left;
        int right;
    };

    int top() const { return top_; }
    const Node& node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }

private:
    std::vector<Node> nodes_; // released nodes stay in place, unlinked
    int top_ = kNone;
};
