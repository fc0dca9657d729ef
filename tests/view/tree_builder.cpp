// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree_builder.h"

#include "tree/search_tree.h"
#include "tree/sequence_insert.h"

#include <gtest/gtest.h>

OwnedTree::OwnedTree(std::initializer_list<std::int32_t> values)
    : OwnedTree(std::vector<std::int32_t>(values))
{
}

OwnedTree::OwnedTree(const std::vector<std::int32_t>& values)
{
    SequenceInserter inserter(root_);
    for (std::int32_t value : values) {
        inserter.insert(value);
    }
}

OwnedTree::~OwnedTree()
{
    releaseSubtree(root_);
}

TNode* OwnedTree::node(std::int32_t value) const
{
    TNode* at = root_;
    while (at != nullptr && at->value != value) {
        at = value < at->value ? at->left : at->right;
    }
    EXPECT_NE(at, nullptr) << "no node holds " << value;
    return at;
}
