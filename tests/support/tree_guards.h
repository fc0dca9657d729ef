#pragma once

#include "support/scoped_install.h"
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
using ScopedNodeAllocator = ScopedInstall<NodeAllocator, setNodeAllocator>;

// Installs a notice hook for its scope.
using ScopedNoticeHook = ScopedInstall<NoticeHook, setNoticeHook>;
