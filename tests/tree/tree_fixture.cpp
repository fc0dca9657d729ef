// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree_fixture.h"

std::string shapeOf(const TNode* node)
{
    if (node == nullptr)
        return "-";
    std::string text = std::to_string(node->value);
    if (node->left == nullptr && node->right == nullptr)
        return text;
    return text + "(" + shapeOf(node->left) + ", " + shapeOf(node->right) + ")";
}

std::vector<const TNode*> nodesInOrder(const TNode* node)
{
    std::vector<const TNode*> nodes;
    std::vector<const TNode*> pending;
    while (node != nullptr || !pending.empty()) {
        for (; node != nullptr; node = node->left)
            pending.push_back(node);
        node = pending.back();
        pending.pop_back();
        nodes.push_back(node);
        node = node->right;
    }
    return nodes;
}

bool sameShape(const TNode* a, const TNode* b)
{
    std::vector<std::pair<const TNode*, const TNode*>> pending{{a, b}};
    while (!pending.empty()) {
        auto [x, y] = pending.back();
        pending.pop_back();
        if ((x == nullptr) != (y == nullptr))
            return false;
        if (x == nullptr)
            continue;
        if (x->value != y->value)
            return false;
        pending.emplace_back(x->left, y->left);
        pending.emplace_back(x->right, y->right);
    }
    return true;
}

const TNode* nodeOf(const TNode* link, std::int32_t value)
{
    while (link != nullptr && link->value != value)
        link = value < link->value ? link->left : link->right;
    return link;
}

TNode* nodeOf(TNode* link, std::int32_t value)
{
    return const_cast<TNode*>(nodeOf(static_cast<const TNode*>(link), value));
}

void TreeFixture::insertAll(std::initializer_list<std::int32_t> values)
{
    for (std::int32_t value : values)
        root = insertValue(root, value);
}
