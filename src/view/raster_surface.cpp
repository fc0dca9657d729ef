// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/raster_surface.h"

#include "view/line_pixels.h"
#include "view/window_font.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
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

// Fills rectangles of an image's pixels, clipped to the image. Narrow ones in
// 32-bit images, such as the runs of a circle or a line, are written
// directly; QPainter's call would cost more than the few pixels. Wide ones,
// and other formats, go through QPainter, whose fill is vectorised.
class PixelFiller {
public:
    explicit PixelFiller(QImage& image) : image_(image)
    {
        const QImage::Format format = image.format();
        direct_ = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                  format == QImage::Format_ARGB32_Premultiplied;
    }

    void fill(std::int64_t x, std::int64_t y, std::int64_t width, std::int64_t height, Rgb color)
    {
        const std::int64_t left = std::max<std::int64_t>(x, 0);
        const std::int64_t top = std::max<std::int64_t>(y, 0);
        const std::int64_t right = std::min<std::int64_t>(x + width, image_.width());
        const std::int64_t bottom = std::min<std::int64_t>(y + height, image_.height());
        if (left >= right || top >= bottom) {
            return;
        }
        if (!direct_ || right - left > kDirectFillWidth) {
            if (!painter_.isActive()) {
                painter_.begin(&image_);
            }
            painter_.fillRect(QRect(static_cast<int>(left), static_cast<int>(top),
                                    static_cast<int>(right - left), static_cast<int>(bottom - top)),
                              toQColor(color));
            return;
        }
        if (bits_ == nullptr) {
            bits_ = image_.bits();
        }
        const QRgb pixel = qRgb(color.red, color.green, color.blue);
        for (auto row = top; row < bottom; ++row) {
            auto* line = reinterpret_cast<QRgb*>(bits_ + row * image_.bytesPerLine());
            std::fill(line + left, line + right, pixel);
        }
    }

private:
    static constexpr std::int64_t kDirectFillWidth = 64;

    QImage& image_;
    uchar* bits_ = nullptr;
    QPainter painter_;
    bool direct_ = false;
};

// An ellipse too large to keep as a shape, drawn row by row over the image's
// rows only: every pixel of the ellipse is filled, and those less than
// `stroke` pixels from a pixel outside it, along the row or the column, are
// the outline.
void drawHugeEllipse(PixelFiller& pixels, std::int64_t x1, std::int64_t y1, std::int64_t x2,
                     std::int64_t y2, int width, int height, int stroke, Rgb pen, Rgb fill)
{
    const std::int64_t firstRow = std::max<std::int64_t>(y1, 0);
    const std::int64_t lastRow = std::min<std::int64_t>(y2 - 1, height - 1);
    for (std::int64_t row = firstRow; row <= lastRow; ++row) {
        const RowSpan span = ellipseRow(x1, y1, x2, y2, row, width);
        if (span.left > span.right) {
            continue;
        }
        std::int64_t innerLeft = span.left + stroke;
        std::int64_t innerRight = span.right - stroke;
        for (int k = 1; k <= stroke; ++k) {
            const RowSpan above = ellipseRow(x1, y1, x2, y2, row - k, width);
            const RowSpan below = ellipseRow(x1, y1, x2, y2, row + k, width);
            if (above.left > above.right || below.left > below.right) {
                innerLeft = 1;
                innerRight = 0;
                break;
            }
            innerLeft = std::max({innerLeft, above.left, below.left});
            innerRight = std::min({innerRight, above.right, below.right});
        }
        pixels.fill(span.left, row, span.right - span.left + 1, 1, pen);
        if (innerLeft <= innerRight) {
            pixels.fill(innerLeft, row, innerRight - innerLeft + 1, 1, fill);
        }
    }
}

// Ellipses up to this size, in device pixels, are kept as a shape.
constexpr int kShapeLimit = 256;

} // namespace

// The pixels of an ellipse of one size, as runs on its rows: the outline in
// the pen colour, the inside in the fill colour. Drawn at any place, it has
// the same pixels there.
struct RasterSurface::EllipseShape {
    struct Run {
        int row;
        int column;
        int length;
        bool outline;
    };
    int width = 0;
    int height = 0;
    int stroke = 0;
    std::vector<Run> runs;
};

RasterSurface::RasterSurface(QImage& image) : image_(image)
{
    setFont(windowFont());
}

RasterSurface::~RasterSurface() = default;

DeviceMapping RasterSurface::mapping() const
{
    return DeviceMapping(image_.devicePixelRatio());
}

int RasterSurface::width() const
{
    return static_cast<int>(mapping().logicalOf(image_.width()));
}

int RasterSurface::height() const
{
    return static_cast<int>(mapping().logicalOf(image_.height()));
}

QImage& RasterSurface::devicePixels(QImage& view)
{
    if (image_.devicePixelRatio() == 1.0) {
        return image_;
    }
    // Shares the image's memory: what is painted here lands in the image.
    view = QImage(image_.bits(), image_.width(), image_.height(), image_.bytesPerLine(),
                  image_.format());
    return view;
}

void RasterSurface::setFont(const QFont& font)
{
    font_ = font;
    deviceFontRatio_ = 0;
}

const QFont& RasterSurface::deviceFont(const DeviceMapping& mapping)
{
    if (deviceFontRatio_ != mapping.ratio()) {
        deviceFont_ = font_;
        if (!mapping.isIdentity()) {
            // At the device size the glyphs and their advances fit whole
            // device pixels: full hinting, the design's spacing.
            deviceFont_.setHintingPreference(QFont::PreferFullHinting);
            deviceFont_.setLetterSpacing(QFont::PercentageSpacing, 100);
            if (font_.pixelSize() > 0) {
                deviceFont_.setPixelSize(static_cast<int>(mapping.map(font_.pixelSize())));
            } else {
                deviceFont_.setPointSizeF(font_.pointSizeF() * mapping.ratio());
            }
        }
        const QFontMetrics metrics(deviceFont_);
        textAscent_ = metrics.ascent();
        textHeight_ = metrics.height();
        deviceFontRatio_ = mapping.ratio();
    }
    return deviceFont_;
}

const RasterSurface::EllipseShape& RasterSurface::ellipseShape(int width, int height, int stroke)
{
    if (shape_ && shape_->width == width && shape_->height == height && shape_->stroke == stroke) {
        return *shape_;
    }
    // QPainter's ellipse with a one-pixel outline; wider outlines take the
    // pixels of its area that lie less than `stroke` pixels from its outside
    // along the row or the column, so that they are `stroke` wide across.
    constexpr QRgb kOutside = 0xffff0000;
    QImage mask(width, height, QImage::Format_RGB32);
    mask.fill(kOutside);
    {
        QPainter painter(&mask);
        prepare(painter, kBlack, kWhite);
        painter.drawEllipse(QRect(0, 0, width - 1, height - 1));
    }
    const auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && mask.pixel(x, y) != kOutside;
    };
    auto shape = std::make_unique<EllipseShape>();
    shape->width = width;
    shape->height = height;
    shape->stroke = stroke;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width;) {
            if (!inside(x, y)) {
                ++x;
                continue;
            }
            const auto outline = [&](int column) {
                if (stroke == 1) {
                    return mask.pixel(column, y) != 0xffffffff;
                }
                for (int k = 1; k <= stroke; ++k) {
                    if (!inside(column - k, y) || !inside(column + k, y) ||
                        !inside(column, y - k) || !inside(column, y + k)) {
                        return true;
                    }
                }
                return false;
            };
            const bool kind = outline(x);
            int end = x + 1;
            while (end < width && inside(end, y) && outline(end) == kind) {
                ++end;
            }
            shape->runs.push_back({y, x, end - x, kind});
            x = end;
        }
    }
    shape_ = std::move(shape);
    return *shape_;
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
    if (image_.isNull()) {
        return;
    }

    // The pixels are worked out here rather than by QPainter's line drawing:
    // that one decides by the line's direction which end it leaves out, and
    // this one always leaves out the end point, for any int32 coordinates.
    // A wider line is the same steps, each `stroke` pixels across the line's
    // main direction, reaching right and down from the one-pixel line: the
    // pixel (x, y) of a logical line becomes the square at the device (x, y).
    const DeviceMapping map = mapping();
    const int stroke = map.strokeWidth();
    const int reach = stroke - 1;
    lineRuns(map.map(fromX) + reach, map.map(fromY) + reach, map.map(x) + reach, map.map(y) + reach,
             image_.width() + reach, image_.height() + reach, runs_);
    if (runs_.empty()) {
        return;
    }
    QImage view;
    QImage& device = devicePixels(view);
    PixelFiller pixels(device);
    for (const LineRun& run : runs_) {
        const std::int64_t left = std::int64_t{run.x} - reach;
        const std::int64_t top = std::int64_t{run.y} - reach;
        if (run.horizontal) {
            pixels.fill(left, top, run.length, stroke, pen_);
        } else {
            pixels.fill(left, top, stroke, run.length, pen_);
        }
    }
}

void RasterSurface::ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (image_.isNull()) {
        return;
    }
    const DeviceMapping map = mapping();
    // Placed at its mapped corner with its mapped size, so that every
    // ellipse of one size has the same pixels.
    const std::int64_t left = map.map(x1);
    const std::int64_t top = map.map(y1);
    const std::int64_t right = left + map.map(std::int64_t{x2} - x1);
    const std::int64_t bottom = top + map.map(std::int64_t{y2} - y1);
    anchor_ = Anchor{x1, y1, x2, y2, left, top};
    const int w = image_.width();
    const int h = image_.height();
    if (outside(left, top, right, bottom, w, h)) {
        return;
    }
    const int stroke = map.strokeWidth();
    QImage view;
    QImage& device = devicePixels(view);
    PixelFiller pixels(device);
    if (right - left <= kShapeLimit && bottom - top <= kShapeLimit) {
        const EllipseShape& shape =
            ellipseShape(static_cast<int>(right - left), static_cast<int>(bottom - top), stroke);
        for (const EllipseShape::Run& run : shape.runs) {
            pixels.fill(left + run.column, top + run.row, run.length, 1,
                        run.outline ? pen_ : fill_);
        }
        return;
    }
    const bool near = left >= -kDirectMargin && top >= -kDirectMargin &&
                      right <= std::min(w + kDirectMargin, kDirectLimit) &&
                      bottom <= std::min(h + kDirectMargin, kDirectLimit);
    if (near && stroke == 1) {
        QPainter painter(&device);
        prepare(painter, pen_, fill_);
        // A cosmetic outline of QRect(x, y, w, h) covers columns x to x + w.
        painter.drawEllipse(QRect(static_cast<int>(left), static_cast<int>(top),
                                  static_cast<int>(right - left - 1),
                                  static_cast<int>(bottom - top - 1)));
        return;
    }
    drawHugeEllipse(pixels, left, top, right, bottom, w, h, stroke, pen_, fill_);
}

void RasterSurface::textOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    if (text.empty() || image_.isNull()) {
        return;
    }
    const DeviceMapping map = mapping();
    const QFont& font = deviceFont(map);
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const int advance = QFontMetrics(font).horizontalAdvance(string);
    // A number written inside the circle just drawn stands where it stands
    // in every other circle: its offset from the circle's corner is mapped,
    // not its own position, which could round the other way. The offset is
    // rounded up, towards the middle: the cells' top-left corner lies right
    // on the outline's inner edge, and rounded down it would cut through a
    // wider outline.
    std::int64_t left = map.map(x);
    std::int64_t top = map.map(y);
    if (anchor_ && x >= anchor_->x1 && x < anchor_->x2 && y >= anchor_->y1 && y < anchor_->y2) {
        left = anchor_->deviceX + map.cover(std::int64_t{x} - anchor_->x1);
        top = anchor_->deviceY + map.cover(std::int64_t{y} - anchor_->y1);
    }
    if (outside(left, top, left + advance, top + textHeight_, image_.width(), image_.height())) {
        return;
    }
    QImage view;
    QImage& device = devicePixels(view);
    QPainter painter(&device);
    prepare(painter, kBlack, fill_);
    painter.setFont(font);
    // Opaque background: the character cells first, then the glyphs with the
    // cells' top-left corner at (x, y).
    const auto cellLeft = static_cast<int>(left);
    const auto cellTop = static_cast<int>(top);
    painter.fillRect(QRect(cellLeft, cellTop, advance, textHeight_), toQColor(fill_));
    painter.drawText(QPoint(cellLeft, cellTop + textAscent_), string);
}

void RasterSurface::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    if (image_.isNull()) {
        return;
    }
    const DeviceMapping map = mapping();
    const int w = image_.width();
    const int h = image_.height();
    const int stroke = map.strokeWidth();
    std::int64_t left = map.map(x1);
    std::int64_t top = map.map(y1);
    std::int64_t right = map.map(x2);
    std::int64_t bottom = map.map(y2);
    if (outside(left, top, right, bottom, w, h)) {
        return;
    }
    // An edge outside the image stays outside when it is moved to just
    // beyond the image's border, so the visible pixels do not change.
    left = std::max<std::int64_t>(left, -stroke);
    top = std::max<std::int64_t>(top, -stroke);
    right = std::min<std::int64_t>(right, std::int64_t{w} + stroke);
    bottom = std::min<std::int64_t>(bottom, std::int64_t{h} + stroke);

    QImage view;
    QImage& device = devicePixels(view);
    PixelFiller pixels(device);
    pixels.fill(left, top, right - left, bottom - top, pen_);
    if (right - left > 2 * stroke && bottom - top > 2 * stroke) {
        pixels.fill(left + stroke, top + stroke, right - left - 2 * stroke,
                    bottom - top - 2 * stroke, fill_);
    }
}
