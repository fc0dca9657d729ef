// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree_fixture.h"

#include "tree/sequence_insert.h"
#include "tree/traversal_listing.h"

// Sorted input makes a chain as tall as it has nodes. Every operation must
// work on a chain of a million nodes with the default stack of the thread.

namespace {

constexpr std::int32_t kCount = 1'000'000;

class DeepTreeTest : public TreeFixture {
protected:
    static std::string listingOf(void (*list)(const TNode*, TextHolder&))
    {
        PlainTextHolder holder;
        list(root, holder);
        return holder.text();
    }

    static std::string ascendingText(std::int32_t from, std::int32_t to)
    {
        std::string text;
        for (std::int32_t value = from; value <= to; ++value)
            text += " " + std::to_string(value);
        return text;
    }
};

TEST_F(DeepTreeTest, AscendingChain)
{
    SequenceInserter inserter(root);
    for (std::int32_t value = 0; value < kCount; ++value)
        inserter.insert(value);

    EXPECT_TRUE(findValue(root, kCount - 1));
    EXPECT_FALSE(findValue(root, kCount));
    root = insertValue(root, kCount); // one step below the deepest node
    EXPECT_TRUE(findValue(root, kCount));

    const std::string ascending = ascendingText(0, kCount);
    EXPECT_EQ(listingOf(listInorder), ascending);
    EXPECT_EQ(listingOf(listPreorder), ascending);
    const std::string postorder = listingOf(listPostorder);
    EXPECT_EQ(postorder.substr(0, 16), " 1000000 999999 ");
    EXPECT_EQ(postorder.substr(postorder.size() - 4), " 1 0");

    deleteValue(root, kCount); // the deepest leaf
    deleteValue(root, 0);      // the top node, with only a right child
    deleteValue(root, kCount / 2);
    EXPECT_EQ(root->value, 1);
    EXPECT_FALSE(findValue(root, kCount / 2));
    EXPECT_TRUE(findValue(root, kCount / 2 + 1));
    EXPECT_TRUE(notices.empty());

    clearTree();
    EXPECT_EQ(root, nullptr);
}

TEST_F(DeepTreeTest, DescendingChainUnderATwoChildNode)
{
    // 0 with -1 on its left and a chain kCount, kCount-1, ..., 1 down the left
    // links of its right subtree: the successor of 0 lies a million levels down.
    root = insertValue(root, 0);
    root = insertValue(root, -1);
    SequenceInserter inserter(root);
    for (std::int32_t value = kCount; value >= 1; --value)
        inserter.insert(value);

    EXPECT_TRUE(findValue(root, 1));
    EXPECT_EQ(listingOf(listInorder), ascendingText(-1, kCount));
    const std::string preorder = listingOf(listPreorder);
    EXPECT_EQ(preorder.substr(0, 24), " 0 -1 1000000 999999 999");
    const std::string postorder = listingOf(listPostorder);
    EXPECT_EQ(postorder.substr(0, 9), " -1 1 2 3");
    EXPECT_EQ(postorder.substr(postorder.size() - 10), " 1000000 0");

    const TNode* one = nodeOf(root, 1);
    deleteValue(root, 0);
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(root, one) << "the successor node moved up a million levels";
    EXPECT_EQ(root->left->value, -1);
    EXPECT_EQ(root->right->value, kCount);

    root = insertValue(root, 0);
    deleteValue(root, kCount);
    EXPECT_EQ(root->right->value, kCount - 1);

    clearTree();
    EXPECT_EQ(root, nullptr);
}

} // namespace
