#pragma once

#include "tree_node.h"

#include <cstdint>
#include <span>
#include <vector>

// Inserts a sequence of values, one at a time, into the tree under a link.
// The result is exactly the tree that insertValue() gives for the same values
// in the same order, but each search starts at the deepest node of the path to
// the previous insertion whose subtree can hold the new value. For ascending or
// descending runs that makes every insertion O(1) instead of O(height).
//
// The path lives only as long as this object; the tree keeps nothing but its
// nodes. Nothing else may change the tree while an inserter is in use.
class SequenceInserter {
public:
    explicit SequenceInserter(TNode*& link) : link_(link) {}

    // Inserts `value` unless present. On std::bad_alloc the tree keeps every
    // value inserted before and is otherwise unchanged; the inserter stays usable.
    void insert(std::int32_t value);

    // Inserts `values` in order, exactly as one insert() after the other. Runs
    // of random values go faster: the search paths of a few values at a time
    // are walked together first, so that their nodes are fetched from memory
    // in parallel instead of one miss after the other.
    void insert(std::span<const std::int32_t> values);

private:
    // Touches the nodes on the search paths of `values`, lane by lane.
    void prefetchSearchPaths(std::span<const std::int32_t> values) const;

    // The deepest path entry whose subtree may hold `value`, or nullptr.
    const TNode* deepestHolder(std::int32_t value) const;

    struct PathEntry {
        TNode* node;
        // Open interval (low, high) of the values the node's subtree may hold.
        std::int64_t low;
        std::int64_t high;
    };

    TNode*& link_;
    std::vector<PathEntry> path_;
};
