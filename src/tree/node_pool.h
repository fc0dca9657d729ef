// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The memory of the nodes, shared by every tree of the program: nodes lie in
// slabs of their own, 24 bytes each and nothing between them. Inside the tree
// library only; the rest of the program makes and frees nodes through
// search_tree.h.

#include "tree/tree_node.h"

#include <cstddef>
#include <cstdint>

namespace node_pool {

// A node for `value` with empty links: a freed one if there is one, else the
// next fresh one. Throws std::bad_alloc when no slab can be had.
TNode* take(std::int32_t value);

// Takes a node back; it is handed out again by a later take(). When no node is
// in use any more, every slab is given back to the system.
void give(TNode* node);

// Fresh memory that a reserve() took for its nodes, as yet untouched.
struct FreshMemory {
    void* data = nullptr;
    std::size_t bytes = 0;
};

// Makes sure that the next `count` calls of takeReserved() need no memory:
// throws std::bad_alloc otherwise, and then hands out nothing less than before.
// The missing nodes come in one slab, which is given back as fresh memory;
// its nodes are handed out from its start on.
FreshMemory reserve(std::size_t count);

// The fresh memory of the last reserve(), to be used for anything until its
// first node is taken or keepOnly() is called: made usable and returned.
void* borrow(FreshMemory fresh);

// Gives back what the last reserve(), whose memory was `fresh`, took beyond
// `count` nodes; its memory is no longer borrowed. Nothing changes when a
// node has been taken from it since.
void keepOnly(std::size_t count, FreshMemory fresh);

// take() after a reserve(): never fails. Fresh nodes come one after the
// other in memory, so nodes taken in value order lie in value order.
TNode* takeReserved(std::int32_t value);

// How many nodes are in use, in all trees together.
std::size_t nodesInUse();

// How many nodes the slabs have room for, in use or not.
std::size_t capacity();

// Gives every slab back at once, whatever nodes they hold: only for when no
// node is in use by anyone but the caller, who forgets them all.
void releaseAll();

} // namespace node_pool
