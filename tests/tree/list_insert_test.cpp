// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree_fixture.h"

#include "support/value_lists.h"
#include "tree/list_insert.h"
#include "tree/node_pool.h"
#include "tree/sequence_insert.h"
#include "tree/tree_shape.h"

#include <algorithm>
#include <limits>
#include <map>
#include <new>
#include <random>
#include <set>
#include <span>
#include <stdexcept>
#include <vector>

// The list insert against the one-by-one insert as the oracle: the same tree,
// node for node, for any mix of trees, lists, duplicates and deletions.

namespace {

using ListInsertTest = TreeFixture;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// The reference: insertValue() for one value after the other.
void insertOneByOne(TNode*& tree, std::span<const std::int32_t> values)
{
    for (std::int32_t value : values)
        tree = insertValue(tree, value);
}

std::vector<std::int32_t> valuesOf(const TNode* tree)
{
    std::vector<std::int32_t> values;
    for (const TNode* node : nodesInOrder(tree))
        values.push_back(node->value);
    return values;
}

// Draws lists of several kinds; some of them lean on the values a tree holds.
class ListMaker {
public:
    explicit ListMaker(unsigned seed) : random_(seed) {}

    std::int32_t between(std::int32_t low, std::int32_t high)
    {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random_);
    }

    std::vector<std::int32_t> make(const std::vector<std::int32_t>& inTree)
    {
        static constexpr std::size_t kLengths[] = {0, 1, 2, 5, 63, 64, 65, 300, 2000};
        std::size_t length = kLengths[between(0, std::size(kLengths) - 1)];
        std::vector<std::int32_t> values;
        switch (between(0, 6)) {
        case 0: // anywhere in the int32 range
            for (std::size_t i = 0; i < length; ++i)
                values.push_back(between(kMin, kMax));
            break;
        case 1: // few distinct values: many duplicates
            for (std::size_t i = 0; i < length; ++i)
                values.push_back(between(-40, 40));
            break;
        case 2: { // an ascending or descending run with gaps
            const std::int32_t step = between(1, 3) * (between(0, 1) == 0 ? 1 : -1);
            std::int32_t value = between(-3000, 3000);
            for (std::size_t i = 0; i < length; ++i, value += step)
                values.push_back(value);
            break;
        }
        case 3: // runs up and down, overlapping each other
            for (std::size_t i = 0; i < length; ++i) {
                const auto run = static_cast<std::int32_t>(i / 50);
                const auto step = static_cast<std::int32_t>(i % 50);
                values.push_back(run % 2 == 0 ? run * 20 + step : 900 - run * 10 - step);
            }
            break;
        case 4: // at and next to the int32 ends
            for (std::size_t i = 0; i < length; ++i) {
                const std::int32_t offset = between(0, 3);
                values.push_back(between(0, 2) == 0   ? kMin + offset
                                 : between(0, 1) == 0 ? kMax - offset
                                                      : between(-2, 2));
            }
            break;
        default: // the tree's own values and their neighbours, and some others
            for (std::size_t i = 0; i < length; ++i) {
                if (inTree.empty() || between(0, 3) == 0) {
                    values.push_back(between(-5000, 5000));
                } else {
                    const std::int32_t value = inTree[between(0, inTree.size() - 1)];
                    const std::int32_t shift = between(-1, 1);
                    values.push_back((shift < 0 && value == kMin) || (shift > 0 && value == kMax)
                                         ? value
                                         : value + shift);
                }
            }
            break;
        }
        return values;
    }

private:
    std::mt19937 random_;
};

TEST_F(ListInsertTest, GivesTheTreeOfOneByOneInsertionForRandomTreesListsAndDeletions)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        clearTree();
        TNode* expected = nullptr;
        ListMaker maker(seed);
        for (int round = 0; round < 5; ++round) {
            const std::vector<std::int32_t> list = maker.make(valuesOf(expected));
            std::map<std::int32_t, const TNode*> nodesBefore;
            for (const TNode* node : nodesInOrder(root))
                nodesBefore[node->value] = node;

            insertAsList(root, list);
            insertOneByOne(expected, list);
            ASSERT_TRUE(sameShape(root, expected)) << "round " << round;
            for (const auto& [value, node] : nodesBefore)
                ASSERT_EQ(nodeOf(root, value), node) << "a node of the tree was replaced";

            // Deletions between lists: of present values and of absent ones.
            const std::vector<std::int32_t> present = valuesOf(expected);
            for (int i = maker.between(0, 6); i > 0 && !present.empty(); --i) {
                const std::int32_t value = maker.between(0, 4) == 0
                                               ? maker.between(-5000, 5000)
                                               : present[maker.between(0, present.size() - 1)];
                deleteValue(root, value);
                deleteValue(expected, value);
            }
        }
        releaseSubtree(expected);
    }
}

// Long lists take the radix sort, and into a large tree the walk that visits
// most of it.
TEST_F(ListInsertTest, GivesTheTreeOfOneByOneInsertionForLongLists)
{
    std::mt19937 random(17);
    const auto randomList = [&](std::size_t count, std::int32_t low, std::int32_t high) {
        std::uniform_int_distribution<std::int32_t> pick(low, high);
        std::vector<std::int32_t> values(count);
        for (std::int32_t& value : values)
            value = pick(random);
        return values;
    };
    const std::vector<std::vector<std::int32_t>> lists{
        randomList(100'000, kMin, kMax), randomList(100'000, -30'000, 30'000),
        randomList(50'000, kMin, kMax), randomList(300, kMin, kMax),
        randomList(70'000, -1'000'000, 1'000'000)};
    TNode* expected = nullptr;
    for (const std::vector<std::int32_t>& list : lists) {
        insertAsList(root, list);
        insertOneByOne(expected, list);
        ASSERT_TRUE(sameShape(root, expected));
    }
    releaseSubtree(expected);
}

// The sort spreads long lists over buckets by the top bits in which their
// values differ. Lists whose values crowd into a few buckets, or differ in
// the top bit only, must come out the same.
TEST_F(ListInsertTest, GivesTheTreeOfOneByOneInsertionForCrowdedLists)
{
    std::mt19937 random(23);
    std::uniform_int_distribution<std::int32_t> anywhere(kMin, kMax);
    std::uniform_int_distribution<std::int32_t> near(0, 50);
    std::bernoulli_distribution rare(0.05);
    std::vector<std::int32_t> mostlyNear(60'000);
    for (std::int32_t& value : mostlyNear)
        value = rare(random) ? anywhere(random) : near(random);
    std::vector<std::int32_t> minusOneAndZero(30'000);
    for (std::int32_t& value : minusOneAndZero)
        value = rare(random) ? -1 : 0;
    std::vector<std::int32_t> allOneValue(40'000, 7);
    allOneValue[20'000] = 8;
    std::vector<std::int32_t> bothEnds(20'000);
    for (std::size_t i = 0; i < bothEnds.size(); ++i)
        bothEnds[i] = i % 3 == 0 ? kMin + static_cast<std::int32_t>(i % 100)
                                 : kMax - static_cast<std::int32_t>(i % 1000);

    for (const std::vector<std::int32_t>* list :
         {&mostlyNear, &minusOneAndZero, &allOneValue, &bothEnds}) {
        TNode* expected = nullptr;
        insertAsList(root, *list);
        insertOneByOne(expected, *list);
        ASSERT_TRUE(sameShape(root, expected));
        releaseSubtree(expected);
        clearTree();
    }
}

// A chain as tall as the list is long; building it and walking down it again
// must use no stack per level.
TEST_F(ListInsertTest, BuildsAndExtendsChains)
{
    constexpr std::int32_t kCount = 1'000'000;
    std::vector<std::int32_t> ascending(kCount);
    for (std::int32_t i = 0; i < kCount; ++i)
        ascending[i] = 2 * i;
    insertAsList(root, ascending);
    EXPECT_EQ(measureTree(root), (TreeShape{kCount, kCount - 1}));

    // Every odd number in between, from the top down: each hangs one level
    // below the chain, as the left child of its upper even neighbour.
    std::vector<std::int32_t> odd(ascending.rbegin(), ascending.rend());
    for (std::int32_t& value : odd)
        ++value;
    insertAsList(root, odd);
    EXPECT_EQ(measureTree(root), (TreeShape{2 * kCount, kCount}));
    const std::vector<std::int32_t> values = valuesOf(root);
    EXPECT_EQ(values.size(), 2u * kCount);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    clearTree();

    std::vector<std::int32_t> descending(kCount);
    for (std::int32_t i = 0; i < kCount; ++i)
        descending[i] = -i;
    insertAsList(root, descending);
    EXPECT_EQ(measureTree(root), (TreeShape{kCount, kCount - 1}));
    EXPECT_EQ(root->value, 0);
}

TEST_F(ListInsertTest, RandomValuesIntoAChainAsOneByOne)
{
    std::vector<std::int32_t> chain(20'000);
    for (std::size_t i = 0; i < chain.size(); ++i)
        chain[i] = static_cast<std::int32_t>(i * 10);
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> pick(-100, 200'100);
    std::vector<std::int32_t> list(2000);
    for (std::int32_t& value : list)
        value = pick(random);

    TNode* expected = nullptr;
    SequenceInserter chainInserter(expected);
    for (std::int32_t value : chain)
        chainInserter.insert(value); // one step each, from the finger
    insertOneByOne(expected, list);
    insertAsList(root, chain);
    insertAsList(root, list);
    EXPECT_TRUE(sameShape(root, expected));
    releaseSubtree(expected);
}

// The allocator sees what one insertValue() after the other would ask for,
// and fails on the armed call.
std::vector<std::int32_t> requested;
std::size_t callsBeforeFailure = 0;
bool failWithBadAlloc = true;

TNode* recordingAllocator(std::int32_t value)
{
    requested.push_back(value);
    if (callsBeforeFailure-- == 0) {
        if (failWithBadAlloc)
            throw std::bad_alloc();
        throw std::runtime_error("no node");
    }
    return allocateNode(value);
}

TEST_F(ListInsertTest, AFailedAllocationKeepsTheTreeOfTheNumbersBeforeIt)
{
    const std::vector<std::int32_t> before{500, 200, 800, 100, 300};
    std::vector<std::int32_t> list;
    std::mt19937 random(3);
    std::uniform_int_distribution<std::int32_t> pick(0, 1000);
    for (int i = 0; i < 150; ++i)
        list.push_back(i % 10 == 0 ? before[i / 10 % before.size()] : pick(random));

    // The new values in list order: the calls the allocator must see.
    std::vector<std::int32_t> newValues;
    std::set<std::int32_t> seen(before.begin(), before.end());
    for (std::int32_t value : list)
        if (seen.insert(value).second)
            newValues.push_back(value);

    for (std::size_t failing = 0; failing < newValues.size(); ++failing) {
        SCOPED_TRACE(failing);
        failWithBadAlloc = failing % 5 != 4;
        clearTree();
        insertOneByOne(root, before);
        requested.clear();
        callsBeforeFailure = failing;
        bool failed = false;
        try {
            const ScopedNodeAllocator recording(&recordingAllocator);
            insertAsList(root, list);
        } catch (const std::bad_alloc&) {
            failed = failWithBadAlloc;
        } catch (const std::runtime_error&) {
            failed = !failWithBadAlloc;
        }
        ASSERT_TRUE(failed);
        EXPECT_EQ(requested,
                  std::vector<std::int32_t>(newValues.begin(), newValues.begin() + failing + 1));

        // The tree of `before` and the list up to the failing value.
        const auto failingAt = std::find(list.begin(), list.end(), newValues[failing]);
        TNode* expected = nullptr;
        insertOneByOne(expected, before);
        insertOneByOne(expected, std::span<const std::int32_t>(list.begin(), failingAt));
        EXPECT_TRUE(sameShape(root, expected));
        releaseSubtree(expected);

        // The same list again puts in the rest.
        insertAsList(root, list);
        expected = nullptr;
        insertOneByOne(expected, before);
        insertOneByOne(expected, list);
        EXPECT_TRUE(sameShape(root, expected));
        releaseSubtree(expected);
    }
}

// A long list takes room for a node per value before it knows how many of
// them are new, and lends that room to its sort; what the new values do not
// need goes back.
TEST_F(ListInsertTest, ALongListOfRepeatsKeepsRoomOnlyForItsNewNodes)
{
    std::vector<std::int32_t> repeats(200'000);
    for (std::size_t i = 0; i < repeats.size(); ++i)
        repeats[i] = static_cast<std::int32_t>(i * 7919 % 1000);
    insertAsList(root, std::span<const std::int32_t>(repeats).first(500));
    const std::size_t before = node_pool::capacity();
    insertAsList(root, repeats);
    EXPECT_EQ(node_pool::nodesInUse(), 1000u);
    EXPECT_LE(node_pool::capacity(), std::max<std::size_t>(before, 1000));
    TNode* expected = nullptr;
    insertOneByOne(expected, repeats);
    EXPECT_TRUE(sameShape(root, expected));
    releaseSubtree(expected);
}

// Nodes of every tree come from the same slabs; emptying the program's tree
// gives back only its own nodes when other trees hold some.
TEST_F(ListInsertTest, ClearingTheTreeKeepsOtherTrees)
{
    const std::vector<std::int32_t> list{40, 20, 60, 10, 30, 50, 70};
    std::vector<std::int32_t> longList(500);
    for (std::size_t i = 0; i < longList.size(); ++i)
        longList[i] = static_cast<std::int32_t>((i * 7919) % 1000);
    static const std::vector<std::int32_t> kSmall{2, 1, 3};
    const std::vector<void (*)(TNode*&)> buildOther{
        [](TNode*& other) { insertOneByOne(other, kSmall); },
        [](TNode*& other) { SequenceInserter(other).insert(2); },
        [](TNode*& other) { insertAsList(other, kSmall); },
    };
    for (std::size_t way = 0; way < buildOther.size(); ++way) {
        SCOPED_TRACE(way);
        TNode* other = nullptr;
        insertAsList(root, longList);
        buildOther[way](other);
        insertAsList(root, list);
        clearTree();
        EXPECT_EQ(root, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->value, 2);

        // And the other way round: a part of the program's tree let go
        // through its own link, then the tree emptied.
        insertAsList(root, list);
        releaseSubtree(root->left);
        insertAsList(root, list);
        EXPECT_EQ(shapeOf(root), "40(20(10, 30), 60(50, 70))");
        clearTree();
        EXPECT_EQ(other->value, 2);
        releaseSubtree(other);
    }
}

} // namespace
