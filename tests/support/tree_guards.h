#pragma once

#include "tree/search_tree.h"

#include <utility>

// Guards for the tree module's globals, so that a test sees nothing another
// test left behind, whatever order the tests run in and however they end.

// Gives its scope the state the program starts with: an empty tree, no pick,
// the default node allocator and no notice hook. On leaving, it empties the
// tree and the pick again and puts back the allocator and the hook that were
// installed before.
class TreeStateGuard {
public:
    TreeStateGuard() : allocator_(setNodeAllocator(nullptr)), noticeHook_(setNoticeHook(nullptr))
    {
        reset();
    }

    ~TreeStateGuard()
    {
        reset();
        setNoticeHook(std::move(noticeHook_));
        setNodeAllocator(allocator_);
    }

    TreeStateGuard(const TreeStateGuard&) = delete;
    TreeStateGuard& operator=(const TreeStateGuard&) = delete;

private:
    static void reset()
    {
        clearTree();
        selectedNode = nullptr;
    }

    NodeAllocator allocator_;
    NoticeHook noticeHook_;
};

// Installs a node allocator for its scope.
class ScopedNodeAllocator {
public:
    explicit ScopedNodeAllocator(NodeAllocator allocator) : previous_(setNodeAllocator(allocator))
    {
    }
    ~ScopedNodeAllocator() { setNodeAllocator(previous_); }

    ScopedNodeAllocator(const ScopedNodeAllocator&) = delete;
    ScopedNodeAllocator& operator=(const ScopedNodeAllocator&) = delete;

private:
    NodeAllocator previous_;
};

// Installs a notice hook for its scope.
class ScopedNoticeHook {
public:
    explicit ScopedNoticeHook(NoticeHook hook) : previous_(setNoticeHook(std::move(hook))) {}
    ~ScopedNoticeHook() { setNoticeHook(std::move(previous_)); }

    ScopedNoticeHook(const ScopedNoticeHook&) = delete;
    ScopedNoticeHook& operator=(const ScopedNoticeHook&) = delete;

private:
    NoticeHook previous_;
};
