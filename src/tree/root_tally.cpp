// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/root_tally.h"

#include "tree/decimal_text.h"
#include "tree/depth_walk.h"
#include "tree/program_tree.h"

#include <new>
#include <utility>
#include <vector>

namespace {

struct Tally {
    bool known = true;
    std::size_t nodes = 0;
    std::size_t listingLength = 0;
    // How many nodes lie at each depth; the last entry is never 0.
    std::vector<std::size_t> atDepth;
};

Tally tally;

bool isRoot(const TNode* const* link)
{
    return link == &root;
}

void forget()
{
    tally.known = false;
    tally.atDepth = {};
}

void dropEmptyDepths()
{
    while (!tally.atDepth.empty() && tally.atDepth.back() == 0)
        tally.atDepth.pop_back();
}

// Counts one node more at `depth`; false when there is no memory for that.
bool countAt(std::size_t depth)
{
    if (depth >= tally.atDepth.size()) {
        try {
            tally.atDepth.resize(depth + 1);
        } catch (const std::bad_alloc&) {
            return false;
        }
    }
    ++tally.atDepth[depth];
    return true;
}

} // namespace

namespace root_tally {

std::optional<RootTally> of(const TNode* top)
{
    if (top == nullptr || top != root || !tally.known || tally.atDepth.empty())
        return std::nullopt;
    return RootTally{tally.nodes, tally.listingLength, tally.atDepth.size() - 1};
}

void recount()
{
    Tally counted;
    try {
        walkWithDepth(root, 0, [&](const TNode* node, std::size_t depth) {
            ++counted.nodes;
            counted.listingLength += 1 + static_cast<std::size_t>(decimalLength(node->value));
            if (depth >= counted.atDepth.size())
                counted.atDepth.resize(depth + 1);
            ++counted.atDepth[depth];
            return true;
        });
    } catch (...) {
        forget();
        throw;
    }
    tally = std::move(counted);
}

void added(const TNode* const* link, std::int32_t value, std::size_t depth)
{
    if (!isRoot(link) || !tally.known)
        return forget();
    if (!countAt(depth))
        return forget();
    ++tally.nodes;
    tally.listingLength += 1 + static_cast<std::size_t>(decimalLength(value));
}

bool tracks(const TNode* const* link)
{
    if (isRoot(link) && tally.known)
        return true;
    forget();
    return false;
}

void addedNode(std::size_t depth)
{
    if (!tally.known)
        return;
    if (!countAt(depth))
        return forget();
    ++tally.nodes;
}

void addedListing(std::size_t length)
{
    tally.listingLength += length;
}

void removed(const TNode* const* link, std::int32_t value, std::size_t depth)
{
    if (!isRoot(link) || !tally.known)
        return forget();
    --tally.atDepth[depth];
    dropEmptyDepths();
    --tally.nodes;
    tally.listingLength -= 1 + static_cast<std::size_t>(decimalLength(value));
}

void moved(const TNode* const* link, std::size_t from, std::size_t to)
{
    if (!isRoot(link) || !tally.known)
        return forget();
    ++tally.atDepth[to];
    --tally.atDepth[from];
    dropEmptyDepths();
}

void movedUp(const TNode* const* link, const TNode* subtree, std::size_t depth)
{
    if (!isRoot(link) || !tally.known)
        return forget();
    // The whole subtree is walked, however large: its nodes mostly lie in
    // value order in memory, so the top of a chain of ten million costs about
    // 20 ms, where counting the whole tree again, for the next screen-reader
    // description, would cost most of a second.
    try {
        walkWithDepth(subtree, depth, [&](const TNode*, std::size_t at) {
            --tally.atDepth[at];
            ++tally.atDepth[at - 1];
            return true;
        });
    } catch (const std::bad_alloc&) {
        return forget();
    }
    dropEmptyDepths();
}

void changed(const TNode* const* link)
{
    (void)link;
    forget();
}

void emptied()
{
    tally = Tally{};
}

} // namespace root_tally
