// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/session_actions.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Kind = Action::Kind;
using Field = SessionModel::Field;

// How often each action comes: an opcode byte picks one entry.
constexpr Kind kOpcodes[] = {
    Kind::TypeText,    Kind::TypeText,          Kind::TypeText,    Kind::PasteText,
    Kind::PasteText,   Kind::PressInsert,       Kind::PressInsert, Kind::PressInsert,
    Kind::PressInsert, Kind::PressDelete,       Kind::PressDelete, Kind::PressDelete,
    Kind::PressSearch, Kind::ChooseOrder,       Kind::PressList,   Kind::PressList,
    Kind::PressClear,  Kind::DoubleClickWindow, Kind::PressBox,    Kind::PressBox,
    Kind::PressBox,    Kind::PressBox,          Kind::PressBox,    Kind::StepSpread,
    Kind::StepSpread,  Kind::TypeSpread,        Kind::TypeSpread,  Kind::LeaveSpread,
    Kind::Resize,      Kind::RepaintBox,        Kind::HideAndShow, Kind::ReaderClick,
    Kind::ReaderHold,  Kind::ReaderClickHeld,   Kind::ReaderPoint,
};

const std::array<const char*, 14> kBadSyntax = {
    "abc", "1,2", "--1", "+", "-", "$", "0x", "1e3", "12a", "x", "+-1", "0x-1", "$G", "0b1",
};
const std::array<const char*, 6> kOutOfRange = {
    "2147483648", "-2147483649", "$100000000", "99999999999", "0x1FFFFFFFF", "-0x123456789",
};
// Only pasted: characters that no key types here.
const std::array<QString, 6> kPastedOnly = {
    QStringLiteral("4\t5"), QString(QChar(u'\0')), QStringLiteral("7") + QChar(u'\0'),
    QStringLiteral("1\n2"), QStringLiteral("ä"),   QString::fromUtf16(u"\u00A012"),
};

QString decimal(FuzzInput& in)
{
    return QString::number(in.value());
}

// A sign, leading zeros: "+007", "-0012".
QString decorated(FuzzInput& in)
{
    const std::uint8_t form = in.byte();
    const std::int64_t value = in.value();
    QString text = value < 0 ? QStringLiteral("-") : (form & 1) ? QStringLiteral("+") : QString();
    text += QString((form >> 1) % 4, u'0');
    return text + QString::number(value < 0 ? -value : value);
}

// "$1F", "0x1f", "-$10", "X7FFFFFFF", and now and then nine digits.
QString hexadecimal(FuzzInput& in)
{
    static const char* const prefixes[] = {"$", "x", "X", "0x", "0X"};
    const std::uint8_t form = in.byte();
    const auto bits = static_cast<std::uint32_t>(in.value());
    QString text = (form & 0x08) ? QStringLiteral("-") : QString();
    text += QLatin1String(prefixes[form % 5]);
    text += QString((form >> 4) % 3, u'0');
    if ((form & 0xC0) == 0xC0)
        text += u'1'; // nine significant digits
    QString digits = QString::number(bits, 16);
    if (form & 0x20)
        digits = digits.toUpper();
    return text + digits;
}

QString token(FuzzInput& in, bool pasted)
{
    const std::uint8_t kind = in.byte() % 16;
    if (kind < 9)
        return decimal(in);
    if (kind < 11)
        return decorated(in);
    if (kind < 13)
        return hexadecimal(in);
    if (kind == 13)
        return QLatin1String(kOutOfRange[in.byte() % kOutOfRange.size()]);
    if (kind == 15 && pasted)
        return kPastedOnly[in.byte() % kPastedOnly.size()];
    return QLatin1String(kBadSyntax[in.byte() % kBadSyntax.size()]);
}

// A short list: up to six tokens, separated by runs of one to three blanks,
// with blanks before and after now and then.
QString shortList(FuzzInput& in, bool pasted)
{
    const std::uint8_t form = in.byte();
    QString text(form & 0x03 ? 0 : 1 + (form >> 2) % 2, u' ');
    const int tokens = (form >> 3) % 7;
    for (int i = 0; i < tokens; ++i) {
        if (i > 0) {
            const std::uint8_t gap = in.byte();
            text += QString(gap % 4 == 0 ? 1 + gap % 3 + 1 : 1, u' ');
        }
        text += token(in, pasted);
    }
    if (form & 0x40)
        text += u' ';
    return text;
}

// A long list, from a few bytes: an ascending or descending run (a chain),
// values spread by a simple generator, or many duplicates; a bad token at
// its end now and then.
QString longList(FuzzInput& in)
{
    const std::uint8_t form = in.byte();
    const int count = 16 + in.byte() % 240 + (form & 0x80 ? 256 : 0);
    const std::int32_t start = in.value();
    const std::int32_t step = 1 + in.byte() % 7;
    std::uint32_t state = 0x9E3779B9u ^ static_cast<std::uint32_t>(start);
    QString text;
    for (int i = 0; i < count; ++i) {
        std::int64_t value = 0;
        switch (form % 4) {
        case 0:
            value = std::int64_t{start} + std::int64_t{i} * step;
            break;
        case 1:
            value = std::int64_t{start} - std::int64_t{i} * step;
            break;
        case 2:
            state = state * 1664525u + 1013904223u;
            value = static_cast<std::int32_t>(state >> 8) % 5000;
            break;
        default:
            state = state * 1664525u + 1013904223u;
            value = static_cast<std::int32_t>(state >> 16) % 40;
            break;
        }
        if (i > 0)
            text += u' ';
        text += QString::number(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    }
    if (form & 0x40)
        text += QStringLiteral(" ") + token(in, true);
    return text;
}

// One number for the delete or search field: mostly one in the tree.
QString fieldNumber(FuzzInput& in, const SessionModel& model, bool pasted)
{
    const std::uint8_t kind = in.byte() % 12;
    if (kind < 5 && !model.tree().empty()) {
        const std::vector<std::int32_t> values = model.tree().inorder();
        const std::size_t at = (std::size_t{in.byte()} << 8 | in.byte()) % values.size();
        return QString::number(values[at]);
    }
    switch (kind) {
    case 5:
        return decorated(in);
    case 6:
        return hexadecimal(in);
    case 7:
        return QString();
    case 8:
        return QStringLiteral("  ") + decimal(in);
    case 9:
        return decimal(in) + u' ';
    case 10:
        return token(in, pasted);
    default:
        return decimal(in);
    }
}

QString spreadText(FuzzInput& in)
{
    static const char* const special[] = {
        "-74",        "-37",         "-18",         "-9",   "-70", "100", "-100", "101",
        "-101",       "2147483647",  "-2147483648", "",     "-",   "+",   "abc",  " 5",
        "5 ",         "$7FFFFFFF",   "1073741824",  "$10",  "007", "-0",  "x",    "99999999999",
        "-536870912", "-1073741900", "250",         "-250",
    };
    const std::uint8_t kind = in.byte() % 4;
    switch (kind) {
    case 0:
        return QString::number(in.byte() % 201 - 100);
    case 1:
        return QLatin1String(special[in.byte() % std::size(special)]);
    case 2:
        return decimal(in);
    default:
        return QString::number(in.value()).left(1 + in.byte() % 3);
    }
}

QPoint clampToBox(QPoint point, const SessionModel& model)
{
    return QPoint(std::clamp(point.x(), 0, model.windowSize().width() - 1),
                  std::clamp(point.y(), 0, SessionModel::kBoxHeight - 1));
}

// A point in the box: where two hit squares overlap, on the edges of a hit
// square, inside one, outside every one, or anywhere.
QPoint boxPoint(FuzzInput& in, const SessionModel& model)
{
    const std::uint8_t mode = in.byte() % 8;
    const int width = model.windowSize().width();
    const picture::Pass pass = model.passAt(QPoint(0, 0));
    std::vector<QPoint> centres;
    for (const picture::Shape& shape : pass.shapes)
        if (shape.kind == picture::Shape::Kind::Circle && shape.x0 > -20 && shape.x0 < width + 20)
            centres.push_back({shape.x0, shape.y0});

    if (mode < 3 && !centres.empty()) {
        std::sort(centres.begin(), centres.end(), [](QPoint a, QPoint b) {
            return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
        });
        std::vector<std::pair<QPoint, QPoint>> pairs;
        for (std::size_t i = 0; i < centres.size(); ++i)
            for (std::size_t j = i + 1; j < centres.size() && centres[j].y() == centres[i].y() &&
                                        centres[j].x() - centres[i].x() <= 20;
                 ++j)
                pairs.push_back({centres[i], centres[j]});
        if (!pairs.empty()) {
            const auto& [a, b] = pairs[(std::size_t{in.byte()} << 8 | in.byte()) % pairs.size()];
            // Columns b.x - 10 to a.x + 10 lie in both squares.
            const int left = b.x() - 10;
            const int span = a.x() + 10 - left + 1;
            return clampToBox({left + in.byte() % span, a.y() - 10 + in.byte() % 21}, model);
        }
    }
    if (mode < 6 && !centres.empty()) {
        const QPoint centre = centres[(std::size_t{in.byte()} << 8 | in.byte()) % centres.size()];
        const std::uint8_t offset = in.byte();
        if (mode == 3) {
            static const int edges[] = {-11, -10, 10, 11};
            return clampToBox(centre + QPoint(edges[offset % 4], edges[(offset >> 2) % 4]), model);
        }
        if (mode == 4) {
            static const int edges[] = {-11, -10, 10, 11};
            const int along = static_cast<int>(in.byte() % 23) - 11;
            return clampToBox(offset & 1 ? centre + QPoint(edges[(offset >> 1) % 4], along)
                                         : centre + QPoint(along, edges[(offset >> 1) % 4]),
                              model);
        }
        return clampToBox(centre + QPoint(offset % 21 - 10, in.byte() % 21 - 10), model);
    }
    QPoint point((std::size_t{in.byte()} << 8 | in.byte()) % width,
                 in.byte() % SessionModel::kBoxHeight);
    if (mode == 6) {
        // Outside every circle: a few tries.
        for (int tries = 0; tries < 4 && model.passAt(point).picked; ++tries)
            point = QPoint((point.x() + 23) % width, (point.y() + 17) % SessionModel::kBoxHeight);
    }
    return point;
}

QPoint windowPoint(FuzzInput& in, const SessionModel& model)
{
    // The bare client area between and below the controls, labels and the
    // bare parts of the groups.
    static const QPoint spots[] = {
        {4, 4},    {228, 60}, {476, 60},  {668, 30},  {300, 125}, {200, 117}, {640, 115},
        {20, 125}, {585, 68}, {100, 108}, {350, 108}, {550, 52},  {20, 28},
    };
    const std::uint8_t mode = in.byte() % 4;
    QPoint point;
    if (mode == 0)
        point = boxPoint(in, model) + model.boxGeometry().topLeft();
    else if (mode == 1)
        point = QPoint((std::size_t{in.byte()} << 8 | in.byte()) % model.windowSize().width(),
                       (std::size_t{in.byte()} << 8 | in.byte()) % model.windowSize().height());
    else
        point = spots[in.byte() % std::size(spots)];
    if (model.spotAt(point) == SessionModel::Spot::Control)
        point = QPoint(4, 4);
    return point;
}

QSize windowSize(FuzzInput& in)
{
    const std::uint8_t form = in.byte();
    static const int widths[] = {669, 670, 668, 300, 1000, 21, 150};
    const int width = form & 0x80 ? 20 + (std::size_t{in.byte()} << 8 | in.byte()) % 1001
                                  : widths[form % std::size(widths)];
    const int height = form & 0x40 ? 433 + in.byte() % 200 : 433;
    return QSize(width, height);
}

std::string utf8(const QString& text)
{
    std::string result;
    for (QChar c : text) {
        if (c.unicode() < 0x20)
            result += "\\x" + std::to_string(c.unicode());
        else
            result += QString(c).toStdString();
    }
    return result;
}

const char* fieldName(Field field)
{
    switch (field) {
    case Field::Insert:
        return "insert field";
    case Field::Delete:
        return "delete field";
    case Field::Search:
        break;
    }
    return "search field";
}

std::string pointText(QPoint point)
{
    return "(" + std::to_string(point.x()) + ", " + std::to_string(point.y()) + ")";
}

} // namespace

Action decodeAction(FuzzInput& in, const SessionModel& model)
{
    Action action;
    action.kind = kOpcodes[in.byte() % std::size(kOpcodes)];
    switch (action.kind) {
    case Kind::TypeText:
    case Kind::PasteText: {
        const bool pasted = action.kind == Kind::PasteText;
        const std::uint8_t form = in.byte();
        action.field = form % 4 < 2 ? Field::Insert : form % 4 == 2 ? Field::Delete : Field::Search;
        action.replace = (form & 0x04) == 0;
        if (action.field != Field::Insert)
            action.text = fieldNumber(in, model, pasted);
        else if (pasted && (form & 0x08))
            action.text = longList(in);
        else
            action.text = shortList(in, pasted);
        break;
    }
    case Kind::ChooseOrder:
        action.index = in.byte() % 3;
        break;
    case Kind::DoubleClickWindow:
        action.point = windowPoint(in, model);
        break;
    case Kind::PressBox: {
        const std::uint8_t form = in.byte();
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                                  Qt::MiddleButton};
        action.button = buttons[form % 4];
        action.presses = (form & 0x30) == 0x30 ? 2 : 1;
        action.point = boxPoint(in, model);
        break;
    }
    case Kind::StepSpread: {
        const std::uint8_t form = in.byte();
        action.up = form & 1;
        action.times = 1 + (form >> 1) % 8;
        break;
    }
    case Kind::TypeSpread: {
        action.replace = (in.byte() & 3) != 0;
        action.text = spreadText(in);
        break;
    }
    case Kind::Resize:
        action.size = windowSize(in);
        break;
    case Kind::RepaintBox: {
        const int width = model.windowSize().width();
        const int x = static_cast<int>(in.byte() * (width + 40) / 256) - 20;
        const int y = static_cast<int>(in.byte() * (SessionModel::kBoxHeight + 40) / 256) - 20;
        action.rect = QRect(x, y, 1 + in.byte() % 120, 1 + in.byte() % 80);
        break;
    }
    case Kind::ReaderClick:
    case Kind::ReaderHold:
        action.index = static_cast<int>(std::size_t{in.byte()} << 8 | in.byte());
        break;
    case Kind::ReaderPoint:
        action.point = boxPoint(in, model);
        if (in.byte() % 8 == 0)
            action.point += QPoint(0, in.byte() & 1 ? -15 : SessionModel::kBoxHeight);
        break;
    default:
        break;
    }
    return action;
}

std::string describeAction(const Action& action)
{
    const std::string mode = action.replace ? "over the text" : "after the text";
    switch (action.kind) {
    case Kind::TypeText:
        return std::string("type \"") + utf8(action.text) + "\" into the " +
               fieldName(action.field) + ", " + mode;
    case Kind::PasteText:
        return std::string("paste \"") + utf8(action.text) + "\" into the " +
               fieldName(action.field) + ", " + mode;
    case Kind::PressInsert:
        return "press \"einfügen\"";
    case Kind::PressDelete:
        return "press \"löschen\"";
    case Kind::PressSearch:
        return "press \"Suche\"";
    case Kind::ChooseOrder:
        return std::string("choose ") + (action.index == 0   ? "\"Inorder\""
                                         : action.index == 1 ? "\"Preorder\""
                                                             : "\"Postorder\"");
    case Kind::PressList:
        return "press \"Ausgeben\"";
    case Kind::PressClear:
        return "press \"Baum löschen\"";
    case Kind::DoubleClickWindow:
        return "double-click the window at " + pointText(action.point);
    case Kind::PressBox:
        return std::string(action.presses == 2 ? "double-click" : "click") + " the box at " +
               pointText(action.point) + " with the " +
               (action.button == Qt::LeftButton    ? "left"
                : action.button == Qt::RightButton ? "right"
                                                   : "middle") +
               " button";
    case Kind::StepSpread:
        return "press " + std::string(action.up ? "Up" : "Down") + " " +
               std::to_string(action.times) + " times in \"Breite\"";
    case Kind::TypeSpread:
        return "type \"" + utf8(action.text) + "\" into \"Breite\", " + mode;
    case Kind::LeaveSpread:
        return "click into the search field";
    case Kind::Resize:
        return "resize the window to " + std::to_string(action.size.width()) + " x " +
               std::to_string(action.size.height());
    case Kind::RepaintBox:
        return "Qt repaints the box's part (" + std::to_string(action.rect.x()) + ", " +
               std::to_string(action.rect.y()) + ", " + std::to_string(action.rect.width()) +
               " x " + std::to_string(action.rect.height()) + ")";
    case Kind::HideAndShow:
        return "hide the window and show it again";
    case Kind::ReaderClick:
        return "a screen reader's \"Klicken\" on child " + std::to_string(action.index) +
               " (modulo the count)";
    case Kind::ReaderHold:
        return "a screen reader keeps child " + std::to_string(action.index) +
               " (modulo the count)";
    case Kind::ReaderClickHeld:
        return "a screen reader's \"Klicken\" on the child it kept";
    case Kind::ReaderPoint:
        return "a screen reader asks for the child at " + pointText(action.point);
    }
    return "?";
}
