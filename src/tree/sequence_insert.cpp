#include "sequence_insert.h"

#include "search_tree.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// Open bounds outside the int32 range, so that every value lies strictly inside.
constexpr std::int64_t kBelowAll = std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1;
constexpr std::int64_t kAboveAll = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

// How many search paths are walked side by side.
constexpr std::size_t kLanes = 16;

} // namespace

void SequenceInserter::insert(std::int32_t value)
{
    // The path's intervals are nested and the top node's covers everything,
    // so the deepest entry whose interval holds `value` lies on the search
    // path from the top: a search resumed there ends where insertValue's would.
    while (!path_.empty() && !(path_.back().low < value && value < path_.back().high))
        path_.pop_back();

    TNode** place = &link_;
    std::int64_t low = kBelowAll;
    std::int64_t high = kAboveAll;
    if (!path_.empty()) {
        const PathEntry& start = path_.back();
        if (value == start.node->value)
            return;
        low = start.low;
        high = start.high;
        if (value < start.node->value) {
            high = start.node->value;
            place = &start.node->left;
        } else {
            low = start.node->value;
            place = &start.node->right;
        }
    }

    while (TNode* node = *place) {
        if (value == node->value)
            return;
        path_.push_back({node, low, high});
        if (value < node->value) {
            high = node->value;
            place = &node->left;
        } else {
            low = node->value;
            place = &node->right;
        }
    }

    // Room for the new entry first, so that nothing can fail once the node is linked.
    if (path_.size() == path_.capacity())
        path_.reserve(path_.empty() ? 64 : 2 * path_.capacity());
    *place = createNode(value);
    path_.push_back({*place, low, high});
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

const TNode* SequenceInserter::deepestHolder(std::int32_t value) const
{
    // The intervals along the path are nested, so the entries that hold the
    // value form a prefix of the path; find its end by bisection.
    const auto holdsValue = [value](const PathEntry& entry) {
        return entry.low < value && value < entry.high;
    };
    const auto end = std::partition_point(path_.begin(), path_.end(), holdsValue);
    return end == path_.begin() ? link_ : std::prev(end)->node;
}

void SequenceInserter::prefetchSearchPaths(std::span<const std::int32_t> values) const
{
    // Only reads: each round moves every lane one level down its search path
    // and asks for the next node ahead of time. The inserts that follow then
    // find these nodes in the cache. What this does has no effect on the tree.
    std::array<const TNode*, kLanes> lanes{};
    for (std::size_t i = 0; i < values.size(); ++i)
        lanes[i] = deepestHolder(values[i]);
    for (bool walking = true; walking;) {
        walking = false;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const TNode* node = lanes[i];
            if (node == nullptr || node->value == values[i])
                continue;
            node = values[i] < node->value ? node->left : node->right;
            __builtin_prefetch(node);
            lanes[i] = node;
            walking = true;
        }
    }
}
