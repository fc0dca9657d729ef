// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/reference_tree.h"

#include <algorithm>

bool ReferenceTree::insert(std::int32_t value)
{
    int parent = kNone;
    int at = top_;
    while (at != kNone) {
        if (value == nodes_[at].value)
            return false;
        parent = at;
        at = value < nodes_[at].value ? nodes_[at].left : nodes_[at].right;
    }
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({value, kNone, kNone});
    if (parent == kNone)
        top_ = index;
    else if (value < nodes_[parent].value)
        nodes_[parent].left = index;
    else
        nodes_[parent].right = index;
    return true;
}

int ReferenceTree::erase(std::int32_t value)
{
    int* link = &top_;
    while (*link != kNone && nodes_[*link].value != value)
        link = value < nodes_[*link].value ? &nodes_[*link].left : &nodes_[*link].right;
    if (*link == kNone)
        return -1;

    Node& gone = nodes_[*link];
    if (gone.left == kNone) {
        const int children = gone.right == kNone ? 0 : 1;
        *link = gone.right;
        return children;
    }
    if (gone.right == kNone) {
        *link = gone.left;
        return 1;
    }
    // The leftmost node of the right subtree leaves its place to its right
    // subtree and takes the place of the removed node.
    int* successorLink = &gone.right;
    while (nodes_[*successorLink].left != kNone)
        successorLink = &nodes_[*successorLink].left;
    const int successor = *successorLink;
    *successorLink = nodes_[successor].right;
    nodes_[successor].left = gone.left;
    nodes_[successor].right = gone.right;
    *link = successor;
    return 2;
}

bool ReferenceTree::contains(std::int32_t value) const
{
    int at = top_;
    while (at != kNone && nodes_[at].value != value)
        at = value < nodes_[at].value ? nodes_[at].left : nodes_[at].right;
    return at != kNone;
}

void ReferenceTree::clear()
{
    nodes_.clear();
    top_ = kNone;
}

std::vector<std::int32_t> ReferenceTree::inorder() const
{
    std::vector<std::int32_t> values;
    std::vector<int> pending;
    int at = top_;
    while (at != kNone || !pending.empty()) {
        while (at != kNone) {
            pending.push_back(at);
            at = nodes_[at].left;
        }
        at = pending.back();
        pending.pop_back();
        values.push_back(nodes_[at].value);
        at = nodes_[at].right;
    }
    return values;
}

std::vector<std::int32_t> ReferenceTree::preorder() const
{
    std::vector<std::int32_t> values;
    std::vector<int> pending;
    if (top_ != kNone)
        pending.push_back(top_);
    while (!pending.empty()) {
        const Node& node = nodes_[pending.back()];
        pending.pop_back();
        values.push_back(node.value);
        if (node.right != kNone)
            pending.push_back(node.right);
        if (node.left != kNone)
            pending.push_back(node.left);
    }
    return values;
}

std::vector<std::int32_t> ReferenceTree::postorder() const
{
    // Node, right, left in preorder fashion, reversed, is left, right, node.
    std::vector<std::int32_t> values;
    std::vector<int> pending;
    if (top_ != kNone)
        pending.push_back(top_);
    while (!pending.empty()) {
        const Node& node = nodes_[pending.back()];
        pending.pop_back();
        values.push_back(node.value);
        if (node.left != kNone)
            pending.push_back(node.left);
        if (node.right != kNone)
            pending.push_back(node.right);
    }
    std::reverse(values.begin(), values.end());
    return values;
}
