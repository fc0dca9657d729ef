#include "tree_builder.h"

#include "support/tree_guards.h"
#include "tree/search_tree.h"
#include "view/line_pixels.h"
#include "view/raster_surface.h"
#include "view/tree_view.h"
#include "view/window_font.h"

#include <QFontMetrics>
#include <QImage>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace {

// Pixel colours without their alpha.
constexpr QRgb kRed = 0xff0000;
constexpr QRgb kBlackPixel = 0x000000;
constexpr QRgb kWhitePixel = 0xffffff;
constexpr QRgb kBluePixel = 0x0000ff;

// An image filled with red, so that every pixel a surface touches shows.
QImage redImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(Qt::red));
    return image;
}

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xffffff;
}

// The smallest rectangle that holds every pixel that is no longer red.
QRect paintedBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (at(image, x, y) != (kRed)) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

TEST(RasterSurfaceTest, RectangleOverTheWholeSurfaceLeavesABlackFrameAndWhiteInside)
{
    QImage image = redImage(9, 6);
    RasterSurface surface(image);
    surface.rectangle(0, 0, 9, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 9; ++x) {
            const bool edge = x == 0 || y == 0 || x == 8 || y == 5;
            EXPECT_EQ(at(image, x, y), edge ? kBlackPixel : kWhitePixel) << x << ", " << y;
        }
    }
}

TEST(RasterSurfaceTest, RectangleRightAndBottomBoundsAreExclusive)
{
    QImage image = redImage(12, 12);
    RasterSurface surface(image);
    surface.rectangle(2, 3, 7, 8);
    EXPECT_EQ(paintedBounds(image), QRect(QPoint(2, 3), QPoint(6, 7)));
    EXPECT_EQ(at(image, 4, 5), kWhitePixel);
    EXPECT_EQ(at(image, 6, 7), kBlackPixel);
}

TEST(RasterSurfaceTest, RectangleWithExtremeCornersFillsTheSurface)
{
    QImage image = redImage(10, 8);
    RasterSurface surface(image);
    surface.rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(paintedBounds(image), image.rect());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 10; ++x) {
            ASSERT_EQ(at(image, x, y), kWhitePixel);
        }
    }
    // Only the left edge reaches the surface.
    surface.rectangle(3, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(at(image, 3, 0), kBlackPixel);
    EXPECT_EQ(at(image, 3, 7), kBlackPixel);
    EXPECT_EQ(at(image, 4, 4), kWhitePixel);
}

TEST(RasterSurfaceTest, CircleCoversTwentyColumnsAndRowsFilledWhiteOverOldPixels)
{
    QImage image = redImage(60, 60);
    RasterSurface surface(image);
    const int x = 30;
    const int y = 25;
    surface.ellipse(x - 10, y - 10, x + 10, y + 10);
    EXPECT_EQ(paintedBounds(image), QRect(QPoint(x - 10, y - 10), QPoint(x + 9, y + 9)));
    // Solid: only black outline and white inside, and nothing of the red
    // under it is left between the outline's two sides on any row.
    for (int row = y - 10; row <= y + 9; ++row) {
        int first = -1;
        int last = -1;
        for (int column = 0; column < 60; ++column) {
            const QRgb pixel = at(image, column, row);
            if (pixel == kBlackPixel) {
                first = first < 0 ? column : first;
                last = column;
            }
        }
        ASSERT_GE(first, 0) << "row " << row;
        for (int column = first; column <= last; ++column) {
            const QRgb pixel = at(image, column, row);
            EXPECT_TRUE(pixel == kBlackPixel || pixel == kWhitePixel) << column << ", " << row;
        }
    }
    EXPECT_EQ(at(image, x, y), kWhitePixel);
    EXPECT_EQ(at(image, x - 10, y), kBlackPixel);
    EXPECT_EQ(at(image, x + 9, y), kBlackPixel);
    EXPECT_EQ(at(image, x, y - 10), kBlackPixel);
    EXPECT_EQ(at(image, x, y + 9), kBlackPixel);
}

TEST(RasterSurfaceTest, ShapesWhollyOffTheSurfaceDrawNothing)
{
    QImage image = redImage(30, 20);
    RasterSurface surface(image);
    surface.ellipse(INT32_MIN, 0, INT32_MIN + 20, 20);
    surface.ellipse(INT32_MAX - 20, 0, INT32_MAX, 20);
    surface.ellipse(30, 0, 50, 20);
    surface.ellipse(-20, 0, 0, 20);
    surface.ellipse(0, 20, 20, 40);
    surface.ellipse(10, 10, 10, 30); // empty
    surface.rectangle(0, -5, 30, 0);
    surface.rectangle(5, 5, 2, 2); // empty
    surface.textOut(INT32_MIN, 5, "-2147483648");
    surface.textOut(INT32_MAX, 5, "1");
    surface.textOut(5, INT32_MIN, "1");
    surface.textOut(5, 20, "1");
    surface.moveTo(INT32_MIN, INT32_MIN);
    surface.lineTo(INT32_MAX, INT32_MIN);
    EXPECT_TRUE(paintedBounds(image).isNull());
}

TEST(RasterSurfaceTest, HugeEllipseIsDrawnAroundTheSurfaceOnly)
{
    QImage image = redImage(30, 20);
    RasterSurface surface(image);
    // The surface lies well inside: all white.
    surface.ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_EQ(paintedBounds(image), image.rect());
    EXPECT_EQ(at(image, 0, 0), kWhitePixel);
    EXPECT_EQ(at(image, 29, 19), kWhitePixel);

    // Its top outline crosses the surface on row 5, flat over 30 columns.
    image.fill(QColor(Qt::red));
    surface.ellipse(-100000, 5, 100001, 2000005);
    for (int x = 0; x < 30; ++x) {
        EXPECT_EQ(at(image, x, 4), kRed) << x;
        EXPECT_EQ(at(image, x, 5), kBlackPixel) << x;
        EXPECT_EQ(at(image, x, 6), kWhitePixel) << x;
    }
}

struct LinePixelsCase {
    int x0, y0, x1, y1;
};

void PrintTo(const LinePixelsCase& line, std::ostream* out)
{
    *out << "(" << line.x0 << ", " << line.y0 << ") to (" << line.x1 << ", " << line.y1 << ")";
}

class RasterLineTest : public ::testing::TestWithParam<LinePixelsCase> {};

TEST_P(RasterLineTest, LineLeavesOutItsEndPoint)
{
    const LinePixelsCase& line = GetParam();
    QImage image = redImage(40, 40);
    RasterSurface surface(image);
    surface.moveTo(line.x0, line.y0);
    surface.lineTo(line.x1, line.y1);
    EXPECT_EQ(at(image, line.x0, line.y0), kBlackPixel);
    EXPECT_EQ(at(image, line.x1, line.y1), kRed);
    // The next line starts where the last one ended.
    surface.lineTo(line.x0, line.y0);
    EXPECT_EQ(at(image, line.x1, line.y1), kBlackPixel);
}

INSTANTIATE_TEST_SUITE_P(Directions, RasterLineTest,
                         ::testing::Values(LinePixelsCase{2, 2, 30, 2}, LinePixelsCase{30, 2, 2, 2},
                                           LinePixelsCase{5, 3, 5, 33}, LinePixelsCase{5, 33, 5, 3},
                                           LinePixelsCase{334 - 320, 20, 260 - 250, 35},
                                           LinePixelsCase{30, 5, 20, 12},
                                           LinePixelsCase{30, 20, 5, 30}));

TEST(RasterSurfaceTest, LinePaintsExactlyItsPixelsAndNothingElse)
{
    std::mt19937 rng(3);
    std::uniform_int_distribution<int> coordinate(-30, 70);
    QImage image = redImage(40, 30);
    RasterSurface surface(image);
    for (int round = 0; round < 300; ++round) {
        image.fill(QColor(Qt::red));
        const int x0 = coordinate(rng), y0 = coordinate(rng);
        const int x1 = coordinate(rng), y1 = coordinate(rng);
        surface.moveTo(x0, y0);
        surface.lineTo(x1, y1);
        std::vector<LineRun> runs;
        lineRuns(x0, y0, x1, y1, 40, 30, runs);
        std::vector<bool> expected(40 * 30, false);
        for (const LineRun& run : runs) {
            for (int k = 0; k < run.length; ++k) {
                const int x = run.horizontal ? run.x + k : run.x;
                const int y = run.horizontal ? run.y : run.y + k;
                expected[static_cast<std::size_t>(y * 40 + x)] = true;
            }
        }
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                ASSERT_EQ(at(image, x, y),
                          expected[static_cast<std::size_t>(y * 40 + x)] ? kBlackPixel : kRed)
                    << "(" << x0 << ", " << y0 << ") to (" << x1 << ", " << y1 << ") at " << x
                    << ", " << y;
            }
        }
    }
}

TEST(RasterSurfaceTest, LineInThePenColorAndClippedAcrossTheInt32Range)
{
    QImage image = redImage(20, 10);
    RasterSurface surface(image);
    surface.setPenColor(kBlue);
    surface.moveTo(INT32_MIN, 4);
    surface.lineTo(INT32_MAX, 4);
    EXPECT_EQ(paintedBounds(image), QRect(0, 4, 20, 1));
    for (int x = 0; x < 20; ++x) {
        EXPECT_EQ(at(image, x, 4), kBluePixel);
    }
}

TEST(RasterSurfaceTest, TextCellsStartAtTheOriginAndAreFilledWhiteUnderSolidGlyphs)
{
    QImage image = redImage(60, 30);
    RasterSurface surface(image);
    surface.setPenColor(kBlue); // text is written in the window-text colour, not the pen's
    surface.textOut(10, 8, "-08");
    const QFontMetrics metrics(windowFont());
    const QRect cells(10, 8, metrics.horizontalAdvance("-08"), metrics.height());
    EXPECT_EQ(paintedBounds(image), cells);
    int glyphPixels = 0;
    for (int y = cells.top(); y <= cells.bottom(); ++y) {
        for (int x = cells.left(); x <= cells.right(); ++x) {
            const QRgb pixel = at(image, x, y);
            ASSERT_TRUE(pixel == kWhitePixel || pixel == kBlackPixel)
                << "smoothed or coloured glyph pixel at " << x << ", " << y;
            glyphPixels += pixel == kBlackPixel ? 1 : 0;
        }
    }
    EXPECT_GT(glyphPixels, 10);
    EXPECT_EQ(at(image, 10, 8), kWhitePixel) << "the cell's top-left corner is background";
}

TEST(RasterSurfaceTest, FollowsAnImageOfAnotherSizeAssignedBetweenCalls)
{
    QImage image = redImage(10, 10);
    RasterSurface surface(image);
    image = redImage(30, 12);
    EXPECT_EQ(surface.width(), 30);
    EXPECT_EQ(surface.height(), 12);
    surface.rectangle(0, 0, 30, 12);
    EXPECT_EQ(at(image, 29, 11), kBlackPixel);
    EXPECT_EQ(at(image, 28, 10), kWhitePixel);
    image = QImage();
    surface.rectangle(0, 0, 30, 12); // a null image takes nothing and does not fail
    surface.ellipse(0, 0, 30, 12);
    surface.textOut(0, 0, "1");
    surface.lineTo(5, 5);
}

class RasterTreeTest : public ::testing::Test {
private:
    TreeStateGuard state_;
};

TEST_F(RasterTreeTest, PickedNodeHasABlueOutlineAndTheNextLineIsBlackAgain)
{
    const OwnedTree tree{4, 5, 3, 2, 1};
    QImage image = redImage(669, 297);
    RasterSurface surface(image);
    surface.rectangle(0, 0, 669, 297);
    TreeView(surface).drawTree(tree.root(), 0, 262, 47);
    EXPECT_EQ(selectedNode, tree.node(3));
    // Node 3 at (260, 50): its outline is blue on all four sides.
    EXPECT_EQ(at(image, 250, 50), kBluePixel);
    EXPECT_EQ(at(image, 269, 50), kBluePixel);
    EXPECT_EQ(at(image, 260, 40), kBluePixel);
    EXPECT_EQ(at(image, 260, 59), kBluePixel);
    // Node 4 is drawn before it and node 2 after it, both black.
    EXPECT_EQ(at(image, 324, 20), kBlackPixel);
    EXPECT_EQ(at(image, 213, 80), kBlackPixel);
    // The line from 3 to 2 is black where it runs between the circles.
    bool blackBetween = false;
    for (int x = 226; x <= 258; ++x) {
        blackBetween = blackBetween || at(image, x, 65) == kBlackPixel;
    }
    EXPECT_TRUE(blackBetween);
    EXPECT_EQ(surface.penColor(), kBlack);
}

TEST_F(RasterTreeTest, WideNumberRunsPastTheCircleAndItsCellsBlankTheOutline)
{
    // The circle's right outline at column x + 9 = 343, on rows 16 to 23.
    const auto outlineColumn = [](std::int32_t value) {
        const OwnedTree tree{value};
        QImage image = redImage(669, 297);
        RasterSurface surface(image);
        surface.rectangle(0, 0, 669, 297);
        TreeView(surface).drawTree(tree.root(), 0, 0, 0);
        std::vector<QRgb> column;
        for (int y = 16; y <= 23; ++y) {
            column.push_back(at(image, 343, y));
        }
        return std::pair{image, column};
    };
    const auto [narrowImage, narrow] = outlineColumn(1);
    EXPECT_EQ(narrow, std::vector<QRgb>(8, kBlackPixel));

    const auto [wideImage, wide] = outlineColumn(INT32_MIN);
    EXPECT_NE(std::count(wide.begin(), wide.end(), kWhitePixel), 0);
    const QFontMetrics metrics(windowFont());
    const int textRight = 327 + metrics.horizontalAdvance("-2147483648") - 1;
    ASSERT_GT(textRight, 344);
    EXPECT_EQ(at(wideImage, textRight, 13), kWhitePixel) << "cell background past the circle";
}

TEST_F(RasterTreeTest, ExtremeSpreadsOnDeepTreesDrawSafely)
{
    // 0 on top, a chain of 100000 down each side.
    std::vector<std::int32_t> values{0};
    for (std::int32_t i = 1; i <= 100000; ++i) {
        values.push_back(i);
    }
    for (std::int32_t i = 1; i <= 100000; ++i) {
        values.push_back(-i);
    }
    const OwnedTree zigzag(values);
    const std::int32_t spreads[] = {100,       -100,       100000,    -100000,
                                    INT32_MAX, -INT32_MAX, INT32_MIN, 0};
    QImage image = redImage(669, 297);
    RasterSurface surface(image);
    for (std::int32_t spread : spreads) {
        surface.rectangle(0, 0, 669, 297);
        TreeView(surface).drawTree(zigzag.root(), spread, 334, 20);
        EXPECT_EQ(selectedNode, zigzag.root()) << spread;
        EXPECT_EQ(surface.penColor(), kBlack);
        EXPECT_EQ(at(image, 0, 296), kBlackPixel) << "frame corner intact";
    }
}

} // namespace
