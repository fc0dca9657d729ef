// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/list_insert.h"

#include "tree/decimal_text.h"
#include "tree/node_allocator.h"
#include "tree/node_pool.h"
#include "tree/page_advice.h"
#include "tree/root_tally.h"
#include "tree/sequence_insert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Key = ListKey;

std::int32_t valueOf(Key key)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(key >> 32) ^ kListKeySignBit);
}

std::uint32_t positionOf(Key key)
{
    return static_cast<std::uint32_t>(key);
}

using Keys = ListKeys;

// Shorter lists are sorted by comparison, longer ones by their digits.
constexpr std::size_t kRadixSortFrom = std::size_t{1} << 14;
// A bucket of at most this many keys is sorted by insertion.
constexpr std::size_t kInsertionSortUpTo = 32;
constexpr int kDigitBits = 11;

// Sorts `bucket` by the low `bits` bits of the values, least significant
// digit first, with `spare` (as long as `bucket`) to move the keys between,
// and gives where the sorted keys lie: in `bucket` or in `spare`.
// A bucket is a few thousand keys when the values are spread, so both fit
// the cache and its passes cost little beside the first one over the list.
const Key* sortBucket(Key* bucket, Key* spare, std::size_t size, int bits)
{
    if (size <= kInsertionSortUpTo) {
        for (std::size_t i = 1; i < size; ++i) {
            const Key key = bucket[i];
            std::size_t j = i;
            for (; j > 0 && bucket[j - 1] > key; --j)
                bucket[j] = bucket[j - 1];
            bucket[j] = key;
        }
        return bucket;
    }
    const int passes = (bits + kDigitBits - 1) / kDigitBits;
    const int digitBits = (bits + passes - 1) / passes;
    const std::uint32_t mask = (std::uint32_t{1} << digitBits) - 1;
    std::array<std::uint32_t, std::size_t{1} << kDigitBits> starts;
    Key* from = bucket;
    Key* to = spare;
    for (int shift = 32; shift < 32 + bits; shift += digitBits) {
        std::fill_n(starts.begin(), mask + 1, 0u);
        for (std::size_t i = 0; i < size; ++i)
            ++starts[(from[i] >> shift) & mask];
        std::exclusive_scan(starts.begin(), starts.begin() + mask + 1, starts.begin(), 0u);
        for (std::size_t i = 0; i < size; ++i)
            to[starts[(from[i] >> shift) & mask]++] = from[i];
        std::swap(from, to);
    }
    return from;
}

// Sorts `keys` by value and among equal values by position, with `spread`,
// if given, as room for as many keys again: since the position is part of
// the key, that is the keys' own order. Longer lists go
// by their digits, most significant first: one pass spreads the keys over
// buckets by the top digit of the bits in which the values differ, then
// each bucket is sorted on its own, in the cache.
void sortKeys(Keys& keys, Key* spread)
{
    const std::size_t size = keys.size();
    if (size < kRadixSortFrom) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    std::uint32_t lowest = std::numeric_limits<std::uint32_t>::max();
    std::uint32_t highest = 0;
    for (Key key : keys) {
        const auto value = static_cast<std::uint32_t>(key >> 32);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // The values agree in every bit above `bits`; their positions are
    // ascending already.
    const int bits = std::bit_width(lowest ^ highest);
    if (bits == 0)
        return;
    // Enough buckets for a few thousand keys each, at most 2^11 of them.
    const int topBits =
        std::clamp(static_cast<int>(std::bit_width(size)) - 12, 1, std::min(bits, kDigitBits));
    const int lowBits = bits - topBits;
    const std::size_t buckets = std::size_t{1} << (bits - lowBits);
    const std::uint32_t mask = static_cast<std::uint32_t>(buckets - 1);
    const int shift = 32 + lowBits;

    std::vector<std::size_t> starts(buckets + 1);
    for (Key key : keys)
        ++starts[((key >> shift) & mask) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    // The keys move into `spread` bucket by bucket, are sorted there and come
    // back. Its memory is the caller's, or else a buffer of its own.
    Keys ownSpread;
    std::optional<PagePreparation> prepared;
    if (spread == nullptr) {
        ownSpread.reserve(size);
        adviseHugePages(ownSpread.data(), size * sizeof(Key));
        prepared.emplace(ownSpread.data(), size * sizeof(Key));
        ownSpread.resize(size); // not cleared
        spread = ownSpread.data();
    }
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (Key key : keys)
        spread[next[(key >> shift) & mask]++] = key;
    for (std::size_t bucket = 0; bucket < buckets; ++bucket) {
        const std::size_t begin = starts[bucket];
        const std::size_t count = starts[bucket + 1] - begin;
        Key* const home = keys.data() + begin;
        const Key* sorted = spread + begin;
        if (lowBits != 0)
            sorted = sortBucket(spread + begin, home, count, lowBits);
        if (sorted != home)
            std::copy_n(sorted, count, home);
    }
}

// Keeps the first key of each value, which has the value's first position.
void keepFirstOfEachValue(Keys& keys)
{
    std::size_t kept = 0;
    for (Key key : keys)
        if (kept == 0 || valueOf(keys[kept - 1]) != valueOf(key))
            keys[kept++] = key;
    keys.resize(kept);
}

// The first index in [begin, end) whose key is not below `bound`. Searches
// outwards from `begin` first, so that the cost grows with the distance to
// the answer, not with the length of the range: a walk that splits the
// keys at each node then costs about one step per node.
std::size_t splitPoint(const Keys& keys, std::size_t begin, std::size_t end, Key bound)
{
    if (begin == end || keys[begin] >= bound)
        return begin;
    std::size_t below = begin; // keys[below] < bound
    std::size_t step = 1;
    while (step < end - below && keys[below + step] < bound) {
        below += step;
        step *= 2;
    }
    const auto first = keys.begin() + static_cast<std::ptrdiff_t>(below + 1);
    const auto last = keys.begin() + static_cast<std::ptrdiff_t>(std::min(below + step, end));
    return static_cast<std::size_t>(std::lower_bound(first, last, bound) - keys.begin());
}

// The new values whose nodes go into the empty link `link`: those from the
// end of the gap before up to `end`.
struct Gap {
    TNode** link;
    std::size_t end;
    // Steps from the tree's link down to `link`.
    std::size_t depth;
};

// What a list insert does, worked out before the tree changes.
struct Plan {
    // The values the tree does not hold yet, ascending, with their first
    // positions.
    Keys keys;
    // Their gaps in ascending order.
    std::vector<Gap> gaps;
    std::size_t largestGap = 0;
};

// Finds the gap of each of the sorted distinct `plan.keys` by walking down
// the tree from `top` with the keys split at each node, and drops the keys
// whose value a node holds. Only subtrees that some key falls into are
// visited: a few keys cost their own search paths, many keys one in-order
// pass. The gaps come out in ascending order, so the kept keys are packed
// to the front as they come.
void findGaps(TNode*& top, Plan& plan)
{
    Keys& keys = plan.keys;
    struct Pending {
        TNode** link;
        std::size_t begin;
        std::size_t end;
        std::size_t depth;
    };
    // Right-hand parts still to do; the walk goes on to the left first.
    std::vector<Pending> pending{{&top, 0, keys.size(), 0}};
    std::size_t packed = 0;
    while (!pending.empty()) {
        auto [link, begin, end, depth] = pending.back();
        pending.pop_back();
        for (;;) {
            TNode* const node = *link;
            if (node == nullptr) {
                if (packed != begin)
                    std::copy(keys.begin() + static_cast<std::ptrdiff_t>(begin),
                              keys.begin() + static_cast<std::ptrdiff_t>(end),
                              keys.begin() + static_cast<std::ptrdiff_t>(packed));
                packed += end - begin;
                plan.gaps.push_back({link, packed, depth});
                plan.largestGap = std::max(plan.largestGap, end - begin);
                break;
            }
            __builtin_prefetch(node->left);
            __builtin_prefetch(node->right);
            const std::size_t split = splitPoint(keys, begin, end, listKeyOf(node->value, 0));
            const bool present = split < end && valueOf(keys[split]) == node->value;
            const std::size_t rightBegin = split + (present ? 1 : 0);
            if (split > begin) {
                if (rightBegin < end)
                    pending.push_back({&node->right, rightBegin, end, depth + 1});
                link = &node->left;
                end = split;
                ++depth;
            } else if (rightBegin < end) {
                link = &node->right;
                begin = rightBegin;
                ++depth;
            } else {
                break;
            }
        }
    }
    keys.resize(packed);
}

// Makes the plan for `plan.keys`, which come in list order, with `spread`, if
// given, as room for the sort. When memory runs
// out (std::bad_alloc), every key is still there, possibly more than once,
// and possibly out of order; the tree has not changed.
void makePlan(TNode*& link, Plan& plan, Key* spread)
{
    sortKeys(plan.keys, spread);
    keepFirstOfEachValue(plan.keys);
    findGaps(link, plan);
}

// A node on the right spine of the tree being built, with its value's
// first position.
struct SpineNode {
    TNode* node;
    std::uint32_t position;
};

// A stack of spine nodes with room for `capacity` made beforehand, so that
// building the trees needs no memory: the same few operations as a vector,
// without its check for growth.
class Spine {
public:
    void reserve(std::size_t capacity) { nodes_.reset(new SpineNode[capacity]); }
    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    const SpineNode& front() const { return nodes_[0]; }
    const SpineNode& back() const { return nodes_[size_ - 1]; }
    void push_back(SpineNode node) { nodes_[size_++] = node; }
    void pop_back() { --size_; }
    void clear() { size_ = 0; }

private:
    std::unique_ptr<SpineNode[]> nodes_;
    std::size_t size_ = 0;
};

// Builds the tree of each gap from the new values whose first position lies
// below `limit`, and hangs it into the gap's link. `nodeFor(i)` gives the
// node of the i-th key, in ascending i. Each tree is built in linear time:
// the values come in ascending order, and `spine` holds the right spine of
// the tree so far; a new value takes the nodes of later positions off it as
// its left subtree and becomes the right child of the node left on top.
//
// With `tally`, the program's tree's tally learns the new nodes' depths
// without a walk of them: a node's ancestors in its gap are the values before
// it with no earlier position between (those left on the spine when it comes)
// and the same after it, found by the same stack run backwards. The first
// count takes the place of the value in the key, which the node now holds.
template <typename NodeFor>
void buildGaps(Plan& plan, std::uint64_t limit, Spine& spine, bool tally, NodeFor nodeFor)
{
    std::size_t begin = 0;
    std::size_t listingLength = 0;
    for (const Gap& gap : plan.gaps) {
        spine.clear();
        for (std::size_t i = begin; i < gap.end; ++i) {
            const std::uint32_t position = positionOf(plan.keys[i]);
            if (position >= limit)
                continue;
            TNode* const node = nodeFor(i);
            TNode* below = nullptr;
            while (!spine.empty() && spine.back().position > position) {
                below = spine.back().node;
                spine.pop_back();
            }
            node->left = below;
            if (!spine.empty())
                spine.back().node->right = node;
            if (tally) {
                listingLength += 1 + static_cast<std::size_t>(decimalLength(node->value));
                plan.keys[i] = (Key{spine.size()} << 32) | position;
            }
            spine.push_back({node, position});
        }
        if (!spine.empty())
            *gap.link = spine.front().node;
        if (tally) {
            spine.clear();
            for (std::size_t i = gap.end; i-- > begin;) {
                const std::uint32_t position = positionOf(plan.keys[i]);
                if (position >= limit)
                    continue;
                while (!spine.empty() && spine.back().position > position)
                    spine.pop_back();
                root_tally::addedNode(gap.depth + (plan.keys[i] >> 32) + spine.size());
                spine.push_back({nullptr, position});
            }
        }
        begin = gap.end;
    }
    if (tally)
        root_tally::addedListing(listingLength);
}

// The values of `keys` one after the other, in the order of their
// positions: needs no memory but the nodes. A key that is there more than
// once, or whose value the tree holds, changes nothing.
void insertOneByOne(TNode*& link, Keys& keys)
{
    std::sort(keys.begin(), keys.end(), [](Key a, Key b) { return positionOf(a) < positionOf(b); });
    SequenceInserter inserter(link);
    for (Key key : keys)
        inserter.insert(valueOf(key));
}

// A list of at most 2^32 - 1 values, as keys in list order.
void insertPiece(TNode*& link, Keys&& keys)
{
    Plan plan;
    plan.keys = std::move(keys);
    const std::size_t listLength = plan.keys.size();
    // Nodes for every value of a long list, if the pool is in use: the sort
    // borrows the fresh slab's memory before the nodes fill it, and a second
    // core has its pages made ready meanwhile. What the list does not need is
    // given back after planning.
    const bool pooled = defaultAllocatorInstalled();
    node_pool::FreshMemory fresh;
    Key* spread = nullptr;
    std::optional<PagePreparation> prepared;
    if (pooled && listLength >= kRadixSortFrom) {
        try {
            fresh = node_pool::reserve(listLength);
        } catch (const std::bad_alloc&) {
        }
        if (fresh.bytes >= listLength * sizeof(Key)) {
            spread = static_cast<Key*>(node_pool::borrow(fresh));
            prepared.emplace(fresh.data, fresh.bytes);
        }
    }
    Spine spine;
    try {
        makePlan(link, plan, spread);
        spine.reserve(plan.largestGap);
    } catch (const std::bad_alloc&) {
        // Too little memory to plan; the tree has not changed.
        prepared.reset();
        node_pool::keepOnly(0, fresh);
        insertOneByOne(link, plan.keys);
        return;
    }
    prepared.reset();
    const std::size_t count = plan.keys.size();
    node_pool::keepOnly(count, fresh);
    if (count == 0)
        return;
    constexpr std::uint64_t kAll = std::uint64_t{1} << 32;

    if (pooled) {
        bool reserved = true;
        try {
            fresh = node_pool::reserve(count);
        } catch (const std::bad_alloc&) {
            reserved = false;
        }
        if (reserved) {
            const PagePreparation preparedNodes(fresh.data, fresh.bytes);
            // Taken in value order, so the nodes lie in value order.
            buildGaps(plan, kAll, spine, root_tally::tracks(&link), [&](std::size_t i) {
                return node_pool::takeReserved(valueOf(plan.keys[i]));
            });
            return;
        }
    }

    // Node by node through the allocator, in the order the values come in the
    // list; when one fails, only the values before it go into the tree.
    std::vector<TNode*> nodes;
    std::vector<std::uint32_t> order;
    try {
        nodes.resize(count);
        order.resize(count);
    } catch (const std::bad_alloc&) {
        insertOneByOne(link, plan.keys);
        return;
    }
    std::iota(order.begin(), order.end(), std::uint32_t{0});
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return positionOf(plan.keys[a]) < positionOf(plan.keys[b]);
    });
    std::uint64_t limit = kAll;
    std::exception_ptr failure;
    std::size_t made = 0;
    for (; made < count; ++made) {
        const std::uint32_t i = order[made];
        try {
            nodes[i] = createNode(valueOf(plan.keys[i]));
        } catch (...) {
            failure = std::current_exception();
            limit = positionOf(plan.keys[i]);
            break;
        }
    }
    buildGaps(plan, limit, spine, root_tally::tracks(&link),
              [&](std::size_t i) { return nodes[i]; });
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

void ValueList::reserve(std::size_t count, std::size_t expected)
{
    preparation_.reset();
    keys_.reserve(count);
    adviseHugePages(keys_.data(), keys_.capacity() * sizeof(Key));
    preparation_ = std::make_unique<PagePreparation>(
        keys_.data(), std::min(expected, keys_.capacity()) * sizeof(Key),
        PagePreparation::From::Start);
}

void insertList(TNode*& link, ValueList&& values)
{
    values.preparation_.reset();
    Keys keys = std::move(values.keys_);
    values.keys_.clear();
    if (!keys.empty())
        insertPiece(link, std::move(keys));
}
