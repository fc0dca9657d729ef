// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/tree_guards.h"
#include "tree/search_tree.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The tree in the compact form v(L, R): a dash for an empty link, a leaf as
// its value alone. Recursive, so only for small trees.
std::string shapeOf(const TNode* node);

// The nodes of the tree in ascending order of value, found without recursion.
std::vector<const TNode*> nodesInOrder(const TNode* node);

// True when both trees have the same shape and the same value in each node;
// compared without recursion.
bool sameShape(const TNode* a, const TNode* b);

// The node holding `value`, or nullptr.
const TNode* nodeOf(const TNode* link, std::int32_t value);
TNode* nodeOf(TNode* link, std::int32_t value);

// Starts every test with an empty tree, no pick, the default allocator and a
// notice hook that records each notice; afterwards puts everything back.
class TreeFixture : public ::testing::Test {
protected:
    void insertAll(std::initializer_list<std::int32_t> values);

    std::vector<std::string> notices;

private:
    TreeStateGuard state_;
    ScopedNoticeHook recordNotices_{
        [this](std::string_view message) { notices.emplace_back(message); }};
};
