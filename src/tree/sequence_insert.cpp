// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/sequence_insert.h"

#include "tree/node_allocator.h"
#include "tree/root_tally.h"

#include <limits>

namespace {

// Open bounds outside the int32 range, so that every value lies strictly inside.
constexpr std::int64_t kBelowAll = std::int64_t{std::numeric_limits<std::int32_t>::min()} - 1;
constexpr std::int64_t kAboveAll = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;

} // namespace

void SequenceInserter::insert(std::int32_t value)
{
    // A value inside the finger's interval lies on a search path from the
    // top that passes through the finger, so a search resumed at the finger
    // ends where insertValue's would. Any other value starts at the top.
    TNode** place = &link_;
    std::int64_t low = kBelowAll;
    std::int64_t high = kAboveAll;
    std::size_t depth = 0;
    if (finger_ != nullptr && fingerLow_ < value && value < fingerHigh_) {
        place = &finger_;
        low = fingerLow_;
        high = fingerHigh_;
        depth = fingerDepth_;
    }

    // `place` may point at finger_ itself, which is never empty here, so the
    // loop leaves it before anything is written through `place`.
    while (TNode* node = *place) {
        if (value == node->value) {
            finger_ = node;
            fingerLow_ = low;
            fingerHigh_ = high;
            fingerDepth_ = depth;
            return;
        }
        // Selects rather than branches: random input makes the direction
        // unpredictable (see findLink in search_tree.cpp).
        const bool goLeft = value < node->value;
        high = goLeft ? node->value : high;
        low = goLeft ? low : node->value;
        place = goLeft ? &node->left : &node->right;
        ++depth;
    }

    TNode* created = createNode(value); // throws before anything changes
    *place = created;
    root_tally::added(&link_, value, depth);
    finger_ = created;
    fingerLow_ = low;
    fingerHigh_ = high;
    fingerDepth_ = depth;
}
