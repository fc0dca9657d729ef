// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_node.h"

#include <cstdint>

// Node allocation, replaceable for tests that make allocation fail.
using NodeAllocator = TNode* (*)(std::int32_t value);

// The default allocator: a node with empty links from the slabs that hold the
// nodes of every tree. A replacement must return a node that allocateNode()
// made (nodes go back to those slabs) or throw.
TNode* allocateNode(std::int32_t value);

// Installs `allocator` for new nodes (nullptr restores the default) and
// returns the one it replaces.
NodeAllocator setNodeAllocator(NodeAllocator allocator);

// Creates a leaf for `value` through the installed allocator.
TNode* createNode(std::int32_t value);

// True when the default allocator is installed, so that new nodes come from
// the slabs and may be taken from them in advance.
bool defaultAllocatorInstalled();
