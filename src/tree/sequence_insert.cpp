#include "tree/sequence_insert.h"

#include "tree/search_tree.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Open bounds outside the int32 range, so that every value lies strictly inside.
constexpr std::int64_t kBelowAll = std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1;
constexpr std::int64_t kAboveAll = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

// How many search paths are walked side by side.
constexpr std::size_t kLanes = 32;

} // namespace

void SequenceInserter::insert(std::int32_t value)
{
    // A value inside the finger's interval lies on a search path from the
    // top that passes through the finger, so a search resumed at the finger
    // ends where insertValue's would. Any other value starts at the top.
    TNode** place = &link_;
    std::int64_t low = kBelowAll;
    std::int64_t high = kAboveAll;
    if (finger_ != nullptr && fingerLow_ < value && value < fingerHigh_) {
        place = &finger_;
        low = fingerLow_;
        high = fingerHigh_;
    }

    // `place` may point at finger_ itself, which is never empty here, so the
    // loop leaves it before anything is written through `place`.
    while (TNode* node = *place) {
        if (value == node->value) {
            finger_ = node;
            fingerLow_ = low;
            fingerHigh_ = high;
            return;
        }
        // Selects rather than branches: random input makes the direction
        // unpredictable (see findLink in search_tree.cpp).
        const bool goLeft = value < node->value;
        high = goLeft ? node->value : high;
        low = goLeft ? low : node->value;
        place = goLeft ? &node->left : &node->right;
    }

    TNode* created = createNode(value); // throws before anything changes
    *place = created;
    finger_ = created;
    fingerLow_ = low;
    fingerHigh_ = high;
}

void SequenceInserter::insert(std::span<const std::int32_t> values)
{
    while (!values.empty()) {
        const auto chunk = values.first(std::min(values.size(), kLanes));
        prefetchSearchPaths(chunk);
        for (std::int32_t value : chunk)
            insert(value);
        values = values.subspan(chunk.size());
    }
}

const TNode* SequenceInserter::searchStart(std::int32_t value) const
{
    if (finger_ != nullptr && fingerLow_ < value && value < fingerHigh_)
        return finger_;
    return link_;
}

void SequenceInserter::prefetchSearchPaths(std::span<const std::int32_t> values) const
{
    // The inserts that follow walk the same paths (the tree only grows below
    // them) and then find the nodes in the cache. Nothing here changes the tree.
    std::array<const TNode*, kLanes> lanes{};
    for (std::size_t i = 0; i < values.size(); ++i)
        lanes[i] = searchStart(values[i]);
    for (bool walking = true; walking;) {
        walking = false;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const TNode* node = lanes[i];
            if (node == nullptr || node->value == values[i])
                continue;
            node = values[i] < node->value ? node->left : node->right;
            __builtin_prefetch(node);
            // A prefetch has no effect the compiler must keep; without this
            // it may drop the whole walk as dead code.
            asm volatile("" : : "r"(node));
            lanes[i] = node;
            walking = true;
        }
    }
}
