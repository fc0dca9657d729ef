#include "support/recording_surface.h"

#include <ostream>
#include <sstream>

namespace {

DrawOp make(DrawOp::Kind kind, std::int32_t a = 0, std::int32_t b = 0, std::int32_t c = 0,
            std::int32_t d = 0)
{
    DrawOp op{kind, a, b, c, d, Rgb{}, std::string()};
    return op;
}

} // namespace

DrawOp DrawOp::setPenColor(Rgb color)
{
    DrawOp op = make(Kind::SetPenColor);
    op.color = color;
    return op;
}

DrawOp DrawOp::moveTo(std::int32_t x, std::int32_t y)
{
    return make(Kind::MoveTo, x, y);
}

DrawOp DrawOp::lineTo(std::int32_t x, std::int32_t y)
{
    return make(Kind::LineTo, x, y);
}

DrawOp DrawOp::ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    return make(Kind::Ellipse, x1, y1, x2, y2);
}

DrawOp DrawOp::textOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    DrawOp op = make(Kind::TextOut, x, y);
    op.text = std::string(text);
    return op;
}

DrawOp DrawOp::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    return make(Kind::Rectangle, x1, y1, x2, y2);
}

std::string describe(const DrawOp& op)
{
    std::ostringstream out;
    switch (op.kind) {
    case DrawOp::Kind::SetPenColor:
        out << "setPenColor(" << int{op.color.red} << ", " << int{op.color.green} << ", "
            << int{op.color.blue} << ")";
        break;
    case DrawOp::Kind::MoveTo:
        out << "moveTo(" << op.a << ", " << op.b << ")";
        break;
    case DrawOp::Kind::LineTo:
        out << "lineTo(" << op.a << ", " << op.b << ")";
        break;
    case DrawOp::Kind::Ellipse:
        out << "ellipse(" << op.a << ", " << op.b << ", " << op.c << ", " << op.d << ")";
        break;
    case DrawOp::Kind::TextOut:
        out << "textOut(" << op.a << ", " << op.b << ", \"" << op.text << "\")";
        break;
    case DrawOp::Kind::Rectangle:
        out << "rectangle(" << op.a << ", " << op.b << ", " << op.c << ", " << op.d << ")";
        break;
    }
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const DrawOp& op)
{
    return out << describe(op);
}

void RecordingSurface::setPenColor(Rgb color)
{
    pen_ = color;
    ops_.push_back(DrawOp::setPenColor(color));
}

void RecordingSurface::moveTo(std::int32_t x, std::int32_t y)
{
    ops_.push_back(DrawOp::moveTo(x, y));
}

void RecordingSurface::lineTo(std::int32_t x, std::int32_t y)
{
    ops_.push_back(DrawOp::lineTo(x, y));
}

void RecordingSurface::ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    ops_.push_back(DrawOp::ellipse(x1, y1, x2, y2));
}

void RecordingSurface::textOut(std::int32_t x, std::int32_t y, std::string_view text)
{
    ops_.push_back(DrawOp::textOut(x, y, text));
}

void RecordingSurface::rectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    ops_.push_back(DrawOp::rectangle(x1, y1, x2, y2));
}
