// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "draw_log.h"
#include "tree_builder.h"

#include "support/recording_surface.h"
#include "support/tree_guards.h"
#include "tree/search_tree.h"
#include "view/tree_view.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kBoxWidth = 669;
constexpr int kBoxHeight = 297;

// A node that no pass can pick, to see that a pass leaves `selectedNode` alone.
TNode gSentinel{0, nullptr, nullptr};

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override { selectedNode = &gSentinel; }

    // One pass over the whole tree in the box as designed.
    DrawLog draw(const OwnedTree& tree, std::int32_t spread, std::int32_t clickX = 0,
                 std::int32_t clickY = 0)
    {
        RecordingSurface surface(kBoxWidth, kBoxHeight);
        TreeView(surface).zeigeBaum(tree.root(), 0, spread, kBoxWidth / 2, kBoxHeight / 2, clickX,
                                    clickY);
        EXPECT_EQ(surface.penColor(), kBlack) << "the pass must leave the pen black";
        return surface.ops();
    }

private:
    TreeStateGuard state_;
};

// The tree 4(3(2(1, -), -), 5) from the input "4 5 3 2 1".
OwnedTree fiveNodeTree()
{
    return OwnedTree{4, 5, 3, 2, 1};
}

DrawLog fiveNodeLogWithNodeThree(bool picked)
{
    DrawLog log{
        DrawOp::moveTo(334, 20),           DrawOp::lineTo(408, 50),
        DrawOp::ellipse(398, 40, 418, 60), DrawOp::textOut(401, 43, "5"),
        DrawOp::moveTo(334, 20),           DrawOp::lineTo(260, 50),
        DrawOp::ellipse(324, 10, 344, 30), DrawOp::textOut(327, 13, "4"),
        DrawOp::moveTo(260, 50),           DrawOp::lineTo(223, 80),
    };
    addNode(log, 260, 50, "3", picked);
    const DrawLog rest{
        DrawOp::moveTo(223, 80),
        DrawOp::lineTo(205, 110),
        DrawOp::ellipse(213, 70, 233, 90),
        DrawOp::textOut(216, 73, "2"),
        DrawOp::ellipse(195, 100, 215, 120),
        DrawOp::textOut(198, 103, "1"),
    };
    log.insert(log.end(), rest.begin(), rest.end());
    return log;
}

TEST_F(TreeViewTest, FiveNodeTreeDrawsLinesBeforeCirclesInDescendingOrder)
{
    const OwnedTree tree = fiveNodeTree();
    EXPECT_EQ(draw(tree, 0), fiveNodeLogWithNodeThree(false));
    EXPECT_EQ(selectedNode, &gSentinel) << "the point (0, 0) picks nothing";
}

TEST_F(TreeViewTest, SpreadWidensEveryLevel)
{
    const OwnedTree tree = fiveNodeTree();
    DrawLog expected;
    addLine(expected, 334, 20, 418, 50);
    addNode(expected, 418, 50, "5");
    addLine(expected, 334, 20, 250, 50);
    addNode(expected, 334, 20, "4");
    addLine(expected, 250, 50, 203, 80);
    addNode(expected, 250, 50, "3");
    addLine(expected, 203, 80, 175, 110);
    addNode(expected, 203, 80, "2");
    addNode(expected, 175, 110, "1");
    EXPECT_EQ(draw(tree, 10), expected);
}

TEST_F(TreeViewTest, FullThreeLevelTree)
{
    const OwnedTree tree{50, 30, 70, 20, 40, 60, 80};
    DrawLog expected;
    addLine(expected, 334, 20, 413, 50);
    addLine(expected, 413, 50, 455, 80);
    addNode(expected, 455, 80, "80");
    addLine(expected, 413, 50, 371, 80);
    addNode(expected, 413, 50, "70");
    addNode(expected, 371, 80, "60");
    addLine(expected, 334, 20, 255, 50);
    addNode(expected, 334, 20, "50");
    addLine(expected, 255, 50, 297, 80);
    addNode(expected, 297, 80, "40");
    addLine(expected, 255, 50, 213, 80);
    addNode(expected, 255, 50, "30");
    addNode(expected, 213, 80, "20");
    EXPECT_EQ(draw(tree, 5), expected);
}

TEST_F(TreeViewTest, ClickOnNodeOutlinesItInBlueAndSelectsIt)
{
    const OwnedTree tree = fiveNodeTree();
    EXPECT_EQ(draw(tree, 0, 262, 47), fiveNodeLogWithNodeThree(true));
    EXPECT_EQ(selectedNode, tree.node(3));
}

struct PickCase {
    std::int32_t clickX;
    std::int32_t clickY;
    std::int32_t pickedValue; // 0: nothing picked
};

void PrintTo(const PickCase& pick, std::ostream* out)
{
    *out << "(" << pick.clickX << ", " << pick.clickY << ") picks " << pick.pickedValue;
}

class PickBoundsTest : public TreeViewTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickBoundsTest, HitSquareIsInclusiveOnAllFourSides)
{
    const PickCase& pick = GetParam();
    const OwnedTree tree = fiveNodeTree();
    const DrawLog log = draw(tree, 0, pick.clickX, pick.clickY);
    int blueOutlines = 0;
    for (const DrawOp& op : log) {
        blueOutlines += op == DrawOp::setPenColor(kBlue) ? 1 : 0;
    }
    if (pick.pickedValue == 0) {
        EXPECT_EQ(selectedNode, &gSentinel);
        EXPECT_EQ(blueOutlines, 0);
    } else {
        EXPECT_EQ(selectedNode, tree.node(pick.pickedValue));
        EXPECT_EQ(blueOutlines, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(FiveNodeTree, PickBoundsTest,
                         ::testing::Values(PickCase{262, 47, 3}, PickCase{250, 40, 3},
                                           PickCase{270, 60, 3}, PickCase{271, 50, 0},
                                           PickCase{260, 61, 0}, PickCase{324, 10, 4},
                                           PickCase{344, 30, 4}, PickCase{323, 20, 0},
                                           PickCase{334, 31, 0}, PickCase{334, 9, 0},
                                           PickCase{205, 120, 1}, PickCase{0, 0, 0}));

TEST_F(TreeViewTest, EmptyTreeDrawsNothingAndKeepsSelection)
{
    const OwnedTree tree;
    EXPECT_TRUE(draw(tree, 0, 334, 20).empty());
    EXPECT_EQ(selectedNode, &gSentinel);
}

TEST_F(TreeViewTest, OneNodeIsOneCircleAtTheTopCentre)
{
    const OwnedTree tree{7};
    EXPECT_EQ(draw(tree, 0),
              (DrawLog{DrawOp::ellipse(324, 10, 344, 30), DrawOp::textOut(327, 13, "7")}));
}

TEST_F(TreeViewTest, SharedPointPicksBothAndSelectsTheSmallerValue)
{
    const OwnedTree tree{50, 30, 70};
    DrawLog expected;
    addLine(expected, 334, 20, 338, 50);
    addNode(expected, 338, 50, "70", true);
    addLine(expected, 334, 20, 330, 50);
    addNode(expected, 334, 20, "50");
    addNode(expected, 330, 50, "30", true);
    EXPECT_EQ(draw(tree, -70, 334, 50), expected);
    EXPECT_EQ(selectedNode, tree.node(30));
}

// One view, pass after pass: each hands back its own pick, while
// `selectedNode` keeps the last one any pass stored.
TEST_F(TreeViewTest, DrawTreeHandsBackWhatThatPassPicked)
{
    const OwnedTree tree{50, 30, 70};
    RecordingSurface surface(kBoxWidth, kBoxHeight);
    TreeView view(surface);
    struct Pass {
        std::int32_t spread;
        std::int32_t clickX;
        std::int32_t clickY;
        std::int32_t picked;   // 0: nothing
        std::int32_t selected; // what selectedNode names after the pass; 0: the sentinel
    };
    const Pass passes[] = {
        {0, 0, 0, 0, 0},      {0, 408, 50, 70, 70},
        {0, 0, 0, 0, 70},     {-70, 334, 50, 30, 30}, // both 70 and 30 are picked; 30 is drawn last
        {0, 600, 200, 0, 30},
    };
    for (const Pass& pass : passes) {
        SCOPED_TRACE(testing::Message() << "spread " << pass.spread << " at (" << pass.clickX
                                        << ", " << pass.clickY << ")");
        TNode* const picked = view.drawTree(tree.root(), pass.spread, pass.clickX, pass.clickY);
        EXPECT_EQ(picked, pass.picked ? tree.node(pass.picked) : nullptr);
        EXPECT_EQ(selectedNode, pass.selected ? tree.node(pass.selected) : &gSentinel);
    }
}

TEST_F(TreeViewTest, NegativeSpreadBeyondTheOffsetSwapsSides)
{
    const OwnedTree tree = fiveNodeTree();
    DrawLog expected;
    addLine(expected, 334, 20, 308, 50);
    addNode(expected, 308, 50, "5");
    addLine(expected, 334, 20, 360, 50);
    addNode(expected, 334, 20, "4");
    addLine(expected, 360, 50, 423, 80);
    addNode(expected, 360, 50, "3");
    addLine(expected, 423, 80, 505, 110);
    addNode(expected, 423, 80, "2");
    addNode(expected, 505, 110, "1");
    EXPECT_EQ(draw(tree, -100), expected);
}

TEST_F(TreeViewTest, AscendingChainRunsDownToTheRightAndStopsBelowTheBox)
{
    std::vector<std::int32_t> values;
    for (std::int32_t v = 1; v <= 12; ++v) {
        values.push_back(v);
    }
    const OwnedTree tree(values);
    // Depth 9 (y = 290) is cut by the bottom edge; depth 10 on lies below it.
    const std::vector<std::int32_t> xs{334, 408, 445, 463, 472, 476, 478, 479, 479, 479};
    DrawLog expected;
    for (std::size_t depth = 0; depth < xs.size(); ++depth) {
        const auto y = static_cast<std::int32_t>(20 + 30 * depth);
        addLine(expected, xs[depth], y, depth + 1 < xs.size() ? xs[depth + 1] : 479, y + 30);
    }
    for (std::size_t depth = xs.size(); depth-- > 0;) {
        const auto y = static_cast<std::int32_t>(20 + 30 * depth);
        addNode(expected, xs[depth], y, std::to_string(depth + 1));
    }
    EXPECT_EQ(draw(tree, 0), expected);
}

TEST_F(TreeViewTest, NegativeValuesAreWrittenInFull)
{
    const OwnedTree tree{0, -5, INT32_MIN};
    DrawLog expected;
    addLine(expected, 334, 20, 260, 50);
    addNode(expected, 334, 20, "0");
    addLine(expected, 260, 50, 223, 80);
    addNode(expected, 260, 50, "-5");
    addNode(expected, 223, 80, "-2147483648");
    EXPECT_EQ(draw(tree, 0), expected);
}

struct BoxSize {
    int width;
    int height;
    std::int32_t topX;
};

void PrintTo(const BoxSize& box, std::ostream* out)
{
    *out << box.width << "x" << box.height;
}

class TopCallTest : public TreeViewTest, public ::testing::WithParamInterface<BoxSize> {};

TEST_P(TopCallTest, TopNodeStandsAtHalfTheWidthAndSpanIsHalfTheHeight)
{
    const BoxSize& box = GetParam();
    const OwnedTree tree{10, 20};
    RecordingSurface surface(box.width, box.height);
    TreeView(surface).drawTree(tree.root(), 0, 0, 0);
    // span = height / 2, halved again by the top node.
    const std::int32_t childX = box.topX + box.height / 2 / 2;
    DrawLog expected;
    addLine(expected, box.topX, 20, childX, 50);
    addNode(expected, childX, 50, "20");
    addNode(expected, box.topX, 20, "10");
    EXPECT_EQ(surface.ops(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sizes, TopCallTest,
                         ::testing::Values(BoxSize{669, 297, 334}, BoxSize{668, 297, 334},
                                           BoxSize{670, 300, 335}, BoxSize{1, 61, 0},
                                           BoxSize{100, 41, 50}));

// A pass with an extreme spread wraps its positions like 32-bit arithmetic
// and hands those coordinates on unchanged.
TEST_F(TreeViewTest, ExtremeSpreadWrapsPositionsAroundTheInt32Range)
{
    const OwnedTree tree{0, 1, 2};
    // Each right child stands span + INT32_MAX to the right, taken modulo 2^32.
    const auto wrap = [](std::int64_t v) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    };
    const std::int32_t x1 = wrap(334LL + 74 + INT32_MAX);
    const std::int32_t x2 = wrap(std::int64_t{x1} + 37 + INT32_MAX);
    DrawLog expected;
    addLine(expected, 334, 20, x1, 50);
    addLine(expected, x1, 50, x2, 80);
    expected.push_back(DrawOp::ellipse(wrap(x2 - 10LL), 70, wrap(x2 + 10LL), 90));
    expected.push_back(DrawOp::textOut(wrap(x2 - 7LL), 73, "2"));
    expected.push_back(DrawOp::ellipse(wrap(x1 - 10LL), 40, wrap(x1 + 10LL), 60));
    expected.push_back(DrawOp::textOut(wrap(x1 - 7LL), 43, "1"));
    addNode(expected, 334, 20, "0");
    EXPECT_EQ(x1, -2147483241);
    EXPECT_EQ(draw(tree, INT32_MAX), expected);
}

TEST_F(TreeViewTest, PickPointBelowTheSurfacePicksNothing)
{
    std::vector<std::int32_t> values;
    for (std::int32_t v = 1; v <= 20; ++v) {
        values.push_back(v);
    }
    const OwnedTree tree(values);
    // Node 12 stands at (479, 350), below the 297-pixel box.
    draw(tree, 0, 479, 350);
    EXPECT_EQ(selectedNode, &gSentinel);
}

} // namespace
