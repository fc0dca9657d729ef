// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/node_allocator.h"

#include "tree/node_pool.h"

#include <utility>

namespace {

NodeAllocator nodeAllocator = &allocateNode;

} // namespace

TNode* allocateNode(std::int32_t value)
{
    return node_pool::take(value);
}

NodeAllocator setNodeAllocator(NodeAllocator allocator)
{
    return std::exchange(nodeAllocator, allocator ? allocator : &allocateNode);
}

TNode* createNode(std::int32_t value)
{
    return nodeAllocator(value);
}

bool defaultAllocatorInstalled()
{
    return nodeAllocator == &allocateNode;
}
