// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree_fixture.h"

#include "tree/sequence_insert.h"
#include "tree/traversal_listing.h"

#include <limits>
#include <map>
#include <random>
#include <set>

namespace {

using RandomOperationsTest = TreeFixture;

// A long random mix of insertions, sequence insertions, deletions and
// look-ups, checked against std::set. Values come from a small range, so that
// duplicates and deletions of present values are common, plus the int32 limits.
TEST_F(RandomOperationsTest, AgreesWithStdSetAndKeepsNodeIdentity)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int> operation(0, 9);
    std::uniform_int_distribution<std::int32_t> small(-300, 300);
    auto pickValue = [&] {
        switch (random() % 20) {
        case 0:
            return kMin;
        case 1:
            return kMax;
        case 2:
            return kMin + 1;
        case 3:
            return kMax - 1;
        default:
            return small(random);
        }
    };

    std::set<std::int32_t> expected;
    std::map<std::int32_t, const TNode*> nodeFor;
    std::size_t twoChildDeletions = 0;

    for (int step = 0; step < 40000; ++step) {
        const int op = operation(random);
        if (op < 4) {
            const std::int32_t value = pickValue();
            root = insertValue(root, value);
            if (expected.insert(value).second)
                nodeFor[value] = nodeOf(root, value);
        } else if (op == 4) {
            SequenceInserter inserter(root);
            for (int i = 0; i < 8; ++i) {
                const std::int32_t value = pickValue();
                inserter.insert(value);
                if (expected.insert(value).second)
                    nodeFor[value] = nodeOf(root, value);
            }
        } else if (op < 8) {
            const std::int32_t value = pickValue();
            const TNode* node = nodeOf(root, value);
            if (node != nullptr && node->left != nullptr && node->right != nullptr)
                ++twoChildDeletions;
            deleteValue(root, value);
            expected.erase(value);
            nodeFor.erase(value);
        } else {
            const std::int32_t value = pickValue();
            ASSERT_EQ(findValue(root, value), expected.count(value) == 1) << "step " << step;
        }

        if (step % 500 == 0 || step == 39999) {
            const std::vector<const TNode*> nodes = nodesInOrder(root);
            ASSERT_EQ(nodes.size(), expected.size()) << "step " << step;
            auto it = expected.begin();
            for (const TNode* node : nodes) {
                ASSERT_EQ(node->value, *it++) << "order or uniqueness broken at step " << step;
                ASSERT_EQ(node, nodeFor.at(node->value)) << "node identity lost at step " << step;
            }
        }
    }
    EXPECT_EQ(notices.size(), twoChildDeletions);
    EXPECT_GT(twoChildDeletions, 100u) << "the mix must exercise the successor move";
}

} // namespace
