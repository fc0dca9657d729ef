// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/page_advice.h"
#include "tree/tree_node.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Makes the elements of a vector without setting them: a list of sort keys
// is written whole before it is read, and clearing it first would be one
// more pass over fresh memory.
template <typename T> struct UnsetAllocator : std::allocator<T> {
    template <typename U> struct rebind {
        using other = UnsetAllocator<U>;
    };
    using std::allocator<T>::allocator;
    template <typename U> void construct(U* place) noexcept { ::new (static_cast<void*>(place)) U; }
    template <typename U, typename... Arguments> void construct(U* place, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }
};

// A value with its position in a list, in one number whose order is that of
// the values first and the positions second: what the list insert sorts.
using ListKey = std::uint64_t;
using ListKeys = std::vector<ListKey, UnsetAllocator<ListKey>>;

inline constexpr std::uint32_t kListKeySignBit = 0x8000'0000u;

inline ListKey listKeyOf(std::int32_t value, std::uint32_t position)
{
    return (ListKey{static_cast<std::uint32_t>(value) ^ kListKeySignBit} << 32) | position;
}

// A list of values for insertList(), in list order, held as the keys that
// the list insert sorts: a long list read from a text then goes in without a
// second copy of it.
class ValueList {
public:
    // The most values a list holds; positions are 32 bits.
    static constexpr std::size_t kMaxLength = 0xFFFF'FFFF;

    // Room for `count` values, of which about `expected` will come: the
    // pages for those are made ready on a second core while they come (see
    // PagePreparation). Throws std::bad_alloc. Memory beyond what the values
    // fill is never touched.
    void reserve(std::size_t count, std::size_t expected = 0);
    // Adds a value at the end; at most kMaxLength values. Throws std::bad_alloc.
    void push_back(std::int32_t value)
    {
        keys_.push_back(listKeyOf(value, static_cast<std::uint32_t>(keys_.size())));
    }
    std::size_t size() const { return keys_.size(); }
    bool empty() const { return keys_.empty(); }

private:
    friend void insertList(TNode*& link, ValueList&& values);
    ListKeys keys_;
    std::unique_ptr<PagePreparation> preparation_;
};

// Inserts the values of `values` into the tree under `link` as one list and
// leaves `values` empty. The tree afterwards is exactly the one that
// insertValue() gives for one value after the other, node for node, but the
// cost is that of sorting the list plus a walk over the part of the tree the
// new values fall into: a few values into a large tree cost their own
// searches, a large list costs about one pass over the tree. Recursion is not
// used, so chains as tall as the tree are fine.
//
// Every new value comes to rest in the empty link between its neighbours
// among the values already in the tree; the new values of one such gap form
// the tree that has each value's first position in the list as heap order
// (the earliest on top). That is what is built, gap by gap, with nodes that
// lie in value order in memory.
//
// If a node cannot be allocated (std::bad_alloc, or anything else the
// installed allocator throws), the tree holds what it held before plus the
// values before the one whose node failed, and the exception propagates. An
// installed allocator is called once for each new value, in list order,
// just as insertValue() one after the other would call it.
void insertList(TNode*& link, ValueList&& values);
