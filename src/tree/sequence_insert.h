// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_node.h"

#include <cstddef>
#include <cstdint>

// Inserts a sequence of values, one after the other, into the tree under a
// link. The result is exactly the tree that insertValue() gives for the same
// values in the same order, but the search for a value starts at the node of
// the previous insertion whenever that node's subtree is where the value
// belongs. Each value of an ascending or descending run then goes in with
// one step instead of a walk down the whole chain the run has built.
//
// The inserter remembers only that one node and the range of values its
// subtree may hold; the tree keeps nothing but its nodes. Nothing else may
// change the tree while an inserter is in use. The list insert goes this way
// when it has too little memory to sort its list.
class SequenceInserter {
public:
    explicit SequenceInserter(TNode*& link) : link_(link) {}

    // Inserts `value` unless present. On std::bad_alloc the tree keeps every
    // value inserted before and is otherwise unchanged; the inserter stays usable.
    void insert(std::int32_t value);

private:
    TNode*& link_;
    // The node of the previous insertion (or the present node a duplicate
    // met), the open interval (low, high) of values its subtree may hold, and
    // its depth below the link.
    TNode* finger_ = nullptr;
    std::int64_t fingerLow_ = 0;
    std::int64_t fingerHigh_ = 0;
    std::size_t fingerDepth_ = 0;
};
