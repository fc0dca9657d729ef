#pragma once

#include "tree/tree_node.h"

#include <cstdint>
#include <span>

// Inserts a sequence of values, one after the other, into the tree under a
// link. The result is exactly the tree that insertValue() gives for the same
// values in the same order, but the search for a value starts at the node of
// the previous insertion whenever that node's subtree is where the value
// belongs. Each value of an ascending or descending run then goes in with
// one step instead of a walk down the whole chain the run has built.
//
// The inserter remembers only that one node and the range of values its
// subtree may hold; the tree keeps nothing but its nodes. Nothing else may
// change the tree while an inserter is in use.
class SequenceInserter {
public:
    explicit SequenceInserter(TNode*& link) : link_(link) {}

    // Inserts `value` unless present. On std::bad_alloc the tree keeps every
    // value inserted before and is otherwise unchanged; the inserter stays usable.
    void insert(std::int32_t value);

    // Inserts `values` in order, exactly as one insert() after the other, but
    // faster on random input: the search paths of a few dozen values are
    // first walked side by side, so that their nodes come from memory in
    // parallel rather than one cache miss after the other.
    void insert(std::span<const std::int32_t> values);

private:
    // Where a search for `value` starts: the finger when it holds the value,
    // otherwise the top node.
    const TNode* searchStart(std::int32_t value) const;

    // Walks the search paths of `values` side by side, one level per round,
    // asking for each next node ahead of its use. Reads only.
    void prefetchSearchPaths(std::span<const std::int32_t> values) const;

    TNode*& link_;
    // The node of the previous insertion (or the present node a duplicate
    // met), and the open interval (low, high) of values its subtree may hold.
    TNode* finger_ = nullptr;
    std::int64_t fingerLow_ = 0;
    std::int64_t fingerHigh_ = 0;
};
