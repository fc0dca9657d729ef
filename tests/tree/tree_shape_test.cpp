// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree_fixture.h"

#include "support/value_lists.h"
#include "tree/root_tally.h"
#include "tree/search_tree.h"
#include "tree/sequence_insert.h"
#include "tree/traversal_listing.h"
#include "tree/tree_shape.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

class TreeShapeTest : public testing::Test {
protected:
    void TearDown() override { releaseSubtree(top); }

    void insert(const std::vector<std::int32_t>& values) { insertAsList(top, values); }

    TNode* top = nullptr;
};

TEST_F(TreeShapeTest, CountsNodesAndEdgesOnTheLongestPath)
{
    struct Case {
        std::vector<std::int32_t> values;
        TreeShape shape;
    };
    const Case cases[] = {
        {{}, {0, 0}},
        {{7}, {1, 0}},
        {{4, 5, 3, 2, 1}, {5, 3}},
        {{4, 2, 6, 1, 3, 5, 7}, {7, 2}},
        // The deepest leaf hangs off a right child on the left side.
        {{10, 5, 20, 7, 8, 9}, {6, 4}},
        {{1, 1, 1}, {1, 0}},
    };
    for (const Case& c : cases) {
        insert(c.values);
        EXPECT_EQ(measureTree(top), c.shape) << testing::PrintToString(c.values);
        releaseSubtree(top);
    }
}

TEST_F(TreeShapeTest, MeasuresChainsAMillionDeepInBothDirections)
{
    constexpr std::int32_t kCount = 1'000'000;
    for (bool ascending : {true, false}) {
        std::vector<std::int32_t> values(kCount);
        for (std::int32_t i = 0; i < kCount; ++i)
            values[static_cast<std::size_t>(i)] = ascending ? i : kCount - i;
        insert(values);
        EXPECT_EQ(measureTree(top), (TreeShape{kCount, kCount - 1})) << ascending;
        releaseSubtree(top);
    }
}

} // namespace

// The program's tree keeps its shape and the length of its listing as it
// changes. Checked after every step against a walk of its own: every kind of
// insert and deletion, and changes through links inside the tree.
class ProgramTreeShapeTest : public TreeFixture {
protected:
    static TreeShape walkedShape(const TNode* top)
    {
        TreeShape shape;
        std::vector<std::pair<const TNode*, std::size_t>> pending;
        if (top != nullptr)
            pending.emplace_back(top, 0);
        while (!pending.empty()) {
            const auto [node, depth] = pending.back();
            pending.pop_back();
            ++shape.nodeCount;
            shape.height = std::max(shape.height, depth);
            for (const TNode* child : {node->left, node->right})
                if (child != nullptr)
                    pending.emplace_back(child, depth + 1);
        }
        return shape;
    }

    static std::string expectedListing()
    {
        std::string text;
        for (const TNode* node : nodesInOrder(root))
            text += " " + std::to_string(node->value);
        return text;
    }
};

int allocationsLeft = 0;
TNode* failingAllocator(std::int32_t value)
{
    if (allocationsLeft-- <= 0)
        throw std::bad_alloc();
    return allocateNode(value);
}

TEST_F(ProgramTreeShapeTest, IsKeptThroughEveryChange)
{
    std::mt19937 random(11);
    const auto between = [&](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    for (int step = 0; step < 3000; ++step) {
        const int kind = between(0, 9);
        std::vector<std::int32_t> values(static_cast<std::size_t>(between(1, 150)));
        for (std::int32_t& value : values)
            value = between(-400, 400);
        switch (kind) {
        case 0:
        case 1:
            root = insertValue(root, values[0]);
            break;
        case 2: {
            SequenceInserter inserter(root);
            for (std::int32_t value : values)
                inserter.insert(value);
            break;
        }
        case 3:
        case 4:
            insertAsList(root, values);
            break;
        case 5:
        case 6:
        case 7:
            for (std::size_t i = 0; i < values.size() && i < 20; ++i)
                deleteValue(root, values[i]);
            break;
        case 8: // through a link inside the tree
            if (root != nullptr && between(0, 1) == 0)
                root->left = insertValue(root->left, values[0]);
            else if (root != nullptr)
                releaseSubtree(root->right);
            break;
        default:
            if (between(0, 5) == 0) {
                clearTree();
            } else {
                // A list whose allocation fails part of the way.
                allocationsLeft = between(0, 40);
                const ScopedNodeAllocator failing(&failingAllocator);
                try {
                    insertAsList(root, values);
                } catch (const std::bad_alloc&) {
                }
            }
            break;
        }
        ASSERT_EQ(measureTree(root), walkedShape(root)) << "step " << step << ", kind " << kind;
        if (step % 10 == 0) {
            PlainTextHolder holder;
            listInorder(root, holder);
            ASSERT_EQ(holder.text(), expectedListing()) << "step " << step;
        }
    }
}

// Deleting a node with one child moves its whole subtree up a level. However
// large that subtree, the tree's shape stays known, so that the next
// screen-reader description needs no walk of the whole tree.
TEST_F(ProgramTreeShapeTest, StaysKnownWhenALargeSubtreeMovesUp)
{
    constexpr std::int32_t kCount = 300'000;
    std::vector<std::int32_t> ascending(kCount);
    for (std::int32_t i = 0; i < kCount; ++i)
        ascending[static_cast<std::size_t>(i)] = i;
    std::vector<std::int32_t> descending(ascending.rbegin(), ascending.rend());
    // A top node whose only child holds a large random subtree.
    std::vector<std::int32_t> oneSided{-1};
    std::mt19937 random(5);
    for (std::int32_t i = 0; i < kCount; ++i)
        oneSided.push_back(std::uniform_int_distribution<std::int32_t>(0, 1'000'000)(random));

    for (const std::vector<std::int32_t>* list : {&ascending, &descending, &oneSided}) {
        insertAsList(root, *list);
        deleteValue(root, list->front());
        EXPECT_TRUE(root_tally::of(root).has_value());
        EXPECT_EQ(measureTree(root), walkedShape(root));
        clearTree();
    }
}
