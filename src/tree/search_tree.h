#pragma once

#include "tree/tree_node.h"

#include <cstdint>
#include <functional>
#include <string_view>

// The one tree of the program. Empty at start; owned by the tree module.
extern TNode* root;

// Non-owning link to the node that the last picking pass found under the
// click point. The drawing pass sets it; the box click command empties it, and
// so does every function here that frees the node it points to.
extern TNode* selectedNode;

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

// Releases every node of the tree and makes `root` empty.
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

// Node allocation, replaceable for tests that make allocation fail.
using NodeAllocator = TNode* (*)(std::int32_t value);

// The default allocator: `new TNode{value, nullptr, nullptr}`. A replacement
// must return a node made the same way (nodes are released with delete) or throw.
TNode* allocateNode(std::int32_t value);

// Installs `allocator` for new nodes (nullptr restores the default) and
// returns the one it replaces.
NodeAllocator setNodeAllocator(NodeAllocator allocator);

// Creates a leaf for `value` through the installed allocator.
TNode* createNode(std::int32_t value);
