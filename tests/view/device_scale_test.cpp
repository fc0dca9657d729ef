// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The tree picture at a screen's resolution: the worked trees drawn on images
// with a device pixel ratio, as the box keeps them at 100 % to 200 %.
#include "tree_builder.h"

#include "support/tree_guards.h"
#include "tree/search_tree.h"
#include "view/device_mapping.h"
#include "view/raster_surface.h"
#include "view/tree_view.h"
#include "view/window_font.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr QRgb kGrey = 0x808080;
constexpr QRgb kBlackPixel = 0x000000;
constexpr QRgb kWhitePixel = 0xffffff;
constexpr QRgb kBluePixel = 0x0000ff;

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xffffff;
}

bool isPen(QRgb pixel)
{
    return pixel == kBlackPixel || pixel == kBluePixel;
}

// The box as designed, at `ratio`, grey where nothing is drawn.
QImage boxImage(double ratio)
{
    const DeviceMapping mapping(ratio);
    QImage image(static_cast<int>(mapping.cover(669)), static_cast<int>(mapping.cover(297)),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kGrey);
    return image;
}

// Passes everything on but the numbers, so that the circles can be compared.
class WithoutText : public DrawingSurface {
public:
    explicit WithoutText(DrawingSurface& surface) : surface_(surface) {}
    int width() const override { return surface_.width(); }
    int height() const override { return surface_.height(); }
    void setPenColor(Rgb color) override { surface_.setPenColor(color); }
    void moveTo(std::int32_t x, std::int32_t y) override { surface_.moveTo(x, y); }
    void lineTo(std::int32_t x, std::int32_t y) override { surface_.lineTo(x, y); }
    void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override
    {
        surface_.ellipse(x1, y1, x2, y2);
    }
    void textOut(std::int32_t, std::int32_t, std::string_view) override {}
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override
    {
        surface_.rectangle(x1, y1, x2, y2);
    }

private:
    DrawingSurface& surface_;
};

struct Centre {
    std::int32_t value;
    int x;
    int y;
};

struct Line {
    int x0, y0, x1, y1;
};

// A worked example: the numbers inserted, the spread, the pick point, and
// the centres and lines it must give.
struct WorkedTree {
    const char* title;
    std::vector<std::int32_t> values;
    std::int32_t spread;
    int clickX, clickY;
    std::vector<Centre> centres;
    std::vector<Line> lines;
    std::int32_t picked; // 0: none
};

const std::vector<WorkedTree>& workedTrees()
{
    static const std::vector<WorkedTree> trees{
        {"FiveNodes",
         {4, 5, 3, 2, 1},
         0,
         0,
         0,
         {{5, 408, 50}, {4, 334, 20}, {3, 260, 50}, {2, 223, 80}, {1, 205, 110}},
         {{334, 20, 408, 50}, {334, 20, 260, 50}, {260, 50, 223, 80}, {223, 80, 205, 110}},
         0},
        {"FiveNodesSpread10",
         {4, 5, 3, 2, 1},
         10,
         0,
         0,
         {{5, 418, 50}, {4, 334, 20}, {3, 250, 50}, {2, 203, 80}, {1, 175, 110}},
         {{334, 20, 418, 50}, {334, 20, 250, 50}, {250, 50, 203, 80}, {203, 80, 175, 110}},
         0},
        {"FullTreeSpread5",
         {50, 30, 70, 20, 40, 60, 80},
         5,
         0,
         0,
         {{80, 455, 80},
          {70, 413, 50},
          {60, 371, 80},
          {50, 334, 20},
          {40, 297, 80},
          {30, 255, 50},
          {20, 213, 80}},
         {{334, 20, 413, 50},
          {413, 50, 455, 80},
          {413, 50, 371, 80},
          {334, 20, 255, 50},
          {255, 50, 297, 80},
          {255, 50, 213, 80}},
         0},
        {"FiveNodesPicking3",
         {4, 5, 3, 2, 1},
         0,
         262,
         47,
         {{5, 408, 50}, {4, 334, 20}, {3, 260, 50}, {2, 223, 80}, {1, 205, 110}},
         {{334, 20, 408, 50}, {334, 20, 260, 50}, {260, 50, 223, 80}, {223, 80, 205, 110}},
         3},
    };
    return trees;
}

struct ScaleCase {
    double ratio;
    const WorkedTree* tree;
};

void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << c.tree->title << " at " << c.ratio;
}

std::vector<ScaleCase> scaleCases()
{
    std::vector<ScaleCase> cases;
    for (double ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        for (const WorkedTree& tree : workedTrees()) {
            cases.push_back({ratio, &tree});
        }
    }
    return cases;
}

// The length of the run of pen pixels that starts at (x, y) and goes on in
// the direction (dx, dy).
int penRun(const QImage& image, int x, int y, int dx, int dy)
{
    int length = 0;
    while (x >= 0 && y >= 0 && x < image.width() && y < image.height() && isPen(at(image, x, y))) {
        ++length;
        x += dx;
        y += dy;
    }
    return length;
}

class DeviceScaleTest : public ::testing::TestWithParam<ScaleCase> {
protected:
    void SetUp() override
    {
        const ScaleCase& c = GetParam();
        tree_ = std::make_unique<OwnedTree>(c.tree->values);
        mapping_ = DeviceMapping(c.ratio);
        circles_ = draw(false);
        picture_ = draw(true);
    }

    QImage draw(bool withText)
    {
        const ScaleCase& c = GetParam();
        QImage image = boxImage(c.ratio);
        RasterSurface surface(image);
        WithoutText circlesOnly(surface);
        DrawingSurface& target = withText ? static_cast<DrawingSurface&>(surface) : circlesOnly;
        target.rectangle(0, 0, target.width(), target.height());
        selectedNode = nullptr;
        TreeView(target).drawTree(tree_->root(), c.tree->spread, c.tree->clickX, c.tree->clickY);
        return image;
    }

    // The device pixel where the circle of a logical centre starts.
    QPoint circleOrigin(const Centre& centre) const
    {
        return QPoint(static_cast<int>(mapping_.map(centre.x - kCircleHalfSize)),
                      static_cast<int>(mapping_.map(centre.y - kCircleHalfSize)));
    }
    int circleSize() const { return static_cast<int>(mapping_.map(2 * kCircleHalfSize)); }

    TreeStateGuard state_;
    std::unique_ptr<OwnedTree> tree_;
    DeviceMapping mapping_;
    QImage circles_;
    QImage picture_;
};

TEST_P(DeviceScaleTest, KeepsTheLogicalSizeAndPicksInLogicalPixels)
{
    QImage image = boxImage(GetParam().ratio);
    RasterSurface surface(image);
    EXPECT_EQ(surface.width(), 669);
    EXPECT_EQ(surface.height(), 297);
    const std::int32_t picked = GetParam().tree->picked;
    EXPECT_EQ(selectedNode, picked ? tree_->node(picked) : nullptr);
}

// Every circle is the same bitmap: one drawn alone, moved whole; the picked
// one differs only in its colour.
TEST_P(DeviceScaleTest, EveryCircleHasTheSamePixels)
{
    QImage alone = boxImage(GetParam().ratio);
    RasterSurface surface(alone);
    surface.ellipse(100, 100, 120, 120);
    const QPoint reference = circleOrigin({0, 110, 110});
    const int size = circleSize();
    int shapePixels = 0;
    for (const Centre& centre : GetParam().tree->centres) {
        const QPoint origin = circleOrigin(centre);
        const bool picked = centre.value == GetParam().tree->picked;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                QRgb expected = at(alone, reference.x() + x, reference.y() + y);
                if (expected == kGrey) {
                    continue; // outside the circle: lines may pass there
                }
                if (picked && expected == kBlackPixel) {
                    expected = kBluePixel;
                }
                shapePixels += 1;
                ASSERT_EQ(at(circles_, origin.x() + x, origin.y() + y), expected)
                    << "circle of " << centre.value << " at " << x << ", " << y;
            }
        }
    }
    EXPECT_GT(shapePixels, size * size / 2);
    // The circle fills its mapped square, edge to edge.
    QRect bounds;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            if (at(alone, x, y) != kGrey) {
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_EQ(bounds, QRect(reference, QSize(size, size)));
}

// The outline is as wide as every line, along the rows and the columns.
TEST_P(DeviceScaleTest, OutlinesAndLinesHaveOneStrokeWidth)
{
    const int stroke = mapping_.strokeWidth();
    EXPECT_EQ(stroke, std::max(1, static_cast<int>(std::lround(GetParam().ratio))));
    for (const Centre& centre : GetParam().tree->centres) {
        const QPoint origin = circleOrigin(centre);
        const int size = circleSize();
        const int middle = size / 2;
        EXPECT_EQ(penRun(circles_, origin.x(), origin.y() + middle, 1, 0), stroke);
        EXPECT_EQ(penRun(circles_, origin.x() + size - 1, origin.y() + middle, -1, 0), stroke);
        EXPECT_EQ(penRun(circles_, origin.x() + middle, origin.y(), 0, 1), stroke);
        EXPECT_EQ(penRun(circles_, origin.x() + middle, origin.y() + size - 1, 0, -1), stroke);
    }
    for (const Line& line : GetParam().tree->lines) {
        // Across the line's main direction, between its two circles, every
        // column (or row) holds exactly `stroke` pen pixels in one run.
        const std::int64_t x0 = mapping_.map(line.x0), y0 = mapping_.map(line.y0);
        const std::int64_t x1 = mapping_.map(line.x1), y1 = mapping_.map(line.y1);
        const bool flat = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
        const int reach = static_cast<int>(mapping_.map(kCircleHalfSize)) + 1;
        const auto [from, to] = flat ? std::minmax(x0, x1) : std::minmax(y0, y1);
        const auto [low, high] = flat ? std::minmax(y0, y1) : std::minmax(x0, x1);
        int measured = 0;
        for (auto along = static_cast<int>(from) + reach; along < to - reach; ++along) {
            std::vector<int> pen;
            for (auto across = static_cast<int>(low) - stroke;
                 across <= static_cast<int>(high) + stroke; ++across) {
                const QRgb pixel = flat ? at(circles_, along, across) : at(circles_, across, along);
                if (isPen(pixel)) {
                    pen.push_back(across);
                }
            }
            ASSERT_EQ(static_cast<int>(pen.size()), stroke)
                << "line (" << line.x0 << ", " << line.y0 << ") to (" << line.x1 << ", " << line.y1
                << ") at " << along;
            EXPECT_EQ(pen.back() - pen.front() + 1, stroke) << "one run";
            ++measured;
        }
        EXPECT_GT(measured, 0);
    }
}

// Each circle stands where its logical centre maps to, and the lines reach
// into it: no gap between a line and the outline.
TEST_P(DeviceScaleTest, CentresAreWhereTheLogicalCentresMapTo)
{
    const double ratio = GetParam().ratio;
    for (const Centre& centre : GetParam().tree->centres) {
        const int x = static_cast<int>(std::floor(centre.x * ratio));
        const int y = static_cast<int>(std::floor(centre.y * ratio));
        ASSERT_EQ(at(circles_, x, y), kWhitePixel) << centre.value;
        int walk = x;
        while (!isPen(at(circles_, walk, y))) {
            --walk;
        }
        const int leftEdge = walk - penRun(circles_, walk, y, -1, 0) + 1;
        walk = x;
        while (!isPen(at(circles_, walk, y))) {
            ++walk;
        }
        const int rightEdge = walk + penRun(circles_, walk, y, 1, 0); // exclusive
        walk = y;
        while (!isPen(at(circles_, x, walk))) {
            --walk;
        }
        const int topEdge = walk - penRun(circles_, x, walk, 0, -1) + 1;
        walk = y;
        while (!isPen(at(circles_, x, walk))) {
            ++walk;
        }
        const int bottomEdge = walk + penRun(circles_, x, walk, 0, 1);
        EXPECT_EQ(rightEdge - leftEdge, circleSize()) << centre.value;
        EXPECT_EQ(bottomEdge - topEdge, circleSize()) << centre.value;
        EXPECT_LE(std::abs((leftEdge + rightEdge) / 2.0 - centre.x * ratio), 1.0) << centre.value;
        EXPECT_LE(std::abs((topEdge + bottomEdge) / 2.0 - centre.y * ratio), 1.0) << centre.value;
    }
}

// The numbers are written at the device size, each at the same place in its
// circle. Their character cells are filled first; the top-left corner of a
// cell lies 9.9 logical pixels from the centre, on the outline's inner edge:
// it may take a pixel off the inside of the outline there, but the outline
// stays closed.
TEST_P(DeviceScaleTest, NumbersStandInsideTheirCircles)
{
    QFont font = windowFont();
    font.setPixelSize(static_cast<int>(mapping_.map(11)));
    const QFontMetrics metrics(font);
    const int stroke = mapping_.strokeWidth();
    const int size = circleSize();
    const int offset = static_cast<int>(mapping_.cover(kCircleHalfSize - kTextOffset));
    QImage alone = boxImage(GetParam().ratio);
    RasterSurface reference(alone);
    reference.ellipse(0, 0, 2 * kCircleHalfSize, 2 * kCircleHalfSize);
    for (const Centre& centre : GetParam().tree->centres) {
        const QPoint origin = circleOrigin(centre);
        const QRect cells(
            origin + QPoint(offset, offset),
            QSize(metrics.horizontalAdvance(QString::number(centre.value)), metrics.height()));
        int ink = 0;
        int outlineTaken = 0;
        QRect inkBounds;
        for (int y = origin.y(); y < origin.y() + size; ++y) {
            for (int x = origin.x(); x < origin.x() + size; ++x) {
                const QRgb before = at(circles_, x, y);
                const QRgb after = at(picture_, x, y);
                if (after == before) {
                    continue;
                }
                ASSERT_TRUE(cells.contains(x, y)) << centre.value << " at " << x << ", " << y;
                if (before == kWhitePixel) {
                    ASSERT_EQ(after, kBlackPixel);
                    ink += 1;
                    inkBounds |= QRect(x, y, 1, 1);
                } else {
                    ASSERT_TRUE(isPen(before));
                    ASSERT_EQ(after, kWhitePixel);
                    outlineTaken += 1;
                }
            }
        }
        EXPECT_GT(ink, 0) << centre.value;
        EXPECT_LE(outlineTaken, stroke) << centre.value;
        // As tall as the font at the device size makes a digit.
        EXPECT_GE(inkBounds.height(), metrics.capHeight() - 1) << centre.value;

        // Closed: from the middle, no way through the white reaches the
        // outside of the circle.
        std::vector<QPoint> open{QPoint(size / 2, size / 2)};
        std::vector<bool> seen(static_cast<std::size_t>(size * size), false);
        while (!open.empty()) {
            const QPoint p = open.back();
            open.pop_back();
            if (p.x() < 0 || p.y() < 0 || p.x() >= size || p.y() >= size ||
                seen[static_cast<std::size_t>(p.y() * size + p.x())] ||
                isPen(at(picture_, origin.x() + p.x(), origin.y() + p.y()))) {
                continue;
            }
            seen[static_cast<std::size_t>(p.y() * size + p.x())] = true;
            ASSERT_NE(at(alone, p.x(), p.y()), kGrey)
                << "the outline of " << centre.value << " is open at " << p.x() << ", " << p.y();
            for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                open.push_back(p + step);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, DeviceScaleTest, ::testing::ValuesIn(scaleCases()),
                         [](const ::testing::TestParamInfo<ScaleCase>& info) {
                             return std::string(info.param.tree->title) + "At" +
                                    std::to_string(static_cast<int>(info.param.ratio * 100));
                         });

// At ratio 1 a node's circle is QPainter's own ellipse with a one-pixel
// outline, wherever it stands, cut by the edges too.
TEST(DeviceScale, CirclesAtRatioOneAreQPaintersEllipses)
{
    std::mt19937 rng(23);
    std::uniform_int_distribution<int> position(-30, 70);
    for (int round = 0; round < 300; ++round) {
        const int x1 = position(rng), y1 = position(rng);
        const int x2 = x1 + 2 * kCircleHalfSize, y2 = y1 + 2 * kCircleHalfSize;
        QImage ours(60, 50, QImage::Format_RGB32);
        ours.fill(kGrey);
        QImage qts = ours;
        RasterSurface surface(ours);
        surface.setPenColor(kBlue);
        surface.ellipse(x1, y1, x2, y2);
        {
            QPainter painter(&qts);
            QPen pen(QColor(0, 0, 255));
            pen.setWidth(1);
            pen.setCosmetic(true);
            painter.setPen(pen);
            painter.setBrush(Qt::white);
            painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
        }
        ASSERT_EQ(ours, qts) << "ellipse (" << x1 << ", " << y1 << ", " << x2 << ", " << y2 << ")";
    }
}

// Far off, huge or tiny shapes and lines stay safe at every ratio.
TEST(DeviceScale, ExtremeCoordinatesAtEveryRatio)
{
    for (double ratio : {1.25, 1.5, 1.75, 2.0, 3.0}) {
        QImage image = boxImage(ratio);
        RasterSurface surface(image);
        surface.rectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
        surface.moveTo(INT32_MIN, INT32_MIN);
        surface.lineTo(INT32_MAX, INT32_MAX);
        surface.ellipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
        surface.ellipse(-100000, 5, 100001, 2000005);
        surface.textOut(INT32_MAX, 5, "1");
        surface.textOut(INT32_MIN, INT32_MIN, "-2147483648");
        // The huge ellipse's top outline crosses the box on row 5: the
        // outline is `stroke` rows thick there.
        const DeviceMapping mapping(ratio);
        const int top = static_cast<int>(mapping.map(5));
        const int column = static_cast<int>(mapping.map(10));
        EXPECT_EQ(penRun(image, column, top, 0, 1), mapping.strokeWidth()) << ratio;
        EXPECT_EQ(at(image, column, top - 1), kWhitePixel) << ratio;
    }
}

} // namespace
