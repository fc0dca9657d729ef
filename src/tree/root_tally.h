// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tree library keeps about the program's tree, the one under
// `root`: its node count, the length of its listings and its height, so that
// none of them needs a walk of ten million nodes. Inside the tree library
// only.
//
// The tally is kept while every change of that tree goes through the link
// `root` itself. A change through any other link may be one inside it, so it
// makes the tally unknown, until the tree is emptied or counted again.

#include "tree/tree_node.h"

#include <cstddef>
#include <cstdint>
#include <optional>

struct RootTally {
    std::size_t nodes = 0;
    // One blank and the decimal text for each node.
    std::size_t listingLength = 0;
    // In edges from the top node to the deepest; 0 for an empty tree too.
    std::size_t height = 0;
};

namespace root_tally {

// The tally of the tree under `top` when that is the program's tree, non-empty,
// and its tally is known.
std::optional<RootTally> of(const TNode* top);

// Walks the program's tree and makes its tally known again. Throws
// std::bad_alloc when it cannot.
void recount();

// A node for `value` was added at `depth` (the top node has depth 0) of the
// tree under `link`.
void added(const TNode* const* link, std::int32_t value, std::size_t depth);

// Whether the tally follows the tree under `link`: if not, it is forgotten
// now. For an insert that then tells each new node by addedNode() and their
// listing's length by addedListing().
bool tracks(const TNode* const* link);
void addedNode(std::size_t depth);
void addedListing(std::size_t length);

// The node for `value` at `depth` left the tree under `link`; nothing else
// moved.
void removed(const TNode* const* link, std::int32_t value, std::size_t depth);

// A node of the tree under `link` moved from depth `from` to depth `to`.
void moved(const TNode* const* link, std::size_t from, std::size_t to);

// The subtree `subtree` of the tree under `link`, whose top was at `depth`,
// now lies one level higher.
void movedUp(const TNode* const* link, const TNode* subtree, std::size_t depth);

// The tree under `link` changed in a way not told here.
void changed(const TNode* const* link);

// The program's tree is empty now.
void emptied();

} // namespace root_tally
