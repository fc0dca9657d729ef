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
