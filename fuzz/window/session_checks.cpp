// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/session_checks.h"

#include "support/recording_presenter.h"
#include "support/tree_checks.h"
#include "tree/search_tree.h"
#include "view/window_font.h"
#include "widgets/line_field/line_field.h"
#include "widgets/paint_box.h"
#include "widgets/radio_group.h"
#include "widgets/spin_field.h"
#include "window/main_window.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::vector<std::string>& steps()
{
    static std::vector<std::string> log;
    return log;
}

std::string quoted(const QString& text)
{
    std::string result = "\"";
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            result += "\\x" + std::to_string(c.unicode());
        else
            result += QString(c).toStdString();
    }
    return result + "\"";
}

void requireText(const QString& got, const QString& expected, const char* what)
{
    if (got != expected)
        sessionFailed(__FILE__, __LINE__, what,
                      "shows " + quoted(got) + ", expected " + quoted(expected));
}

constexpr QRgb kBlackPixel = 0xFF000000;
constexpr QRgb kWhitePixel = 0xFFFFFFFF;
constexpr QRgb kBluePixel = 0xFF0000FF;

// The first x in [from, to) where the rows differ, or `to`.
int firstDifference(const QRgb* row, const QRgb* expected, int from, int to)
{
    if (from >= to || std::memcmp(row + from, expected + from,
                                  static_cast<std::size_t>(to - from) * sizeof(QRgb)) == 0)
        return to;
    return static_cast<int>(std::mismatch(row + from, row + to, expected + from).first - row);
}

std::string pixelText(int x, int y, QRgb color)
{
    char text[64];
    std::snprintf(text, sizeof text, "pixel (%d, %d) is #%06x", x, y,
                  static_cast<unsigned>(color & 0xFFFFFF));
    return text;
}

} // namespace

void logStep(std::string step)
{
    steps().push_back(std::move(step));
}

void forgetSteps()
{
    steps().clear();
}

void sessionFailed(const char* file, int line, const char* what, const std::string& detail)
{
    std::fprintf(stderr, "\nThe window session, step by step:\n");
    for (std::size_t i = 0; i < steps().size(); ++i)
        std::fprintf(stderr, "  %zu. %s\n", i + 1, steps()[i].c_str());
    std::fprintf(stderr, "%s:%d: after the last step: %s", file, line, what);
    if (!detail.empty())
        std::fprintf(stderr, " (%s)", detail.c_str());
    std::fprintf(stderr, "\n");
    std::abort();
}

QString expectedCircleName(const picture::Circle& circle)
{
    QString name = QString::number(circle.value);
    switch (circle.hang) {
    case picture::Hang::Top:
        name += QStringLiteral(", Wurzel");
        break;
    case picture::Hang::Left:
        name += QStringLiteral(", linkes Kind von %1").arg(circle.parentValue);
        break;
    case picture::Hang::Right:
        name += QStringLiteral(", rechtes Kind von %1").arg(circle.parentValue);
        break;
    }
    if (circle.hasLeft && circle.hasRight)
        name += QStringLiteral(", 2 Kinder");
    else if (circle.hasLeft)
        name += QStringLiteral(", 1 Kind links");
    else if (circle.hasRight)
        name += QStringLiteral(", 1 Kind rechts");
    else
        name += QStringLiteral(", Blatt");
    if (circle.picked)
        name += QStringLiteral(", gewählt");
    return name;
}

SessionChecks::SessionChecks(TForm1& form, RecordingPresenter& presenter)
    : form_(form), presenter_(presenter),
      windowColor_(form.palette().color(QPalette::Button).rgb()), font_(windowFont()),
      textHeight_(QFontMetrics(font_).height())
{
    messagesSeen_ = presenter_.messages.size();
    errorsSeen_ = presenter_.errors.size();
    SESSION_REQUIRE(form.Box->picture().devicePixelRatio() == 1.0,
                    "the session runs at a pixel ratio of 1");
}

void SessionChecks::check(const SessionModel& model)
{
    checkTree(model);
    checkFields(model);
    checkMessages(model);
    checkPicture(model);
    checkCircles(model);
}

void SessionChecks::checkTree(const SessionModel& model)
{
    // The node recorded for each value: one that came with this step is
    // looked up; one that went is dropped.
    const std::vector<std::int32_t> values = model.tree().inorder();
    std::map<std::int32_t, const TNode*> nodes;
    for (std::int32_t value : values) {
        auto known = nodeOf_.find(value);
        nodes[value] = known != nodeOf_.end() ? known->second : nodeHolding(root, value);
    }
    nodeOf_ = std::move(nodes);
    ::checkTree(root, model.tree(), nodeOf_);
}

void SessionChecks::checkFields(const SessionModel& model)
{
    using Field = SessionModel::Field;
    requireText(form_.Edit1->text(), model.text(Field::Insert), "the insert field");
    requireText(form_.Edit2->text(), model.outputText(), "the output field");
    requireText(form_.Edit3->text(), model.text(Field::Delete), "the delete field");
    requireText(form_.Edit4->text(), model.text(Field::Search), "the search field");
    requireText(form_.SpinEdit1->lineEdit()->text(), model.spreadText(), "the spread field");
    SESSION_REQUIRE(form_.SpinEdit1->hasFocus() == model.spreadFocused(),
                    "the spread field has the focus or not");
    SESSION_REQUIRE(form_.RadioGroup2->itemIndex() == model.order(), "the chosen traversal");
    SESSION_REQUIRE(form_.size() == model.windowSize(), "the window's size");
    SESSION_REQUIRE(form_.Box->geometry() == model.boxGeometry(), "the box's place and size");
}

void SessionChecks::checkMessages(const SessionModel& model)
{
    const SessionModel::Step& step = model.step();
    const std::vector<QString> messages(presenter_.messages.begin() +
                                            static_cast<std::ptrdiff_t>(messagesSeen_),
                                        presenter_.messages.end());
    const std::vector<QString> errors(presenter_.errors.begin() +
                                          static_cast<std::ptrdiff_t>(errorsSeen_),
                                      presenter_.errors.end());
    messagesSeen_ = presenter_.messages.size();
    errorsSeen_ = presenter_.errors.size();
    SESSION_REQUIRE(messages.size() == step.messages.size(), "the number of messages");
    for (std::size_t i = 0; i < messages.size(); ++i)
        requireText(messages[i], step.messages[i], "a message");
    SESSION_REQUIRE(errors.size() == step.errors.size(), "the number of error boxes");
    for (std::size_t i = 0; i < errors.size(); ++i)
        requireText(errors[i], step.errors[i], "an error box");
}

void SessionChecks::checkPicture(const SessionModel& model)
{
    const QImage picture = form_.Box->picture().convertToFormat(QImage::Format_RGB32);
    SESSION_REQUIRE(picture.size() == QSize(model.windowSize().width(), SessionModel::kBoxHeight),
                    "the picture has the box's size");
    const int width = picture.width();
    const int height = picture.height();
    auto rowOf = [&](int y) { return reinterpret_cast<const QRgb*>(picture.constScanLine(y)); };
    auto shownRow = [&](int y) { return shown_.data() + static_cast<std::size_t>(y) * width; };
    switch (model.step().picture) {
    case SessionModel::PictureChange::None:
        SESSION_REQUIRE(shown_.size() == static_cast<std::size_t>(width) * height,
                        "a step that draws nothing changed the picture's size");
        for (int y = 0; y < height; ++y)
            if (const int x = firstDifference(rowOf(y), shownRow(y), 0, width); x < width)
                sessionFailed(__FILE__, __LINE__, "a step that draws nothing changed the picture",
                              pixelText(x, y, rowOf(y)[x]));
        break;
    case SessionModel::PictureChange::WipedAll: {
        const std::vector<QRgb> wiped(static_cast<std::size_t>(width), windowColor_);
        for (int y = 0; y < height; ++y)
            if (const int x = firstDifference(rowOf(y), wiped.data(), 0, width); x < width)
                sessionFailed(__FILE__, __LINE__, "the wiped box shows something",
                              pixelText(x, y, rowOf(y)[x]));
        break;
    }
    case SessionModel::PictureChange::WipedPart: {
        const QRect wiped = model.step().wiped;
        for (int y = 0; y < height; ++y) {
            const QRgb* row = rowOf(y);
            const QRgb* before = shownRow(y);
            for (int x = 0; x < width; ++x) {
                const QRgb expected = wiped.contains(x, y) ? windowColor_ : before[x];
                if (row[x] != expected)
                    sessionFailed(__FILE__, __LINE__, "a repaint by Qt did not wipe its part alone",
                                  pixelText(x, y, row[x]));
            }
        }
        break;
    }
    case SessionModel::PictureChange::Drawn:
        checkDrawing(picture, *model.lastPass());
        break;
    }
    // A copy of our own: a second reference to the box's picture would make
    // the next drawing copy it.
    shown_.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        std::copy(rowOf(y), rowOf(y) + width, shownRow(y));
}

int SessionChecks::textWidth(std::int32_t value)
{
    auto known = textWidths_.find(value);
    if (known != textWidths_.end())
        return known->second;
    const int width = QFontMetrics(font_).horizontalAdvance(QString::number(value));
    textWidths_.emplace(value, width);
    return width;
}

// What a drawing must look like, where the drawing toolkit's choice of pixels
// leaves no doubt:
//  - every pixel that no shape of the pass can reach is white inside and
//    black on the one-pixel frame that clearing the box leaves;
//  - blue appears only in the squares of the picked circles;
//  - a circle's outline passes through the two middle pixels of its top row,
//    (x - 1, y - 10) and (x, y - 10): blue when it is picked, black when not,
//    wherever nothing drawn later reaches them.
// A shape reaches: a circle its 20 x 20 square; a number its character cells,
// with a margin of 2 pixels; a line the pixels within 1 of its track, a row
// above and below. Each shape's reach is kept row by row as spans.
void SessionChecks::checkDrawing(const QImage& picture, const picture::Pass& pass)
{
    using picture::Shape;
    const int width = picture.width();
    const int height = picture.height();
    SESSION_REQUIRE(width == pass.width && height == pass.height, "the pass fits the box");

    blackRow_.assign(static_cast<std::size_t>(width), kBlackPixel);
    whiteRow_.assign(static_cast<std::size_t>(width), kWhitePixel);
    whiteRow_.front() = whiteRow_.back() = kBlackPixel;
    reach_.resize(static_cast<std::size_t>(height));
    for (std::vector<Reach>& row : reach_)
        row.clear();
    auto add = [&](std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                   int shape, bool picked) {
        left = std::max<std::int64_t>(left, 0);
        right = std::min<std::int64_t>(right, width - 1);
        if (left > right)
            return;
        for (std::int64_t y = std::max<std::int64_t>(top, 0);
             y <= std::min<std::int64_t>(bottom, height - 1); ++y)
            reach_[static_cast<std::size_t>(y)].push_back(
                {static_cast<int>(left), static_cast<int>(right), shape, picked});
    };

    for (std::size_t i = 0; i < pass.shapes.size(); ++i) {
        const Shape& shape = pass.shapes[i];
        const int index = static_cast<int>(i);
        const std::int64_t x0 = shape.x0;
        const std::int64_t y0 = shape.y0;
        switch (shape.kind) {
        case Shape::Kind::Circle:
            add(x0 - 10, y0 - 10, x0 + 9, y0 + 9, index, shape.picked);
            break;
        case Shape::Kind::Text:
            add(x0 - 2, y0 - 2, x0 + textWidth(shape.value) + 2, y0 + textHeight_ + 2, index,
                false);
            break;
        case Shape::Kind::Line: {
            // The track's x over the rows y - 1 to y + 1, within the line.
            const long double dx = static_cast<long double>(shape.x1) - shape.x0;
            const long double dy = static_cast<long double>(shape.y1) - shape.y0;
            const std::int64_t top = std::min(shape.y0, shape.y1) - 1;
            const std::int64_t bottom = std::max(shape.y0, shape.y1) + 1;
            for (std::int64_t y = std::max<std::int64_t>(top, 0);
                 y <= std::min<std::int64_t>(bottom, height - 1); ++y) {
                const long double from =
                    dy == 0 ? 0 : std::clamp<long double>((y - 1 - y0) / dy, 0, 1);
                const long double to =
                    dy == 0 ? 1 : std::clamp<long double>((y + 1 - y0) / dy, 0, 1);
                const long double a = x0 + dx * from;
                const long double b = x0 + dx * to;
                add(static_cast<std::int64_t>(std::floor(std::min(a, b))) - 1, y,
                    static_cast<std::int64_t>(std::ceil(std::max(a, b))) + 1, y, index, false);
            }
            break;
        }
        }
    }

    // Row by row: the pixels that no shape reaches show the cleared box; of
    // the others, only those in a picked square may be blue.
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        std::vector<Reach>& spans = reach_[static_cast<std::size_t>(y)];
        std::sort(spans.begin(), spans.end(),
                  [](const Reach& a, const Reach& b) { return a.left < b.left; });
        // The cleared box's row: a black frame, white inside.
        const QRgb* cleared = (y == 0 || y == height - 1) ? blackRow_.data() : whiteRow_.data();
        auto checkCleared = [&](int from, int to) { // [from, to)
            const int x = firstDifference(row, cleared, from, to);
            if (x < to) {
                const bool frame = cleared == blackRow_.data() || x == 0 || x == width - 1;
                sessionFailed(__FILE__, __LINE__,
                              frame ? "the frame of the cleared box is not black where nothing "
                                      "is drawn"
                                    : "the cleared box is not white where nothing is drawn",
                              pixelText(x, y, row[x]));
            }
        };
        auto checkDrawn = [&](int from, int to) { // [from, to)
            for (int x = from; x < to; ++x) {
                if (row[x] != kBluePixel)
                    continue;
                const bool inPicked =
                    std::any_of(spans.begin(), spans.end(), [&](const Reach& span) {
                        return span.picked && span.left <= x && x <= span.right;
                    });
                if (!inPicked)
                    sessionFailed(__FILE__, __LINE__,
                                  "blue outside the squares of the picked circles",
                                  pixelText(x, y, row[x]));
            }
        };
        int x = 0;
        for (const Reach& span : spans) {
            if (span.right < x)
                continue;
            if (span.left > x)
                checkCleared(x, span.left);
            const int from = std::max(x, span.left);
            checkDrawn(from, span.right + 1);
            x = span.right + 1;
        }
        checkCleared(x, width);
    }

    // The outline's top pixels, where nothing drawn later reaches them.
    for (std::size_t i = 0; i < pass.shapes.size(); ++i) {
        const Shape& circle = pass.shapes[i];
        if (circle.kind != Shape::Kind::Circle)
            continue;
        const std::int64_t y = std::int64_t{circle.y0} - 10;
        if (y < 0 || y >= height)
            continue;
        const std::vector<Reach>& row = reach_[static_cast<std::size_t>(y)];
        for (std::int64_t x : {std::int64_t{circle.x0} - 1, std::int64_t{circle.x0}}) {
            if (x < 0 || x >= width)
                continue;
            const bool coveredLater = std::any_of(row.begin(), row.end(), [&](const Reach& span) {
                return span.shape > static_cast<int>(i) && span.left <= x && x <= span.right;
            });
            if (coveredLater)
                continue;
            const QRgb color = picture.pixel(static_cast<int>(x), static_cast<int>(y)) | 0xFF000000;
            if (color != (circle.picked ? kBluePixel : kBlackPixel))
                sessionFailed(__FILE__, __LINE__,
                              circle.picked ? "a picked circle is not outlined in blue"
                                            : "a circle is not outlined in black",
                              "circle of " + std::to_string(circle.value) + ": " +
                                  pixelText(static_cast<int>(x), static_cast<int>(y), color));
        }
    }
}

void SessionChecks::checkCircles(const SessionModel& model)
{
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form_.Box);
    SESSION_REQUIRE(box != nullptr, "the box has an accessible interface");
    const std::vector<picture::Circle>& circles = model.circles();
    if (box->childCount() != static_cast<int>(circles.size()))
        sessionFailed(__FILE__, __LINE__, "the box's accessible children are not the circles shown",
                      std::to_string(box->childCount()) + " children, " +
                          std::to_string(circles.size()) + " circles");
    const QPoint origin = form_.Box->mapToGlobal(QPoint(0, 0));
    const QRect boxArea(0, 0, form_.Box->width(), form_.Box->height());
    for (std::size_t i = 0; i < circles.size(); ++i) {
        const picture::Circle& circle = circles[i];
        QAccessibleInterface* child = box->child(static_cast<int>(i));
        SESSION_REQUIRE(child != nullptr && child->isValid(), "a circle's child is there");
        requireText(child->text(QAccessible::Name), expectedCircleName(circle),
                    "a circle's accessible name");
        requireText(child->text(QAccessible::Description),
                    QStringLiteral("Tiefe %1").arg(circle.level), "a circle's description");
        const QRect square(circle.x - 10, circle.y - 10, 21, 21);
        if (child->rect() != square.intersected(boxArea).translated(origin))
            sessionFailed(__FILE__, __LINE__,
                          "a circle's extents are not its hit square in the box",
                          expectedCircleName(circle).toStdString());
        SESSION_REQUIRE(child->state().selected == circle.picked,
                        "a circle is selected exactly when it is picked");
        SESSION_REQUIRE(box->indexOfChild(child) == static_cast<int>(i),
                        "a circle's child knows its index");
    }
}
