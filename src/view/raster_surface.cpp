#include "view/raster_surface.h"

#include "view/line_pixels.h"
#include "view/window_font.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdint>
#include <vector>

namespace {

QColor toQColor(Rgb color)
{
    return QColor(color.red, color.green, color.blue);
}

// Shapes that reach further than this beyond the image are drawn through a
// path cut to the image, so that QPainter never sees coordinates outside
// the range its fixed-point rasteriser handles.
constexpr std::int64_t kDirectMargin = 4096;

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
    std::vector<LineRun> runs;
    lineRuns(fromX, fromY, x, y, width(), height(), runs);
    if (runs.empty()) {
        return;
    }
    QPainter painter(&image_);
    const QColor color = toQColor(pen_);
    for (const LineRun& run : runs) {
        painter.fillRect(run.horizontal ? QRect(run.x, run.y, run.length, 1)
                                        : QRect(run.x, run.y, 1, run.length),
                         color);
    }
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
                      std::int64_t{x2} <= w + kDirectMargin &&
                      std::int64_t{y2} <= h + kDirectMargin;
    if (near) {
        // A cosmetic outline of QRect(x, y, w, h) covers columns x to x + w.
        painter.drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
        return;
    }
    // A huge ellipse: only its part around the image is drawn. The cut edges
    // lie two pixels outside the image, so their outline is never seen.
    QPainterPath shape;
    const double left = x1;
    const double top = y1;
    shape.addEllipse(QRectF(left, top, x2 - left - 1, y2 - top - 1));
    QPainterPath around;
    around.addRect(QRectF(-2, -2, w + 3, h + 3));
    painter.drawPath(shape.intersected(around));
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
