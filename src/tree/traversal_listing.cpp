// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/traversal_listing.h"

#include "tree/decimal_text.h"
#include "tree/root_tally.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The walks keep their pending nodes on a heap stack, not the call stack: a
// tree built from sorted input is as tall as it has nodes. Each calls
// `visit` for every node in its order.

using Pending = std::vector<const TNode*>;

template <typename Visit> void walkInorder(const TNode* node, Pending& pending, Visit visit)
{
    pending.clear();
    while (node != nullptr || !pending.empty()) {
        for (; node != nullptr; node = node->left) {
            pending.push_back(node);
            // The right child is needed once the left subtree is done; asking
            // for it now lets that cache miss overlap with the work before it.
            __builtin_prefetch(node->right);
        }
        node = pending.back();
        pending.pop_back();
        visit(node);
        node = node->right;
    }
}

template <typename Visit> void walkPreorder(const TNode* node, Pending& pending, Visit visit)
{
    pending.clear();
    while (node != nullptr || !pending.empty()) {
        if (node == nullptr) {
            node = pending.back();
            pending.pop_back();
        }
        visit(node);
        if (node->right != nullptr)
            pending.push_back(node->right);
        node = node->left;
    }
}

template <typename Visit> void walkPostorder(const TNode* node, Pending& pending, Visit visit)
{
    pending.clear();
    const TNode* lastVisited = nullptr;
    while (node != nullptr || !pending.empty()) {
        for (; node != nullptr; node = node->left)
            pending.push_back(node);
        const TNode* top = pending.back();
        if (top->right != nullptr && top->right != lastVisited) {
            node = top->right;
        } else {
            visit(top);
            lastVisited = top;
            pending.pop_back();
        }
    }
}

struct Inorder {
    template <typename Visit> void operator()(const TNode* top, Pending& pending, Visit visit) const
    {
        walkInorder(top, pending, visit);
    }
};
struct Preorder {
    template <typename Visit> void operator()(const TNode* top, Pending& pending, Visit visit) const
    {
        walkPreorder(top, pending, visit);
    }
};
struct Postorder {
    template <typename Visit> void operator()(const TNode* top, Pending& pending, Visit visit) const
    {
        walkPostorder(top, pending, visit);
    }
};

// Counts the listing's length in one walk (unless the tree's tally knows
// it), then has the holder take it in one piece, written by a second walk in
// the same order. The second walk finds `pending` already as large as it
// gets, so it allocates nothing; if memory runs out before, the holder keeps
// its text.
template <typename Walk> void listInto(const TNode* link, TextHolder& out, Walk walk)
{
    if (link == nullptr)
        return;
    Pending pending;
    std::size_t length = 0;
    if (const std::optional<RootTally> tally = root_tally::of(link)) {
        // The program's tree knows its listing's length, and its height bounds
        // the pending nodes of every walk.
        length = tally->listingLength;
        pending.reserve(tally->height + 1);
    } else {
        walk(link, pending, [&](const TNode* node) { length += 1 + decimalLength(node->value); });
    }
    out.append(length, [&](auto* text) {
        walk(link, pending, [&](const TNode* node) {
            *text++ = ' ';
            text = writeDecimal(text, node->value);
        });
    });
}

} // namespace

void TextHolder::appendWritten(std::size_t length, const TextWriter& writer)
{
    std::string text = this->text();
    const std::size_t start = text.size();
    text.resize(start + length);
    writer.write(text.data() + start);
    setText(std::move(text));
}

void PlainTextHolder::appendWritten(std::size_t length, const TextWriter& writer)
{
    const std::size_t start = text_.size();
    text_.resize(start + length);
    writer.write(text_.data() + start);
}

void listInorder(const TNode* link, TextHolder& out)
{
    listInto(link, out, Inorder{});
}

void listPreorder(const TNode* link, TextHolder& out)
{
    listInto(link, out, Preorder{});
}

void listPostorder(const TNode* link, TextHolder& out)
{
    listInto(link, out, Postorder{});
}
