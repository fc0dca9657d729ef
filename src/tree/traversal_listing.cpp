#include "tree/traversal_listing.h"

#include "tree/decimal_text.h"

#include <vector>

namespace {

// Appends one blank and the decimal text of the node's value.
void visit(const TNode* node, std::string& text)
{
    char buffer[1 + kMaxDecimalLength];
    buffer[0] = ' ';
    text.append(buffer, writeDecimal(buffer + 1, node->value));
}

// The walks keep their pending nodes on a heap stack, not the call stack: a
// tree built from sorted input is as tall as it has nodes.

void appendInorder(const TNode* node, std::string& text)
{
    std::vector<const TNode*> pending;
    while (node != nullptr || !pending.empty()) {
        for (; node != nullptr; node = node->left) {
            pending.push_back(node);
            // The right child is needed once the left subtree is done; asking
            // for it now lets that cache miss overlap with the work before it.
            __builtin_prefetch(node->right);
        }
        node = pending.back();
        pending.pop_back();
        visit(node, text);
        node = node->right;
    }
}

void appendPreorder(const TNode* node, std::string& text)
{
    std::vector<const TNode*> pending;
    while (node != nullptr || !pending.empty()) {
        if (node == nullptr) {
            node = pending.back();
            pending.pop_back();
        }
        visit(node, text);
        if (node->right != nullptr)
            pending.push_back(node->right);
        node = node->left;
    }
}

void appendPostorder(const TNode* node, std::string& text)
{
    std::vector<const TNode*> pending;
    const TNode* lastVisited = nullptr;
    while (node != nullptr || !pending.empty()) {
        for (; node != nullptr; node = node->left)
            pending.push_back(node);
        const TNode* top = pending.back();
        if (top->right != nullptr && top->right != lastVisited) {
            node = top->right;
        } else {
            visit(top, text);
            lastVisited = top;
            pending.pop_back();
        }
    }
}

// Reads the holder once, appends the whole listing, and writes it back once;
// if memory runs out on the way, the holder keeps its text.
template <typename Walk> void listInto(const TNode* link, TextHolder& out, Walk walk)
{
    if (link == nullptr)
        return;
    std::string text = out.text();
    walk(link, text);
    out.setText(std::move(text));
}

} // namespace

void listInorder(const TNode* link, TextHolder& out)
{
    listInto(link, out, appendInorder);
}

void listPreorder(const TNode* link, TextHolder& out)
{
    listInto(link, out, appendPreorder);
}

void listPostorder(const TNode* link, TextHolder& out)
{
    listInto(link, out, appendPostorder);
}
