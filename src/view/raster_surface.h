// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "view/device_mapping.h"
#include "view/drawing_surface.h"
#include "view/line_pixels.h"

#include <QFont>
#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// A drawing surface that paints on a QImage through QPainter, pixel for pixel
// as the tree picture expects rather than as Qt draws by default: right and
// bottom bounds are exclusive, a line leaves out its end point, the pen is
// solid and 1 px wide, nothing is antialiased (text included), text cells are
// filled with the fill colour before the glyphs, and everything is clipped to
// the image. Coordinates may be anything in int32: lines are clipped here and
// shapes wholly off the image are dropped before anything reaches QPainter.
//
// The image may be replaced by another one of any size between two calls; the
// surface keeps no size and no painter across calls.
//
// An image with a device pixel ratio (QImage::setDevicePixelRatio) holds the
// picture at a screen's resolution: the operations still take logical
// pixels, and one DeviceMapping turns them into the image's pixels. A circle
// of a node is then the same bitmap wherever it stands, every line and
// outline is strokeWidth() pixels wide, and text is written in the surface's
// font at the device size. Such an image is DeviceMapping::cover() of the
// logical size in each direction (ratios of 1 and above); width() and
// height() give the logical size back. At ratio 1 every pixel is as without.
class RasterSurface : public DrawingSurface {
public:
    // Paints on `image`, which must outlive the surface. The pen starts black
    // at (0, 0), the fill is white and the font is windowFont(); needs a
    // QGuiApplication.
    explicit RasterSurface(QImage& image);
    ~RasterSurface() override;
    RasterSurface(const RasterSurface&) = delete;
    RasterSurface& operator=(const RasterSurface&) = delete;

    // The logical size.
    int width() const override;
    int height() const override;

    void setPenColor(Rgb color) override { pen_ = color; }
    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;
    void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void textOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

    Rgb penColor() const { return pen_; }
    const QFont& font() const { return font_; }
    void setFont(const QFont& font);

    // The rounding from the image's logical pixels to its own.
    DeviceMapping mapping() const;

private:
    struct EllipseShape;
    // The image's pixels without its ratio, so that QPainter draws on them
    // one to one: the image itself at ratio 1, else `view` made to share its
    // memory.
    QImage& devicePixels(QImage& view);
    const EllipseShape& ellipseShape(int width, int height, int stroke);
    const QFont& deviceFont(const DeviceMapping& mapping);

    QImage& image_;
    Rgb pen_ = kBlack;
    Rgb fill_ = kWhite;
    std::int32_t currentX_ = 0;
    std::int32_t currentY_ = 0;
    QFont font_;
    // font_ at the device size of the last ratio, with its metrics.
    QFont deviceFont_;
    double deviceFontRatio_ = 0;
    int textAscent_ = 0;
    int textHeight_ = 0;
    // The pixels of the last ellipse size drawn: every node's circle.
    std::unique_ptr<EllipseShape> shape_;
    // The last ellipse's logical box and its device corner: text written
    // inside it is placed from that corner, so that a node's number keeps
    // the same place in its circle wherever the circle stands.
    struct Anchor {
        std::int64_t x1, y1, x2, y2;
        std::int64_t deviceX, deviceY;
    };
    std::optional<Anchor> anchor_;
    // Scratch space for the pixels of one line, kept to spare allocations.
    std::vector<LineRun> runs_;
};
