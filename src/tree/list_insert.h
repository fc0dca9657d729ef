// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_node.h"

#include <cstdint>
#include <span>

// Inserts `values` into the tree under `link` as one list. The tree afterwards
// is exactly the one that insertValue() gives for one value after the other,
// node for node, but the cost is that of sorting the list plus a walk over
// the part of the tree the new values fall into: a few values into a large
// tree cost their own searches, a large list costs about one pass over the
// tree. Recursion is not used, so chains as tall as the tree are fine.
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
void insertList(TNode*& link, std::span<const std::int32_t> values);
