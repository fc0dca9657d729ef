// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "view/drawing_surface.h"
#include "view/line_pixels.h"

#include <QFont>
#include <QImage>
#include <QPoint>

#include <cstdint>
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
class RasterSurface : public DrawingSurface {
public:
    // Paints on `image`, which must outlive the surface. The pen starts black
    // at (0, 0), the fill is white and the font is windowFont(); needs a
    // QGuiApplication.
    explicit RasterSurface(QImage& image);

    int width() const override { return image_.width(); }
    int height() const override { return image_.height(); }

    void setPenColor(Rgb color) override { pen_ = color; }
    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;
    void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void textOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

    Rgb penColor() const { return pen_; }
    Rgb fillColor() const { return fill_; }
    void setFillColor(Rgb color) { fill_ = color; }
    const QFont& font() const { return font_; }
    void setFont(const QFont& font);

private:
    QImage& image_;
    Rgb pen_ = kBlack;
    Rgb fill_ = kWhite;
    std::int32_t currentX_ = 0;
    std::int32_t currentY_ = 0;
    QFont font_;
    int textAscent_ = 0;
    int textHeight_ = 0;
    // Scratch space for the pixels of one line, kept to spare allocations.
    std::vector<LineRun> runs_;
    std::vector<QPoint> points_;
};
