// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree_fixture.h"

#include <limits>
#include <map>
#include <new>

namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

const std::vector<std::int32_t> kFiveNodes{4, 5, 3, 2, 1};
const std::vector<std::int32_t> kSixNodes{50, 30, 70, 60, 80, 65};

using SearchTreeTest = TreeFixture;

void insertSequence(const std::vector<std::int32_t>& values)
{
    for (std::int32_t value : values)
        root = insertValue(root, value);
}

struct ShapeCase {
    std::vector<std::int32_t> inserted;
    std::string shape;
};

TEST_F(SearchTreeTest, InsertionOrderAloneDecidesTheShape)
{
    const ShapeCase cases[] = {
        {kFiveNodes, "4(3(2(1, -), -), 5)"},
        {kSixNodes, "50(30, 70(60(-, 65), 80))"},
        {{4, 4, 4}, "4"},
        {{1, 2, 3, 4, 5}, "1(-, 2(-, 3(-, 4(-, 5))))"},
        {{5, 4, 3, 2, 1}, "5(4(3(2(1, -), -), -), -)"},
        {{0, -5, 7, kMin, kMax}, "0(-5(-2147483648, -), 7(-, 2147483647))"},
        {{}, "-"},
    };
    for (const ShapeCase& c : cases) {
        clearTree();
        insertSequence(c.inserted);
        EXPECT_EQ(shapeOf(root), c.shape);
    }
}

TEST_F(SearchTreeTest, InsertReturnsTheLinksNodeAndNewValuesBecomeLeaves)
{
    TNode* top = insertValue(root, 4);
    EXPECT_EQ(top, root);
    EXPECT_EQ(top->left, nullptr);
    EXPECT_EQ(top->right, nullptr);

    const TNode* three = nodeOf(insertValue(root, 3), 3);
    EXPECT_EQ(insertValue(root, 5), top) << "the top node never moves on insertion";
    EXPECT_EQ(insertValue(root, 3), top);
    EXPECT_EQ(nodeOf(root, 3), three) << "a duplicate must not replace the node";

    TNode* subtree = root->left;
    EXPECT_EQ(insertValue(root->left, 2), subtree) << "insertion into a subtree link";
    EXPECT_EQ(shapeOf(root), "4(3(2, -), 5)");
}

TEST_F(SearchTreeTest, FindAnswersBySignedOrder)
{
    EXPECT_FALSE(findValue(root, 0)) << "empty tree";
    insertSequence(kFiveNodes);
    insertSequence({kMin, kMax});
    const std::pair<std::int32_t, bool> cases[] = {
        {4, true},    {1, true},    {5, true},         {0, false},        {6, false},
        {kMin, true}, {kMax, true}, {kMin + 1, false}, {kMax - 1, false}, {-4, false},
    };
    for (auto [value, present] : cases)
        EXPECT_EQ(findValue(root, value), present) << value;
}

struct DeleteCase {
    std::vector<std::int32_t> inserted;
    std::int32_t deleted;
    std::string after;
    bool notice;
};

TEST_F(SearchTreeTest, DeletionKeepsEveryRemainingNodeAndMovesTheSuccessorNode)
{
    const DeleteCase cases[] = {
        {kFiveNodes, 1, "4(3(2, -), 5)", false},
        {kFiveNodes, 3, "4(2(1, -), 5)", false},
        {kFiveNodes, 5, "4(3(2(1, -), -), -)", false},
        {kFiveNodes, 4, "5(3(2(1, -), -), -)", true},
        {kFiveNodes, 9, "4(3(2(1, -), -), 5)", false},
        {{2, 5}, 2, "5", false},
        {kSixNodes, 50, "60(30, 70(65, 80))", true},
        {kSixNodes, 70, "50(30, 80(60(-, 65), -))", true},
        {{7}, 7, "-", false},
        {{}, 7, "-", false},
    };
    for (const DeleteCase& c : cases) {
        clearTree();
        notices.clear();
        insertSequence(c.inserted);
        SCOPED_TRACE("delete " + std::to_string(c.deleted) + " from " + shapeOf(root));
        std::map<std::int32_t, const TNode*> before;
        for (const TNode* node : nodesInOrder(root))
            before[node->value] = node;

        deleteValue(root, c.deleted);

        EXPECT_EQ(shapeOf(root), c.after);
        for (const TNode* node : nodesInOrder(root))
            EXPECT_EQ(node, before.at(node->value)) << "value " << node->value << " changed node";
        EXPECT_EQ(notices,
                  c.notice ? std::vector<std::string>{"asfASF"} : std::vector<std::string>{});
    }
}

TEST_F(SearchTreeTest, DeletingInsideASubtreeLinkReplacesOnlyThatLink)
{
    insertSequence(kSixNodes);
    TNode* top = root;
    deleteValue(root->right, 70);
    EXPECT_EQ(root, top);
    EXPECT_EQ(shapeOf(root), "50(30, 80(60(-, 65), -))");
}

TEST_F(SearchTreeTest, WhileTheNoticeIsShownTheSuccessorIsDetachedButNotYetInPlace)
{
    insertSequence(kSixNodes);
    const TNode* fifty = root;
    const TNode* sixty = nodeOf(root, 60);
    int calls = 0;
    setNoticeHook([&](std::string_view message) {
        ++calls;
        EXPECT_EQ(message, "asfASF");
        EXPECT_EQ(root, fifty) << "the deleted node still holds its place";
        EXPECT_EQ(shapeOf(root), "50(30, 70(65, 80))") << "60 is unlinked, 65 took its link";
        EXPECT_EQ(sixty->left, nullptr);
    });
    deleteValue(root, 50);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(root, sixty);
    EXPECT_EQ(shapeOf(root), "60(30, 70(65, 80))");
}

TEST_F(SearchTreeTest, AFailingNoticeStillCompletesTheDeletion)
{
    insertSequence(kSixNodes);
    const TNode* sixty = nodeOf(root, 60);
    selectedNode = root;
    setNoticeHook([](std::string_view) { throw std::bad_alloc(); });
    EXPECT_THROW(deleteValue(root, 50), std::bad_alloc);
    EXPECT_EQ(root, sixty);
    EXPECT_EQ(shapeOf(root), "60(30, 70(65, 80))") << "no value may be lost";
    EXPECT_EQ(selectedNode, nullptr) << "the pick on the freed node";
}

TNode* failingAllocator(std::int32_t)
{
    throw std::bad_alloc();
}

TEST_F(SearchTreeTest, AFailedAllocationLeavesTheTreeAsItWas)
{
    insertSequence(kFiveNodes);
    const std::vector<const TNode*> before = nodesInOrder(root);
    {
        const ScopedNodeAllocator failing(&failingAllocator);
        EXPECT_THROW(insertValue(root, 0), std::bad_alloc);
        EXPECT_THROW(insertValue(root->right, 6), std::bad_alloc);
        EXPECT_NO_THROW(insertValue(root, 3)) << "a duplicate allocates nothing";
    }

    EXPECT_EQ(shapeOf(root), "4(3(2(1, -), -), 5)");
    EXPECT_EQ(nodesInOrder(root), before);
    root = insertValue(root, 0);
    EXPECT_EQ(shapeOf(root), "4(3(2(1(0, -), -), -), 5)") << "the next insertion works";
}

TEST_F(SearchTreeTest, ClearEmptiesTheTreeAndTheNextInsertionStartsANewOne)
{
    clearTree();
    EXPECT_EQ(root, nullptr) << "clearing an empty tree";
    insertSequence(kSixNodes);
    clearTree();
    EXPECT_EQ(root, nullptr);
    root = insertValue(root, 9);
    EXPECT_EQ(shapeOf(root), "9");
}

struct PickCase {
    std::int32_t picked;
    std::int32_t deleted;
    bool pickStays;
};

TEST_F(SearchTreeTest, DeletionEmptiesThePickOnlyWhenItFreesThePickedNode)
{
    // kSixNodes: 50(30, 70(60(-, 65), 80))
    const PickCase cases[] = {
        {65, 65, false}, // a leaf
        {60, 60, false}, // a node with one child
        {50, 50, false}, // a node with two children, the successor 60 takes its place
        {70, 70, false}, // a node with two children whose successor is its right child
        {60, 50, true},  // the successor moves into the deleted node's place
        {80, 70, true},  // the same with the deleted node's right child as successor
        {30, 70, true},  // another node
        {65, 60, true},  // the child that takes the deleted node's link
        {50, 99, true},  // a value that is not in the tree
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE("pick " + std::to_string(c.picked) + ", delete " + std::to_string(c.deleted));
        clearTree();
        insertSequence(kSixNodes);
        TNode* picked = nodeOf(root, c.picked);
        selectedNode = picked;

        deleteValue(root, c.deleted);

        EXPECT_EQ(selectedNode, c.pickStays ? picked : nullptr);
        if (c.pickStays) {
            EXPECT_EQ(nodeOf(root, c.picked), picked) << "the picked node is still in the tree";
        }
    }
}

TEST_F(SearchTreeTest, ClearingEmptiesAPickOnAnyOfItsNodes)
{
    for (std::int32_t value : kSixNodes) {
        SCOPED_TRACE(value);
        insertSequence(kSixNodes);
        selectedNode = nodeOf(root, value);
        clearTree();
        EXPECT_EQ(selectedNode, nullptr);
    }
}

TEST_F(SearchTreeTest, ReleasingASubtreeKeepsAPickOutsideIt)
{
    insertSequence(kSixNodes);
    TNode* thirty = nodeOf(root, 30);
    selectedNode = thirty;
    releaseSubtree(root->right);
    EXPECT_EQ(selectedNode, thirty);
    EXPECT_EQ(shapeOf(root), "50(30, -)");

    TNode* other = nullptr;
    other = insertValue(other, 1);
    releaseSubtree(other);
    EXPECT_EQ(selectedNode, thirty) << "a tree of its own";

    selectedNode = root;
    releaseSubtree(root->left);
    EXPECT_EQ(selectedNode, root);
}

} // namespace
