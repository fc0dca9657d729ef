#include "sequence_insert.h"

#include "search_tree.h"

#include <limits>

namespace {

// Open bounds outside the int32 range, so that every value lies strictly inside.
constexpr std::int64_t kBelowAll = std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1;
constexpr std::int64_t kAboveAll = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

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
