// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/search_tree.h"

#include "tree/node_pool.h"
#include "tree/root_tally.h"

#include <optional>
#include <utility>

namespace {

NoticeHook& noticeHook()
{
    static NoticeHook hook;
    return hook;
}

// Gives `node` back to the pool, first emptying the pick if it is this node,
// so that no pointer to freed memory stays behind.
void releaseNode(TNode* node)
{
    if (node == selectedNode)
        selectedNode = nullptr;
    node_pool::give(node);
}

void showNotice(std::string_view message)
{
    if (const NoticeHook& hook = noticeHook())
        hook(message);
}

// Every walk below follows links in a loop: a tree built from sorted input is
// a chain as tall as it has nodes, so nothing may use stack per level.

// The link on the search path for `value` that holds its node, or the empty
// link where it would be inserted; `depth` becomes the number of steps to it.
TNode** findLink(TNode** link, std::int32_t value, std::size_t& depth)
{
    depth = 0;
    while (TNode* node = *link) {
        if (value == node->value)
            break;
        // Written as a select, not a branch: on random input the direction is
        // unpredictable, and a mispredicted branch per level costs more than
        // the whole comparison.
        link = value < node->value ? &node->left : &node->right;
        ++depth;
    }
    return link;
}

// Unlinks the leftmost node of the non-empty subtree under `link` into
// `successor`; the link that held it takes its right subtree. Gives the
// number of steps from `link` down to the successor.
std::size_t detachSuccessor(TNode*& link, TNode*& successor)
{
    TNode** place = &link;
    std::size_t steps = 0;
    for (; (*place)->left != nullptr; ++steps)
        place = &(*place)->left;
    successor = *place;
    *place = successor->right;
    return steps;
}

} // namespace

NoticeHook setNoticeHook(NoticeHook hook)
{
    return std::exchange(noticeHook(), std::move(hook));
}

TNode* insertValue(TNode*& link, std::int32_t value)
{
    std::size_t depth = 0;
    TNode** place = findLink(&link, value, depth);
    if (*place == nullptr) {
        *place = createNode(value); // the link is written only once the node exists
        root_tally::added(&link, value, depth);
    }
    return link;
}

bool findValue(const TNode* link, std::int32_t value)
{
    while (link != nullptr) {
        if (value < link->value)
            link = link->left;
        else if (value > link->value)
            link = link->right;
        else
            return true;
    }
    return false;
}

void deleteValue(TNode*& link, std::int32_t value)
{
    std::size_t depth = 0;
    TNode** place = findLink(&link, value, depth);
    TNode* node = *place;
    if (node == nullptr)
        return;

    if (node->left == nullptr || node->right == nullptr) {
        // The only child, if any, moves up with its subtree.
        TNode* const child = node->left != nullptr ? node->left : node->right;
        *place = child;
        root_tally::removed(&link, value, depth);
        if (child != nullptr)
            root_tally::movedUp(&link, child, depth + 1);
    } else {
        TNode* successor = nullptr;
        const std::size_t successorDepth = depth + 1 + detachSuccessor(node->right, successor);
        // The successor takes the node's place, its right subtree its own.
        root_tally::removed(&link, value, depth);
        root_tally::moved(&link, successorDepth, depth);
        if (successor->right != nullptr)
            root_tally::movedUp(&link, successor->right, successorDepth + 1);

        // The successor node itself takes the deleted node's place; node->right
        // is read only now, after the detach may have changed it.
        auto moveSuccessorIntoPlace = [&] {
            successor->left = node->left;
            successor->right = node->right;
            *place = successor;
        };
        try {
            showNotice(kSuccessorNotice);
        } catch (...) {
            // A failing notice must not lose the detached successor.
            moveSuccessorIntoPlace();
            releaseNode(node);
            throw;
        }
        moveSuccessorIntoPlace();
    }
    releaseNode(node);
}

void releaseSubtree(TNode*& link)
{
    // Each lane takes its subtree apart by rotating left children up until
    // the lane's top node has none, then releases that node and goes on with
    // its right subtree: linear time, and no memory beyond the fixed lanes,
    // so that emptying the tree can never fail. A lane whose node has two
    // children hands the right subtree to an idle lane. The lanes take turns,
    // and each asks for the node it needs next ahead of time, so that several
    // cache misses are under way at once instead of one after the other.
    constexpr int kLanes = 8;
    TNode* lanes[kLanes];
    int active = 0;
    if (link != nullptr)
        lanes[active++] = link;
    link = nullptr;
    if (&link == &root)
        root_tally::emptied();
    else if (active > 0)
        root_tally::changed(&link);
    while (active > 0) {
        for (int i = 0; i < active;) {
            TNode* node = lanes[i];
            if (active < kLanes && node->left != nullptr && node->right != nullptr) {
                lanes[active++] = std::exchange(node->right, nullptr);
                __builtin_prefetch(lanes[active - 1]);
            }
            if (TNode* left = node->left) {
                node->left = left->right;
                left->right = node;
                lanes[i] = left;
                __builtin_prefetch(left->left);
            } else if (TNode* right = node->right) {
                releaseNode(node);
                lanes[i] = right;
                __builtin_prefetch(right);
            } else {
                releaseNode(node);
                lanes[i] = lanes[--active];
                continue;
            }
            ++i;
        }
    }
}

void clearTree()
{
    // When the program's tree holds every node in use, its slabs go back
    // whole, without a visit to each node.
    const std::optional<RootTally> tally = root_tally::of(root);
    if (tally && tally->nodes == node_pool::nodesInUse()) {
        root = nullptr;
        selectedNode = nullptr;
        root_tally::emptied();
        node_pool::releaseAll();
        return;
    }
    releaseSubtree(root);
}
