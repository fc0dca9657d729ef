// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/node_pool.h"

#include "tree/page_advice.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define SUCHBAUM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUCHBAUM_ASAN 1
#endif
#endif

#ifdef SUCHBAUM_ASAN
#include <sanitizer/asan_interface.h>
// A node that is not in use may not be read or written, except for the link
// that chains the free nodes; AddressSanitizer then reports a use after free.
#define POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define POISON(address, size) ((void)(address), (void)(size))
#define UNPOISON(address, size) ((void)(address), (void)(size))
#endif

static_assert(sizeof(TNode) == 24, "a node takes 24 bytes");

namespace {

// The first slabs are small, so that a small tree takes little memory; later
// ones grow with the pool up to a size whose waste at the end stays small.
constexpr std::size_t kMinSlabNodes = 1024;
constexpr std::size_t kMaxSlabNodes = std::size_t{1} << 20;

struct Slab {
    TNode* nodes;
    std::size_t count;
};

struct Pool {
    // Every slab, in the order they were made; those from `opened` on are
    // still untouched.
    std::vector<Slab> slabs;
    std::size_t opened = 0;
    std::size_t untouchedNodes = 0; // in the slabs from `opened` on
    std::size_t capacity = 0;
    // The rest of the slab that fresh nodes are taken from.
    TNode* next = nullptr;
    TNode* end = nullptr;
    // Freed nodes, chained through `left`.
    TNode* freed = nullptr;
    std::size_t freedCount = 0;
    std::size_t inUse = 0;
};

Pool pool;

void poisonNode([[maybe_unused]] TNode* node)
{
    POISON(node, offsetof(TNode, left));
    POISON(&node->right, sizeof node->right);
}

// Adds an untouched slab of `count` nodes; on failure nothing changes.
void addSlab(std::size_t count)
{
    pool.slabs.reserve(pool.slabs.size() + 1);
    // From malloc, so that a reserve can give back what it took too much.
    auto* nodes = static_cast<TNode*>(std::malloc(count * sizeof(TNode)));
    if (nodes == nullptr)
        throw std::bad_alloc();
    adviseHugePages(nodes, count * sizeof(TNode));
    POISON(nodes, count * sizeof(TNode));
    pool.slabs.push_back({nodes, count});
    pool.untouchedNodes += count;
    pool.capacity += count;
}

std::size_t available()
{
    return pool.freedCount + static_cast<std::size_t>(pool.end - pool.next) + pool.untouchedNodes;
}

// Starts taking fresh nodes from the next untouched slab, which must exist.
void openSlab()
{
    const Slab& slab = pool.slabs[pool.opened++];
    pool.untouchedNodes -= slab.count;
    pool.next = slab.nodes;
    pool.end = slab.nodes + slab.count;
}

TNode* takeAvailable(std::int32_t value)
{
    TNode* node;
    if (pool.freed != nullptr) {
        node = pool.freed;
        UNPOISON(node, sizeof(TNode));
        pool.freed = node->left;
        --pool.freedCount;
    } else {
        if (pool.next == pool.end)
            openSlab();
        node = pool.next++;
        UNPOISON(node, sizeof(TNode));
    }
    ++pool.inUse;
    *node = TNode{value, nullptr, nullptr};
    return node;
}

} // namespace

namespace node_pool {

TNode* take(std::int32_t value)
{
    if (available() == 0)
        addSlab(std::clamp(pool.capacity / 2, kMinSlabNodes, kMaxSlabNodes));
    return takeAvailable(value);
}

void give(TNode* node)
{
    node->left = pool.freed;
    poisonNode(node);
    pool.freed = node;
    ++pool.freedCount;
    if (--pool.inUse == 0)
        releaseAll();
}

FreshMemory reserve(std::size_t count)
{
    // Exactly the missing nodes, so that a large list leaves no half-empty slab.
    const std::size_t have = available();
    if (have >= count)
        return {};
    addSlab(std::max(count - have, kMinSlabNodes));
    const Slab& slab = pool.slabs.back();
    return {slab.nodes, slab.count * sizeof(TNode)};
}

void* borrow(FreshMemory fresh)
{
    UNPOISON(fresh.data, fresh.bytes);
    return fresh.data;
}

void keepOnly(std::size_t count, FreshMemory fresh)
{
    if (pool.slabs.empty() || pool.opened == pool.slabs.size() ||
        pool.slabs.back().nodes != fresh.data)
        return;
    Slab& slab = pool.slabs.back();
    const std::size_t have = available();
    const std::size_t surplus = have > count ? std::min(have - count, slab.count) : 0;
    pool.untouchedNodes -= surplus;
    pool.capacity -= surplus;
    // Nothing in the slab is in use, so it may move.
    UNPOISON(slab.nodes, slab.count * sizeof(TNode));
    if (surplus == slab.count) {
        std::free(slab.nodes);
        pool.slabs.pop_back();
        return;
    }
    if (surplus != 0) {
        slab.count -= surplus;
        if (auto* nodes = static_cast<TNode*>(std::realloc(slab.nodes, slab.count * sizeof(TNode))))
            slab.nodes = nodes;
    }
    POISON(slab.nodes, slab.count * sizeof(TNode));
}

TNode* takeReserved(std::int32_t value)
{
    return takeAvailable(value);
}

std::size_t nodesInUse()
{
    return pool.inUse;
}

std::size_t capacity()
{
    return pool.capacity;
}

void releaseAll()
{
    for (const Slab& slab : pool.slabs) {
        UNPOISON(slab.nodes, slab.count * sizeof(TNode));
        std::free(slab.nodes);
    }
    pool = Pool{};
}

} // namespace node_pool
