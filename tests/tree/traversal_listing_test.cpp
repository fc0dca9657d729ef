// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree_fixture.h"

#include "tree/traversal_listing.h"

#include <limits>

namespace {

using TraversalListingTest = TreeFixture;

struct ListingCase {
    std::vector<std::int32_t> inserted;
    const char* inorder;
    const char* preorder;
    const char* postorder;
};

std::string listed(void (*list)(const TNode*, TextHolder&), std::string before = {})
{
    PlainTextHolder holder(std::move(before));
    list(root, holder);
    return holder.text();
}

TEST_F(TraversalListingTest, EachOrderWritesABlankBeforeEveryValue)
{
    const ListingCase cases[] = {
        {{4, 5, 3, 2, 1}, " 1 2 3 4 5", " 4 3 2 1 5", " 1 2 3 5 4"},
        {{50, 30, 70, 60, 80, 65},
         " 30 50 60 65 70 80",
         " 50 30 70 60 65 80",
         " 30 65 60 80 70 50"},
        {{1, 2, 3}, " 1 2 3", " 1 2 3", " 3 2 1"},
        {{0, -5, 7}, " -5 0 7", " 0 -5 7", " -5 7 0"},
        {{7}, " 7", " 7", " 7"},
        {{}, "", "", ""},
        {{0, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()},
         " -2147483648 0 2147483647",
         " 0 -2147483648 2147483647",
         " -2147483648 2147483647 0"},
    };
    for (const ListingCase& c : cases) {
        clearTree();
        for (std::int32_t value : c.inserted)
            root = insertValue(root, value);
        SCOPED_TRACE(shapeOf(root));
        EXPECT_EQ(listed(listInorder), c.inorder);
        EXPECT_EQ(listed(listPreorder), c.preorder);
        EXPECT_EQ(listed(listPostorder), c.postorder);
    }
}

TEST_F(TraversalListingTest, TextAlreadyInTheHolderStaysInFront)
{
    EXPECT_EQ(listed(listInorder, "kept"), "kept") << "an empty tree writes nothing";
    insertAll({2, 1, 3});
    EXPECT_EQ(listed(listInorder, "kept"), "kept 1 2 3");
    EXPECT_EQ(listed(listPostorder, " 1 2 3"), " 1 2 3 1 3 2");

    PlainTextHolder holder;
    listPreorder(root, holder);
    listPreorder(root, holder);
    EXPECT_EQ(holder.text(), " 2 1 3 2 1 3");
}

TEST_F(TraversalListingTest, PreorderShowsTheSuccessorInTheDeletedNodesPlace)
{
    insertAll({4, 5, 3, 2, 1});
    deleteValue(root, 4);
    EXPECT_EQ(listed(listPreorder), " 5 3 2 1");
    EXPECT_EQ(listed(listInorder), " 1 2 3 5");
}

// Counts reads and writes, so that a listing cannot rewrite the field per node.
class CountingHolder : public TextHolder {
public:
    std::string text() const override
    {
        ++reads;
        return text_;
    }
    void setText(std::string text) override
    {
        ++writes;
        text_ = std::move(text);
    }
    mutable int reads = 0;
    int writes = 0;

private:
    std::string text_;
};

TEST_F(TraversalListingTest, TheHolderIsReadOnceAndWrittenOnce)
{
    for (std::int32_t value = 0; value < 100; ++value)
        root = insertValue(root, value * 37 % 101);
    for (auto list : {listInorder, listPreorder, listPostorder}) {
        CountingHolder holder;
        list(root, holder);
        EXPECT_EQ(holder.reads, 1);
        EXPECT_EQ(holder.writes, 1);
    }
}

} // namespace
