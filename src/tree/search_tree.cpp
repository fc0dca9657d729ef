#include "tree/search_tree.h"

#include <utility>

TNode* root = nullptr;
TNode* selectedNode = nullptr;

namespace {

NoticeHook& noticeHook()
{
    static NoticeHook hook;
    return hook;
}

NodeAllocator nodeAllocator = &allocateNode;

// Deletes `node`, first emptying the pick if it is this node, so that no
// pointer to freed memory stays behind.
void releaseNode(TNode* node)
{
    if (node == selectedNode)
        selectedNode = nullptr;
    delete node;
}

void showNotice(std::string_view message)
{
    if (const NoticeHook& hook = noticeHook())
        hook(message);
}

// Every walk below follows links in a loop: a tree built from sorted input is
// a chain as tall as it has nodes, so nothing may use stack per level.

// The link on the search path for `value` that holds its node, or the empty
// link where it would be inserted.
TNode** findLink(TNode** link, std::int32_t value)
{
    while (TNode* node = *link) {
        if (value == node->value)
            break;
        // Written as a select, not a branch: on random input the direction is
        // unpredictable, and a mispredicted branch per level costs more than
        // the whole comparison.
        link = value < node->value ? &node->left : &node->right;
    }
    return link;
}

// Unlinks the leftmost node of the non-empty subtree under `link` into
// `successor`; the link that held it takes its right subtree.
void detachSuccessor(TNode*& link, TNode*& successor)
{
    TNode** place = &link;
    while ((*place)->left != nullptr)
        place = &(*place)->left;
    successor = *place;
    *place = successor->right;
}

} // namespace

TNode* allocateNode(std::int32_t value)
{
    return new TNode{value, nullptr, nullptr};
}

TNode* createNode(std::int32_t value)
{
    return nodeAllocator(value);
}

NodeAllocator setNodeAllocator(NodeAllocator allocator)
{
    return std::exchange(nodeAllocator, allocator ? allocator : &allocateNode);
}

NoticeHook setNoticeHook(NoticeHook hook)
{
    return std::exchange(noticeHook(), std::move(hook));
}

TNode* insertValue(TNode*& link, std::int32_t value)
{
    TNode** place = findLink(&link, value);
    if (*place == nullptr)
        *place = createNode(value); // the link is written only once the node exists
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
    TNode** place = findLink(&link, value);
    TNode* node = *place;
    if (node == nullptr)
        return;

    if (node->left == nullptr) {
        *place = node->right;
    } else if (node->right == nullptr) {
        *place = node->left;
    } else {
        TNode* successor = nullptr;
        detachSuccessor(node->right, successor);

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
    releaseSubtree(root);
}
