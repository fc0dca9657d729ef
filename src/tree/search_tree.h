// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The operations on the search tree. The program's tree `root`, the pick
// `selectedNode` (tree/program_tree.h) and the node allocator
// (tree/node_allocator.h) come with this header.

#include "tree/node_allocator.h"
#include "tree/program_tree.h"
#include "tree/tree_node.h"

#include <cstdint>
#include <functional>
#include <string_view>

// Adds a leaf for `value` under `link` unless the value is present, and returns
// the node that `link` holds afterwards. A duplicate is dropped silently.
// If the node cannot be allocated, std::bad_alloc propagates and the tree is
// left exactly as it was.
TNode* insertValue(TNode*& link, std::int32_t value);

// True when `value` is held by a node of the subtree under `link`.
bool findValue(const TNode* link, std::int32_t value);

// Removes the node that holds `value`, if any. A node with two children gives
// way to its in-order successor node (the node itself moves; no value is
// copied), after the notice "asfASF" has been shown.
void deleteValue(TNode*& link, std::int32_t value);

// Releases every node of the tree and makes `root` empty. When no other tree
// holds nodes, the memory of all nodes goes back at once.
void clearTree();

// Releases every node under `link` and makes `link` empty.
void releaseSubtree(TNode*& link);

// Shows a modal notice to the user. The window installs one that opens a
// message dialog; without one, notices are dropped.
using NoticeHook = std::function<void(std::string_view message)>;

// Installs `hook` and returns the one it replaces.
NoticeHook setNoticeHook(NoticeHook hook);

// The notice shown while a node with two children is being deleted.
inline constexpr std::string_view kSuccessorNotice = "asfASF";
