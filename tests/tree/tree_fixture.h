#pragma once

#include "tree/search_tree.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// The tree in the compact form v(L, R): a dash for an empty link, a leaf as
// its value alone. Recursive, so only for small trees.
std::string shapeOf(const TNode* node);

// The nodes of the tree in ascending order of value, found without recursion.
std::vector<const TNode*> nodesInOrder(const TNode* node);

// The node holding `value`, or nullptr.
const TNode* nodeOf(const TNode* link, std::int32_t value);

// Starts every test with an empty tree and a notice hook that records each
// notice; leaves the tree empty and the previous hook in place afterwards.
class TreeFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void insertAll(std::initializer_list<std::int32_t> values);

    std::vector<std::string> notices;

private:
    NoticeHook previousHook_;
};
