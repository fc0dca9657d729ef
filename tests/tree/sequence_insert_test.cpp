// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree_fixture.h"

#include "tree/sequence_insert.h"

#include <limits>
#include <new>
#include <random>

namespace {

using SequenceInsertTest = TreeFixture;

std::vector<std::int32_t> randomValues(std::size_t count, std::int32_t low, std::int32_t high,
                                       unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int32_t> pick(low, high);
    std::vector<std::int32_t> values(count);
    for (std::int32_t& value : values)
        value = pick(random);
    return values;
}

struct SequenceCase {
    const char* name;
    std::vector<std::int32_t> values;
};

std::vector<SequenceCase> sequenceCases()
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    std::vector<SequenceCase> cases;
    cases.push_back({"random", randomValues(5000, kMin, kMax, 1)});
    cases.push_back({"duplicate-heavy", randomValues(5000, -20, 20, 2)});
    SequenceCase ascending{"ascending", {}}, descending{"descending", {}}, zigzag{"zig-zag", {}};
    SequenceCase runs{"ascending and descending runs", {}};
    for (std::int32_t i = 0; i < 3000; ++i) {
        ascending.values.push_back(i);
        descending.values.push_back(-i);
        zigzag.values.push_back(i % 2 == 0 ? i : -i);
        runs.values.push_back((i / 100) % 2 == 0 ? i % 100 + (i / 100) * 7 : 500 - i % 100);
    }
    cases.push_back(ascending);
    cases.push_back(descending);
    cases.push_back(zigzag);
    cases.push_back(runs);
    SequenceCase mixed{"runs through a random tree", randomValues(1000, -5000, 5000, 3)};
    for (std::int32_t i = -6000; i <= 6000; i += 3)
        mixed.values.push_back(i);
    for (std::int32_t i = 6001; i >= -6001; i -= 5)
        mixed.values.push_back(i);
    cases.push_back(mixed);
    cases.push_back({"int32 limits", {0, kMax, kMin, kMax - 1, kMin + 1, kMax, kMin, 1, -1}});
    cases.push_back({"repeated tail", {5, 9, 9, 9, 8, 9, 5, 6, 7}});
    return cases;
}

TEST_F(SequenceInsertTest, GivesExactlyTheTreeOfOneByOneInsertion)
{
    for (const SequenceCase& c : sequenceCases()) {
        SCOPED_TRACE(c.name);
        TNode* expected = nullptr;
        for (std::int32_t value : c.values)
            expected = insertValue(expected, value);

        clearTree();
        SequenceInserter inserter(root);
        for (std::int32_t value : c.values)
            inserter.insert(value);
        EXPECT_TRUE(sameShape(root, expected));
        releaseSubtree(expected);
    }
}

TEST_F(SequenceInsertTest, ContinuesAnExistingTreeAndKeepsItsNodes)
{
    insertAll({50, 30, 70});
    const TNode* top = root;
    const TNode* seventy = root->right;
    SequenceInserter inserter(root);
    for (std::int32_t value : {60, 80, 65, 30, 10})
        inserter.insert(value);
    EXPECT_EQ(shapeOf(root), "50(30(10, -), 70(60(-, 65), 80))");
    EXPECT_EQ(root, top);
    EXPECT_EQ(root->right, seventy);
}

// Fails every allocation from the armed count on.
int allocationsLeft = 0;
TNode* limitedAllocator(std::int32_t value)
{
    if (allocationsLeft-- <= 0)
        throw std::bad_alloc();
    return allocateNode(value);
}

TEST_F(SequenceInsertTest, AFailedAllocationKeepsWhatCameBeforeAndTheInserterGoesOn)
{
    const std::vector<std::int32_t> values{40, 20, 60, 10, 30, 50, 70};
    for (int failAt = 0; failAt < static_cast<int>(values.size()); ++failAt) {
        SCOPED_TRACE(failAt);
        clearTree();
        SequenceInserter inserter(root);
        allocationsLeft = failAt;
        std::size_t done = 0;
        try {
            const ScopedNodeAllocator limited(&limitedAllocator);
            for (; done < values.size(); ++done)
                inserter.insert(values[done]);
        } catch (const std::bad_alloc&) {
        }
        ASSERT_EQ(done, static_cast<std::size_t>(failAt));

        TNode* expected = nullptr;
        for (std::size_t i = 0; i < done; ++i)
            expected = insertValue(expected, values[i]);
        EXPECT_TRUE(sameShape(root, expected));
        releaseSubtree(expected);

        for (std::size_t i = done; i < values.size(); ++i)
            inserter.insert(values[i]);
        EXPECT_EQ(shapeOf(root), "40(20(10, 30), 60(50, 70))");
    }
}

} // namespace
