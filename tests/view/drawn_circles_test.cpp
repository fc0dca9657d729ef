// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// What a pass records of the circles it draws: the values, places, links and
// picks that the screen reader's view of the picture is built from.

#include "tree_builder.h"

#include "support/recording_surface.h"
#include "support/tree_guards.h"
#include "tree/search_tree.h"
#include "view/tree_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <new>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kBoxWidth = 669;
constexpr int kBoxHeight = 297;

constexpr ChildSide kTop = ChildSide::None;
constexpr ChildSide kLeft = ChildSide::Left;
constexpr ChildSide kRight = ChildSide::Right;

// One expected circle, in the order of the record's fields.
DrawnCircle circle(std::int32_t value, std::int32_t x, std::int32_t y, std::int32_t parent,
                   std::int32_t parentValue, ChildSide side, bool hasLeft, bool hasRight,
                   bool picked = false)
{
    DrawnCircle drawn;
    drawn.value = value;
    drawn.x = x;
    drawn.y = y;
    drawn.level = (y - 20) / 30;
    drawn.parent = parent;
    drawn.parentValue = parentValue;
    drawn.side = side;
    drawn.hasLeft = hasLeft;
    drawn.hasRight = hasRight;
    drawn.picked = picked;
    return drawn;
}

struct RecordCase {
    const char* name;
    std::vector<std::int32_t> values;
    std::int32_t spread;
    std::int32_t clickX;
    std::int32_t clickY;
    DrawnCircles expected;
};

void PrintTo(const RecordCase& record, std::ostream* out)
{
    *out << record.name;
}

class DrawnCirclesTest : public ::testing::TestWithParam<RecordCase> {
private:
    TreeStateGuard state_;
};

TEST_P(DrawnCirclesTest, PassRecordsTheCirclesOnTheSurfaceInPreorder)
{
    const RecordCase& record = GetParam();
    const OwnedTree tree(record.values);
    RecordingSurface surface(kBoxWidth, kBoxHeight);
    DrawnCircles circles;
    TreeView(surface, &circles).drawTree(tree.root(), record.spread, record.clickX, record.clickY);
    ASSERT_EQ(circles.size(), record.expected.size());
    for (std::size_t i = 0; i < circles.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "circle " << i << " (" << circles[i].value << ")");
        const DrawnCircle& got = circles[i];
        const DrawnCircle& want = record.expected[i];
        EXPECT_EQ(got.value, want.value);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.level, want.level);
        EXPECT_EQ(got.parent, want.parent);
        EXPECT_EQ(got.parentValue, want.parentValue);
        EXPECT_EQ(got.side, want.side);
        EXPECT_EQ(got.hasLeft, want.hasLeft);
        EXPECT_EQ(got.hasRight, want.hasRight);
        EXPECT_EQ(got.picked, want.picked);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pictures, DrawnCirclesTest, testing::Values(
    RecordCase{"five nodes, picking 3", {4, 5, 3, 2, 1}, 0, 262, 47, {
        circle(4, 334, 20, -1, 0, kTop, true, true),
        circle(3, 260, 50, 0, 4, kLeft, true, false, true),
        circle(2, 223, 80, 1, 3, kLeft, true, false),
        circle(1, 205, 110, 2, 2, kLeft, false, false),
        circle(5, 408, 50, 0, 4, kRight, false, false)}},
    RecordCase{"full tree with spread 5", {50, 30, 70, 20, 40, 60, 80}, 5, 0, 0, {
        circle(50, 334, 20, -1, 0, kTop, true, true),
        circle(30, 255, 50, 0, 50, kLeft, true, true),
        circle(20, 213, 80, 1, 30, kLeft, false, false),
        circle(40, 297, 80, 1, 30, kRight, false, false),
        circle(70, 413, 50, 0, 50, kRight, true, true),
        circle(60, 371, 80, 4, 70, kLeft, false, false),
        circle(80, 455, 80, 4, 70, kRight, false, false)}},
    // Both circles of a shared point are picked and each is recorded.
    RecordCase{"shared point", {50, 30, 70}, -70, 334, 50, {
        circle(50, 334, 20, -1, 0, kTop, true, true),
        circle(30, 330, 50, 0, 50, kLeft, false, false, true),
        circle(70, 338, 50, 0, 50, kRight, false, false, true)}},
    // Depth 9 (y 290) is cut by the bottom edge but still seen; depth 10 is
    // below the box.
    RecordCase{"chain below the box", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 0, 0, 0, {
        circle(1, 334, 20, -1, 0, kTop, false, true),
        circle(2, 408, 50, 0, 1, kRight, false, true),
        circle(3, 445, 80, 1, 2, kRight, false, true),
        circle(4, 463, 110, 2, 3, kRight, false, true),
        circle(5, 472, 140, 3, 4, kRight, false, true),
        circle(6, 476, 170, 4, 5, kRight, false, true),
        circle(7, 478, 200, 5, 6, kRight, false, true),
        circle(8, 479, 230, 6, 7, kRight, false, true),
        circle(9, 479, 260, 7, 8, kRight, false, true),
        circle(10, 479, 290, 8, 9, kRight, false, true)}},
    // 30 at -40 and 70 at 708 lie beside the box; 60 comes back into it and
    // names the parent whose circle is not there.
    RecordCase{"wide spread", {50, 30, 70, 60, 20}, 300, 0, 0, {
        circle(50, 334, 20, -1, 0, kTop, true, true),
        circle(60, 371, 80, -1, 70, kLeft, false, false)}},
    // 30 at -9 still shows its right column; one more and it is gone.
    RecordCase{"left edge, last column in", {50, 30}, 269, 0, 0, {
        circle(50, 334, 20, -1, 0, kTop, true, false),
        circle(30, -9, 50, 0, 50, kLeft, false, false)}},
    RecordCase{"left edge, out", {50, 30}, 270, 0, 0, {
        circle(50, 334, 20, -1, 0, kTop, true, false)}},
    // The right edge: 70 at 678 reaches column 668, the last of the box.
    RecordCase{"right edge, last column in", {50, 70}, 270, 0, 0, {
        circle(50, 334, 20, -1, 0, kTop, false, true),
        circle(70, 678, 50, 0, 50, kRight, false, false)}},
    RecordCase{"right edge, out", {50, 70}, 271, 0, 0, {
        circle(50, 334, 20, -1, 0, kTop, false, true)}},
    RecordCase{"empty tree", {}, 0, 0, 0, {}}));
// clang-format on

TEST(DrawnCircles, PassOverAnOldPictureAppendsItsOwnCircles)
{
    TreeStateGuard state;
    const OwnedTree first{4, 3};
    const OwnedTree second{8, 9};
    RecordingSurface surface(kBoxWidth, kBoxHeight);
    DrawnCircles circles;
    TreeView view(surface, &circles);
    view.drawTree(first.root(), 0, 0, 0);
    view.drawTree(second.root(), 0, 0, 0);
    const DrawnCircles expected{
        circle(4, 334, 20, -1, 0, kTop, true, false),
        circle(3, 260, 50, 0, 4, kLeft, false, false),
        circle(8, 334, 20, -1, 0, kTop, false, true),
        circle(9, 408, 50, 2, 8, kRight, false, false),
    };
    EXPECT_EQ(circles, expected);
}

TEST(DrawnCircles, RecordKeepsNoNodes)
{
    // The record stays readable after the tree is freed, as the picture does.
    TreeStateGuard state;
    RecordingSurface surface(kBoxWidth, kBoxHeight);
    DrawnCircles circles;
    {
        const OwnedTree tree{7, -5};
        TreeView(surface, &circles).drawTree(tree.root(), 0, 0, 0);
    }
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[1].value, -5);
    EXPECT_EQ(circles[1].parentValue, 7);
}

// A surface that runs out of memory at its third number.
class FailingSurface : public RecordingSurface {
public:
    using RecordingSurface::RecordingSurface;
    void textOut(std::int32_t x, std::int32_t y, std::string_view text) override
    {
        if (++texts_ == 3)
            throw std::bad_alloc();
        RecordingSurface::textOut(x, y, text);
    }

private:
    int texts_ = 0;
};

TEST(DrawnCircles, PassThatFailsLeavesTheRecordAsItWas)
{
    TreeStateGuard state;
    const OwnedTree tree{50, 30, 70, 20, 40};
    FailingSurface surface(kBoxWidth, kBoxHeight);
    DrawnCircles circles{circle(9, 334, 20, -1, 0, kTop, false, false)};
    const DrawnCircles before = circles;
    EXPECT_THROW(TreeView(surface, &circles).drawTree(tree.root(), 0, 0, 0), std::bad_alloc);
    EXPECT_EQ(circles, before);
}

// The circles of a drawing as its log shows them: each ellipse with the
// number written into it and whether the pen was blue.
struct LoggedCircle {
    std::int32_t value;
    std::int32_t x;
    std::int32_t y;
    bool picked;

    friend auto operator<=>(const LoggedCircle&, const LoggedCircle&) = default;
};

std::vector<LoggedCircle> circlesOnTheSurface(const std::vector<DrawOp>& log, int width, int height)
{
    std::vector<LoggedCircle> found;
    Rgb pen = kBlack;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const DrawOp& op = log[i];
        if (op.kind == DrawOp::Kind::SetPenColor)
            pen = op.color;
        if (op.kind != DrawOp::Kind::Ellipse)
            continue;
        // The circle covers the columns a to c - 1 and the rows b to d - 1.
        const bool seen = op.c > 0 && op.a < width && op.d > 0 && op.b < height;
        const DrawOp* text = i + 1 < log.size() && log[i + 1].kind == DrawOp::Kind::TextOut
                                 ? &log[i + 1]
                                 : (i + 2 < log.size() ? &log[i + 2] : nullptr);
        if (text == nullptr || text->kind != DrawOp::Kind::TextOut) {
            ADD_FAILURE() << "an ellipse without its number";
            continue;
        }
        if (seen)
            found.push_back({std::stoi(text->text), op.a + 10, op.b + 10, pen == kBlue});
    }
    return found;
}

void collectPreorder(const TNode* node, std::vector<std::int32_t>& out)
{
    // The trees here are small; recursion is fine.
    if (node == nullptr)
        return;
    out.push_back(node->value);
    collectPreorder(node->left, out);
    collectPreorder(node->right, out);
}

// The node that `value` hangs below, found by searching from the top.
const TNode* parentOf(const TNode* root, std::int32_t value)
{
    const TNode* parent = nullptr;
    for (const TNode* at = root; at != nullptr && at->value != value;
         at = value < at->value ? at->left : at->right)
        parent = at;
    return parent;
}

TEST(DrawnCircles, RecordAgreesWithTheDrawingOnRandomTrees)
{
    // The drawing log is the oracle for what is on the surface, and the
    // tree itself for the links and the order.
    TreeStateGuard state;
    std::mt19937 random(20261216);
    for (int round = 0; round < 300; ++round) {
        const int count = std::uniform_int_distribution<int>(0, 120)(random);
        std::vector<std::int32_t> values(static_cast<std::size_t>(count));
        const int range = std::uniform_int_distribution<int>(1, 400)(random);
        for (std::int32_t& value : values)
            value = std::uniform_int_distribution<int>(-range, range)(random);
        const OwnedTree tree(values);
        const int width = std::uniform_int_distribution<int>(1, 800)(random);
        const int height = std::uniform_int_distribution<int>(1, 400)(random);
        const std::int32_t spread = std::uniform_int_distribution<int>(-150, 300)(random);
        const std::int32_t clickX = std::uniform_int_distribution<int>(-20, width + 20)(random);
        const std::int32_t clickY = std::uniform_int_distribution<int>(0, height)(random);
        SCOPED_TRACE(testing::Message() << "round " << round << ": " << count << " values, box "
                                        << width << " x " << height << ", spread " << spread
                                        << ", pick (" << clickX << ", " << clickY << ")");

        RecordingSurface surface(width, height);
        DrawnCircles circles;
        TreeView(surface, &circles).drawTree(tree.root(), spread, clickX, clickY);

        std::vector<LoggedCircle> recorded;
        for (const DrawnCircle& circle : circles)
            recorded.push_back({circle.value, circle.x, circle.y, circle.picked});
        std::vector<LoggedCircle> drawn = circlesOnTheSurface(surface.ops(), width, height);
        std::sort(recorded.begin(), recorded.end());
        std::sort(drawn.begin(), drawn.end());
        ASSERT_EQ(recorded, drawn);

        std::vector<std::int32_t> preorder;
        collectPreorder(tree.root(), preorder);
        std::vector<std::int32_t> expectedOrder;
        for (std::int32_t value : preorder)
            if (std::any_of(circles.begin(), circles.end(),
                            [&](const DrawnCircle& circle) { return circle.value == value; }))
                expectedOrder.push_back(value);
        std::vector<std::int32_t> order;
        for (const DrawnCircle& circle : circles)
            order.push_back(circle.value);
        ASSERT_EQ(order, expectedOrder);

        for (std::size_t i = 0; i < circles.size(); ++i) {
            const DrawnCircle& circle = circles[i];
            SCOPED_TRACE(testing::Message() << "circle " << circle.value);
            const TNode* node = tree.node(circle.value);
            EXPECT_EQ(circle.hasLeft, node->left != nullptr);
            EXPECT_EQ(circle.hasRight, node->right != nullptr);
            EXPECT_EQ(circle.level, (circle.y - 20) / 30);
            const TNode* parent = parentOf(tree.root(), circle.value);
            if (parent == nullptr) {
                EXPECT_EQ(circle.side, ChildSide::None);
                EXPECT_EQ(circle.parent, -1);
                continue;
            }
            EXPECT_EQ(circle.parentValue, parent->value);
            EXPECT_EQ(circle.side, parent->left == node ? ChildSide::Left : ChildSide::Right);
            const auto recordedParent =
                std::find_if(circles.begin(), circles.end(),
                             [&](const DrawnCircle& c) { return c.value == parent->value; });
            if (recordedParent == circles.end()) {
                EXPECT_EQ(circle.parent, -1);
            } else {
                EXPECT_EQ(circle.parent, recordedParent - circles.begin());
            }
        }
    }
}

TEST(DrawnCircles, CircleDrawnLastAtAPointIsTheOneThePassesPicked)
{
    // The passes are the oracle: what they leave in selectedNode is the node
    // that a press at the point picks. One or two passes draw into the same
    // record, the second over the first, as the window's zeigeBaum can; the
    // spreads and values are narrow so that squares often share a point, and
    // the press lands near a circle. By rule the record holds only circles
    // that reach onto the surface, so a node whose circle lies just off its
    // left or top edge, while the last column or row of its hit square
    // reaches onto it, is left out of the comparison.
    TreeStateGuard state;
    std::mt19937 random(20261217);
    auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    int compared = 0;
    for (int round = 0; round < 400; ++round) {
        const int width = between(1, 700);
        const int height = between(1, 300);
        std::deque<OwnedTree> trees;
        std::vector<std::int32_t> spreads;
        for (int pass = between(1, 2); pass > 0; --pass) {
            std::vector<std::int32_t> values(static_cast<std::size_t>(between(0, 60)));
            for (std::int32_t& value : values)
                value = between(-99, 99);
            trees.emplace_back(values);
            spreads.push_back(between(-120, 40));
        }
        auto draw = [&](DrawnCircles& circles, std::int32_t clickX, std::int32_t clickY) {
            RecordingSurface surface(width, height);
            for (std::size_t pass = 0; pass < trees.size(); ++pass)
                TreeView(surface, &circles)
                    .drawTree(trees[pass].root(), spreads[pass], clickX, clickY);
        };
        DrawnCircles probe;
        draw(probe, 0, 0);
        std::int32_t clickX = between(0, width - 1);
        std::int32_t clickY = between(0, height - 1);
        if (!probe.empty()) {
            const DrawnCircle& near =
                probe[static_cast<std::size_t>(between(0, static_cast<int>(probe.size()) - 1))];
            clickX = std::clamp(near.x + between(-kHitHalfSize, kHitHalfSize), 0, width - 1);
            clickY = std::clamp(near.y + between(-kHitHalfSize, kHitHalfSize), 0, height - 1);
        }
        SCOPED_TRACE(testing::Message()
                     << "round " << round << ": box " << width << " x " << height << ", "
                     << trees.size() << " passes, press (" << clickX << ", " << clickY << ")");

        DrawnCircles circles;
        selectedNode = nullptr;
        draw(circles, clickX, clickY);
        const std::optional<std::size_t> found = circleDrawnLastAt(circles, clickX, clickY);
        if (selectedNode == nullptr) {
            EXPECT_FALSE(found) << "found " << circles[*found].value;
            continue;
        }
        const std::int32_t picked = selectedNode->value;
        if (std::none_of(circles.begin(), circles.end(), [&](const DrawnCircle& circle) {
                return circle.picked && circle.value == picked;
            }))
            continue;
        ++compared;
        ASSERT_TRUE(found) << "the passes picked " << picked;
        EXPECT_EQ(circles[*found].value, picked);
        EXPECT_TRUE(circles[*found].picked);
    }
    // The comparison must not have been skipped wholesale.
    EXPECT_GT(compared, 200);
}

} // namespace
