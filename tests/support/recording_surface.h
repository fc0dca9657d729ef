#pragma once

#include "view/drawing_surface.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

// One logged surface operation with its arguments.
struct DrawOp {
    enum class Kind { SetPenColor, MoveTo, LineTo, Ellipse, TextOut, Rectangle };

    Kind kind;
    // x, y for MoveTo, LineTo and TextOut; x1, y1, x2, y2 for Ellipse and
    // Rectangle; unused entries are 0.
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;
    std::int32_t d = 0;
    Rgb color{};      // SetPenColor only
    std::string text; // TextOut only

    friend bool operator==(const DrawOp&, const DrawOp&) = default;

    static DrawOp setPenColor(Rgb color);
    static DrawOp moveTo(std::int32_t x, std::int32_t y);
    static DrawOp lineTo(std::int32_t x, std::int32_t y);
    static DrawOp ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    static DrawOp textOut(std::int32_t x, std::int32_t y, std::string_view text);
    static DrawOp rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
};

// Readable form, e.g. "ellipse(398, 40, 418, 60)" or "textOut(401, 43, \"5\")".
std::string describe(const DrawOp& op);
std::ostream& operator<<(std::ostream& out, const DrawOp& op);

// A surface that draws nothing and logs every operation in order, for
// comparing whole drawings. It keeps the pen colour like a real surface.
class RecordingSurface : public DrawingSurface {
public:
    RecordingSurface(int width, int height) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }

    void setPenColor(Rgb color) override;
    void moveTo(std::int32_t x, std::int32_t y) override;
    void lineTo(std::int32_t x, std::int32_t y) override;
    void ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
    void textOut(std::int32_t x, std::int32_t y, std::string_view text) override;
    void rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

    const std::vector<DrawOp>& ops() const { return ops_; }
    void clearLog() { ops_.clear(); }
    Rgb penColor() const { return pen_; }

private:
    int width_;
    int height_;
    Rgb pen_ = kBlack;
    std::vector<DrawOp> ops_;
};
