// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/search_tree.h"
#include "tree/sequence_insert.h"
#include "tree/tree_shape.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

class TreeShapeTest : public testing::Test {
protected:
    void TearDown() override { releaseSubtree(top); }

    void insert(const std::vector<std::int32_t>& values)
    {
        SequenceInserter inserter(top);
        inserter.insert(values);
    }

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
