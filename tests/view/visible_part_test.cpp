// The pass leaves out subtrees that lie wholly below the surface. Whatever it
// leaves out must be invisible and unpickable: compare it with a plain pass
// over every node, on random trees, spreads, surfaces and pick points.
#include "tree_builder.h"

#include "support/recording_surface.h"
#include "support/tree_guards.h"
#include "tree/decimal_text.h"
#include "tree/search_tree.h"
#include "view/tree_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace {

std::int32_t wrap(std::int64_t v)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

// Every node, no skipping, 32-bit wrapping positions.
void fullPass(DrawingSurface& surface, TNode* node, std::int32_t level, std::int32_t spread,
              std::int32_t x, std::int32_t span, std::int32_t clickX, std::int32_t clickY,
              TNode*& picked)
{
    if (node == nullptr) {
        return;
    }
    span /= 2;
    const std::int32_t y = wrap(std::int64_t{level} * 30 + 20);
    const std::int32_t rightX = wrap(std::int64_t{x} + span + spread);
    const std::int32_t leftX = wrap(std::int64_t{x} - span - spread);
    if (node->right != nullptr) {
        surface.moveTo(x, y);
        surface.lineTo(rightX, wrap(y + 30LL));
    }
    fullPass(surface, node->right, level + 1, spread, rightX, span, clickX, clickY, picked);
    if (node->left != nullptr) {
        surface.moveTo(x, y);
        surface.lineTo(leftX, wrap(y + 30LL));
    }
    const bool hit = wrap(x - 10LL) <= clickX && clickX <= wrap(x + 10LL) &&
                     wrap(y - 10LL) <= clickY && clickY <= wrap(y + 10LL);
    if (hit) {
        surface.setPenColor(kBlue);
    }
    surface.ellipse(wrap(x - 10LL), wrap(y - 10LL), wrap(x + 10LL), wrap(y + 10LL));
    if (hit) {
        surface.setPenColor(kBlack);
        picked = node;
    }
    surface.textOut(wrap(x - 7LL), wrap(y - 7LL), decimalText(node->value));
    fullPass(surface, node->left, level + 1, spread, leftX, span, clickX, clickY, picked);
}

// The operations that can reach a pixel of a width x height surface; a line
// is its move-to and line-to together. Text is taken as at most 200 pixels
// wide and 20 high.
std::vector<DrawOp> visibleOps(const std::vector<DrawOp>& ops, int width, int height)
{
    const auto touches = [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
        return std::max(x1, x2) >= 0 && std::min(x1, x2) < width && std::max(y1, y2) >= 0 &&
               std::min(y1, y2) < height;
    };
    std::vector<DrawOp> kept;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const DrawOp& op = ops[i];
        switch (op.kind) {
        case DrawOp::Kind::SetPenColor:
            kept.push_back(op);
            break;
        case DrawOp::Kind::MoveTo:
            if (i + 1 < ops.size() && ops[i + 1].kind == DrawOp::Kind::LineTo &&
                touches(op.a, op.b, ops[i + 1].a, ops[i + 1].b)) {
                kept.push_back(op);
                kept.push_back(ops[i + 1]);
            }
            ++i;
            break;
        case DrawOp::Kind::LineTo:
            ADD_FAILURE() << "line to without move to";
            break;
        case DrawOp::Kind::Ellipse:
        case DrawOp::Kind::Rectangle:
            if (touches(op.a, op.b, std::int64_t{op.c} - 1, std::int64_t{op.d} - 1)) {
                kept.push_back(op);
            }
            break;
        case DrawOp::Kind::TextOut:
            if (touches(op.a, op.b, op.a + 200LL, op.b + 20LL)) {
                kept.push_back(op);
            }
            break;
        }
    }
    return kept;
}

std::int32_t randomSpread(std::mt19937& rng)
{
    switch (rng() % 5) {
    case 0:
        return std::uniform_int_distribution<std::int32_t>(-40, 40)(rng);
    case 1:
        return std::uniform_int_distribution<std::int32_t>(-300, 300)(rng);
    case 2:
        return std::uniform_int_distribution<std::int32_t>(-200000, 200000)(rng);
    case 3: {
        const std::int32_t extremes[] = {INT32_MIN,     INT32_MIN + 1, INT32_MAX,
                                         INT32_MAX - 1, 1 << 30,       -(1 << 30)};
        return extremes[rng() % std::size(extremes)];
    }
    default:
        return std::uniform_int_distribution<std::int32_t>(INT32_MIN, INT32_MAX)(rng);
    }
}

std::vector<std::int32_t> randomValues(std::mt19937& rng)
{
    const int count = std::uniform_int_distribution<int>(0, 250)(rng);
    std::vector<std::int32_t> values;
    switch (rng() % 4) {
    case 0: // ascending or descending chain, some deeper than any surface here
        for (int i = 0; i < count; ++i) {
            values.push_back(rng() % 2 == 0 ? i : -i);
        }
        break;
    case 1: // few distinct values: bushy and shallow
        for (int i = 0; i < count; ++i) {
            values.push_back(std::uniform_int_distribution<std::int32_t>(-30, 30)(rng));
        }
        break;
    default:
        for (int i = 0; i < count; ++i) {
            values.push_back(
                std::uniform_int_distribution<std::int32_t>(INT32_MIN, INT32_MAX)(rng));
        }
        break;
    }
    return values;
}

TEST(VisiblePartTest, MatchesThePassOverEveryNodeOnTheVisibleSurface)
{
    const TreeStateGuard state;
    std::mt19937 rng(20261215);
    for (int round = 0; round < 3000; ++round) {
        const OwnedTree tree(randomValues(rng));
        const int width = std::uniform_int_distribution<int>(1, 700)(rng);
        const int heights[] = {1, 9, 10, 11, 40, 41, 297, 300, 701};
        const int height = rng() % 3 == 0 ? std::uniform_int_distribution<int>(1, 400)(rng)
                                          : heights[rng() % std::size(heights)];
        const std::int32_t spread = randomSpread(rng);
        std::int32_t clickX = 0;
        std::int32_t clickY = 0;
        if (rng() % 4 != 0) {
            clickX = std::uniform_int_distribution<std::int32_t>(-20, width + 20)(rng);
            clickY = std::uniform_int_distribution<std::int32_t>(-20, height - 1)(rng);
        }
        const std::int32_t x = width / 2;
        const std::int32_t span = rng() % 8 == 0 ? randomSpread(rng) : height / 2;

        RecordingSurface full(width, height);
        TNode* fullPick = nullptr;
        fullPass(full, tree.root(), 0, spread, x, span, clickX, clickY, fullPick);

        RecordingSurface skipping(width, height);
        selectedNode = nullptr;
        TreeView(skipping).zeigeBaum(tree.root(), 0, spread, x, span, clickX, clickY);

        ASSERT_EQ(visibleOps(skipping.ops(), width, height), visibleOps(full.ops(), width, height))
            << "round " << round << ", surface " << width << "x" << height << ", spread " << spread
            << ", span " << span << ", point (" << clickX << ", " << clickY << ")";
        ASSERT_EQ(selectedNode, fullPick) << "round " << round;
        // The skipped operations are exactly those below the surface.
        ASSERT_LE(skipping.ops().size(), full.ops().size());
    }
}

// The pass's cost follows the visible part: a chain of a million nodes takes
// as many operations as its first levels.
TEST(VisiblePartTest, DeepChainVisitsOnlyTheLevelsOnTheSurface)
{
    std::vector<std::int32_t> values(1'000'000);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(values.size()); ++i) {
        values[static_cast<std::size_t>(i)] = i;
    }
    const OwnedTree tree(values);
    RecordingSurface surface(669, 297);
    TreeView(surface).drawTree(tree.root(), 0, 0, 0);
    // Depths 0 to 9 are on the surface: ten circles, ten lines.
    int circles = 0;
    for (const DrawOp& op : surface.ops()) {
        circles += op.kind == DrawOp::Kind::Ellipse ? 1 : 0;
    }
    EXPECT_EQ(circles, 10);
    EXPECT_EQ(surface.ops().size(), 10u * 2 + 10u * 2);
}

} // namespace
