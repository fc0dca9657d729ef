// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/raster_surface.h"

#include "view/line_pixels.h"
#include "view/window_font.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

QColor toQColor(Rgb color)
{
    return QColor(color.red, color.green, color.blue);
}

// Ellipses that reach further than kDirectMargin beyond the image, or past
// kDirectLimit, are drawn here row by row, so that QPainter never sees
// coordinates outside the range its fixed-point rasteriser handles.
constexpr std::int64_t kDirectMargin = 4096;
constexpr std::int64_t kDirectLimit = 16384;

// A painter for one operation: nothing is smoothed, and the pen is solid and
// one pixel wide.
void prepare(QPainter& painter, Rgb pen, Rgb fill)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    QPen solid(toQColor(pen));
    solid.setStyle(Qt::SolidLine);
    solid.setWidth(1);
    solid.setCosmetic(true);
    solid.setCapStyle(Qt::FlatCap);
    solid.setJoinStyle(Qt::MiterJoin);
    painter.setPen(solid);
    painter.setBrush(toQColor(fill));
}

// True when the box of columns [x1, x2) and rows [y1, y2) shares no pixel
// with a surface of the given size (an empty box shares none).
bool outside(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2, int width,
             int height)
{
    return x2 <= x1 || y2 <= y1 || x2 <= 0 || y2 <= 0 || x1 >= width || y1 >= height;
}

// The pixels [left, right] of row `row` whose centres lie in the ellipse
// inscribed in the box from (x1, y1) to (x2, y2), which covers columns x1 to
// x2 - 1 and rows y1 to y2 - 1; cut to [-1, width] so that the cut ends stay
// off the image. Empty when left > right.
struct RowSpan {
    std::int64_t left;
    std::int64_t right;
};

RowSpan ellipseRow(std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2,
                   std::int64_t row, int width)
{
    if (row < y1 || row >= y2) {
        return {1, 0};
    }
    const long double centreX = (x1 + x2) / 2.0L;
    const long double centreY = (y1 + y2) / 2.0L;
    const long double radiusX = (x2 - x1) / 2.0L;
    const long double radiusY = (y2 - y1) / 2.0L;
    const long double dy = (row + 0.5L - centreY) / radiusY;
    const long double reach = radiusX * std::sqrt(std::max(0.0L, 1.0L - dy * dy));
    const auto clampToImage = [width](long double column) {
        return static_cast<std::int64_t>(std::clamp<long double>(column, -1, width));
    };
    return {clampToImage(std::ceil(centreX - reach - 0.5L)),
            clampToImage(std::floor(centreX + reach - 0.5L))};
}

// An ellipse too large for QPainter, drawn row by row over the image's rows
// only: every pixel of the ellipse is filled, and those next to a pixel
// outside it, on the same row or the rows above and below, are the outline.
void drawHugeEllipse(QPainter& painter, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                     std::int64_t y2, int width, int height, const QColor& pen, const QColor& fill)
{
    const std::int64_t firstRow = std::max<std::int64_t>(y1, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(y2 - 1, height - 1);
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        const RowSpan span = ellipseRow(x1, y1, x2, y2, row, width);
        if (span.left > span.right) {
            continue;
        }
        const RowSpan above = ellipseRow(x1, y1, x2, y2, row - 1, width);
        const RowSpan below = ellipseRow(x1, y1, x2, y2, row + 1, width);
        const std::int64_t innerLeft = std::max({span.left + 1, above.left, below.left});
        const std::int64_t innerRight = std::min({span.right - 1, above.right, below.right});
        const auto y = static_cast<int>(row);
        painter.fillRect(
            QRect(QPoint(static_cast<int>(span.left), y), QPoint(static_cast<int>(span.right), y)),
            pen);
        if (innerLeft <= innerRight && above.left <= above.right && below.left <= below.right) {
            painter.fillRect(QRect(QPoint(static_cast<int>(innerLeft), y),
                                   QPoint(static_cast<int>(innerRight), y)),
                             fill);
        }
    }
}

} // namespace

RasterSurface::RasterSurface(QImage& image) : image_(image)
{
    setFont(windowFont());
}

void RasterSurface::setFont(const QFont& font)
{
    font_ = font;
    const QFontMetrics metrics(font_);
    textAscent_ = metrics.ascent();
    textHeight_ = metrics.height();
}

void RasterSurface::moveTo(std::int32_t x, std::int32_t y)
{
    currentX_ = x;
    currentY_ = y;
}

void RasterSurface::lineTo(std::int32_t x, std::int32_t y)
{
    const std::int32_t fromX = currentX_;
    const std::int32_t fromY = currentY_;
    currentX_ = x;
    currentY_ = y;

    // The pixels are worked out here rather than by QPainter's line drawing:
    // that one decides by the line's direction which end it leaves out, and
    // this one always leaves out the end point, for any int32 coordinates.
    lineRuns(fromX, fromY, x, y, width(), height(), runs_);
    if (runs_.empty()) {
        return;
    }
    points_.clear();
    for (const LineRun& run : runs_) {
        for (std::int32_t k = 0; k < run.length; ++k) {
            points_.push_back(run.horizontal ? QPoint(run.x + k, run.y) : QPoint(run.x, run.y + k));
        }
    }
    QPainter painter(&image_);
    prepare(painter, pen_, fill_);
    // A cosmetic point with a flat cap may be left out; a square one is
    // exactly its pixel.
    QPen dot = painter.pen();
    dot.setCapStyle(Qt::SquareCap);
    painter.setPen(dot);
    painter.drawPoints(points_.data(), static_cast<int>(points_.size()));
}

void RasterSurface::ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const int w = width();
    const int h = height();
    if (outside(x1, y1, x2, y2, w, h)) {
        return;
    }
    QPainter painter(&image_);
    prepare(painter, pen_, fill_);
    const bool near = x1 >= -kDirectMargin && y1 >= -kDirectMargin &&
                      std::int64_t{x2} <= std::min(w + kDirectMargin, kDirectLimit) &&
                      std::int64_t{y2} <= std::min(h + kDirectMargin, kDirectLimit);
    if (near) {
        // A cosmetic outline of QRect(x, y, w, h) covers columns x to x + w.
        painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
        return;
    }
    drawHugeEllipse(painter, x1, y1, x2, y2, w, h, toQColor(pen_), toQColor(fill_));
}

void RasterSurface::textOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    if (text.empty()) {
        return;
    }
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const int advance = QFontMetrics(font_).horizontalAdvance(string);
    if (outside(x, y, std::int64_t{x} + advance, std::int64_t{y} + textHeight_, width(),
                height())) {
        return;
    }
    QPainter painter(&image_);
    prepare(painter, kBlack, fill_);
    painter.setFont(font_);
    // Opaque background: the character cells first, then the glyphs with the
    // cells' top-left corner at (x, y).
    painter.fillRect(QRect(x, y, advance, textHeight_), toQColor(fill_));
    painter.drawText(QPoint(x, y + textAscent_), string);
}

void RasterSurface::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const int w = width();
    const int h = height();
    if (outside(x1, y1, x2, y2, w, h)) {
        return;
    }
    // An edge outside the image stays outside when it is moved to one pixel
    // beyond the image's border, so the visible pixels do not change.
    const auto left = static_cast<int>(std::max<std::int64_t>(x1, -1));
    const auto top = static_cast<int>(std::max<std::int64_t>(y1, -1));
    const auto right = static_cast<int>(std::min<std::int64_t>(x2, std::int64_t{w} + 1));
    const auto bottom = static_cast<int>(std::min<std::int64_t>(y2, std::int64_t{h} + 1));

    QPainter painter(&image_);
    painter.fillRect(QRect(left, top, right - left, bottom - top), toQColor(pen_));
    if (right - left > 2 && bottom - top > 2) {
        painter.fillRect(QRect(left + 1, top + 1, right - left - 2, bottom - top - 2),
                         toQColor(fill_));
    }
}
