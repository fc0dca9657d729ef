// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/session_model.h"

#include "support/reference_integer.h"

#include <QStringList>

#include <algorithm>
#include <string>

namespace {

// The window's controls above its bare client area, in window coordinates,
// topmost first: a control made later lies above one made earlier, and a
// group's controls lie above the group. The drawing area lies below them all.
struct Control {
    QRect rect;
    bool inert; // a label or a group's own frame: a double-click there does nothing
};

const Control kControls[] = {
    {{578, 80, 81, 22}, false},  // "Breite" field
    {{482, 72, 81, 33}, false},  // "Baum löschen"
    {{488, 24, 121, 21}, false}, // search field, in "Suchen"
    {{616, 24, 43, 25}, false},  // "Suche"
    {{480, 8, 185, 49}, true},   // "Suchen"
    {{240, 32, 225, 41}, false}, // traversal choice, in "Ausgabe"
    {{312, 80, 153, 21}, false}, // output field
    {{240, 80, 65, 25}, false},  // "Ausgeben"
    {{232, 8, 241, 105}, true},  // "Ausgabe"
    {{144, 80, 75, 25}, false},  // "löschen", in "Bearbeiten"
    {{144, 40, 75, 25}, false},  // "einfügen"
    {{16, 80, 121, 21}, false},  // delete field
    {{16, 40, 121, 21}, false},  // insert field
    {{16, 24, 78, 13}, true},    // "Knoten einfügen"
    {{16, 64, 74, 13}, true},    // "Knoten löschen"
    {{8, 8, 217, 105}, true},    // "Bearbeiten"
    {{576, 64, 27, 13}, true},   // "Breite"
    {{8, 120, 170, 13}, true},   // "Zum Aktualisieren in die Box klicken"
};

QString decimal(std::int32_t value)
{
    return QString::number(value);
}

std::optional<std::int32_t> integerOf(const QString& text)
{
    return referenceInteger(text.toStdString());
}

QString listing(const std::vector<std::int32_t>& values)
{
    QString text;
    for (std::int32_t value : values)
        text += u' ' + decimal(value);
    return text;
}

} // namespace

SessionModel::SessionModel()
    : insert_(QStringLiteral("4 5 3 2 1")), spreadText_(QStringLiteral("0")), window_(669, 433)
{
    // Until a command draws, the box shows the window's colour.
    step_.picture = PictureChange::WipedAll;
}

const QString& SessionModel::text(Field field) const
{
    switch (field) {
    case Field::Insert:
        return insert_;
    case Field::Delete:
        return delete_;
    case Field::Search:
        break;
    }
    return search_;
}

QRect SessionModel::boxGeometry() const
{
    return QRect(0, window_.height() - kBoxHeight, window_.width(), kBoxHeight);
}

std::int32_t SessionModel::spread() const
{
    return integerOf(spreadText_).value_or(kSpreadMin);
}

picture::Pass SessionModel::passAt(QPoint point) const
{
    return picture::drawTree(tree_, spread(), window_.width(), kBoxHeight, point.x(), point.y());
}

SessionModel::Spot SessionModel::spotAt(QPoint point) const
{
    if (!QRect(QPoint(0, 0), window_).contains(point))
        return Spot::Control; // not in the window at all
    for (const Control& control : kControls)
        if (control.rect.contains(point))
            return control.inert ? Spot::Inert : Spot::Control;
    return boxGeometry().contains(point) ? Spot::Box : Spot::Bare;
}

QString SessionModel::conversionError(const QString& text)
{
    // The error box appends a period to a message that does not end in a
    // character up to the period.
    QString message = u'\'' + text + QStringLiteral("' ist kein gültiger Integerwert");
    if (!message.isEmpty() && message.back().unicode() > u'.')
        message += u'.';
    return message;
}

// --- Focus and the spread field ----------------------------------------------

void SessionModel::focusLeavesSpread()
{
    if (!spreadFocused_)
        return;
    spreadFocused_ = false;
    const std::optional<std::int32_t> value = integerOf(spreadText_);
    if (value && (*value < kSpreadMin || *value > kSpreadMax))
        spreadText_ = decimal(std::clamp(*value, kSpreadMin, kSpreadMax));
}

void SessionModel::focusSpread()
{
    spreadFocused_ = true;
}

void SessionModel::stepSpread(bool up, int times)
{
    focusSpread();
    for (int i = 0; i < times; ++i) {
        const std::int64_t value = spread();
        // A step that would leave the range is not taken.
        if (up ? value >= kSpreadMax : value <= kSpreadMin)
            continue;
        spreadText_ = decimal(static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value + (up ? 1 : -1), kSpreadMin, kSpreadMax)));
    }
}

void SessionModel::typeSpread(const QString& text, bool replace)
{
    focusSpread();
    spreadText_ = (replace ? text : spreadText_ + text).left(kSpreadMaxLength);
}

void SessionModel::leaveSpread()
{
    focusLeavesSpread();
}

// --- Fields and commands -------------------------------------------------------

void SessionModel::enterText(Field field, const QString& text, bool replace)
{
    focusLeavesSpread();
    QString& target = field == Field::Insert ? insert_ : field == Field::Delete ? delete_ : search_;
    target = replace ? text : target + text;
}

void SessionModel::pressInsert()
{
    focusLeavesSpread();
    // Runs of blanks separate the numbers; the first token that is no integer
    // ends the command there, before the drawing.
    for (const QString& token : insert_.split(u' ', Qt::SkipEmptyParts)) {
        const std::optional<std::int32_t> value = integerOf(token);
        if (!value) {
            step_.errors.push_back(conversionError(token));
            return;
        }
        tree_.insert(*value);
    }
    redraw(0, 0);
}

void SessionModel::pressDelete()
{
    focusLeavesSpread();
    if (tree_.empty()) {
        step_.messages.push_back(QStringLiteral("Der Baum ist leer!"));
        redraw(0, 0);
        return;
    }
    const std::optional<std::int32_t> value = integerOf(delete_);
    if (!value) {
        step_.errors.push_back(conversionError(delete_));
        return;
    }
    if (tree_.erase(*value) == 2)
        step_.messages.push_back(QStringLiteral("asfASF"));
    redraw(0, 0);
}

void SessionModel::pressSearch()
{
    focusLeavesSpread();
    const std::optional<std::int32_t> value = integerOf(search_);
    if (!value) {
        step_.errors.push_back(conversionError(search_));
        return;
    }
    step_.messages.push_back(tree_.contains(*value) ? QStringLiteral("Knoten vorhanden!")
                                                    : QStringLiteral("Knoten nicht vorhanden!"));
}

void SessionModel::chooseOrder(int order)
{
    focusLeavesSpread();
    order_ = order;
}

void SessionModel::pressList()
{
    focusLeavesSpread();
    switch (order_) {
    case 0:
        output_ = listing(tree_.inorder());
        break;
    case 1:
        output_ = listing(tree_.preorder());
        break;
    case 2:
        output_ = listing(tree_.postorder());
        break;
    default:
        output_.clear();
        break;
    }
}

void SessionModel::pressClear()
{
    focusLeavesSpread();
    // The old picture stays, with its circles.
    tree_.clear();
}

void SessionModel::doubleClickWindow(QPoint point)
{
    // Neither the window's bare area nor the box takes the focus.
    switch (spotAt(point)) {
    case Spot::Bare:
        tree_.clear();
        break;
    case Spot::Box:
        pressBox(point - boxGeometry().topLeft(), 2);
        break;
    case Spot::Inert:
    case Spot::Control:
        break;
    }
}

void SessionModel::pressBox(QPoint point, int presses)
{
    for (int i = 0; i < presses; ++i)
        pickAt(point);
}

void SessionModel::pickAt(QPoint point)
{
    delete_.clear();
    redraw(point.x(), point.y());
    if (pass_->picked)
        delete_ = decimal(*pass_->picked);
}

void SessionModel::redraw(std::int32_t clickX, std::int32_t clickY)
{
    pass_ = picture::drawTree(tree_, spread(), window_.width(), kBoxHeight, clickX, clickY);
    circles_ = pass_->circles;
    ++circlesVersion_;
    step_.picture = PictureChange::Drawn;
}

// --- Qt's own painting ----------------------------------------------------------

void SessionModel::wipeAll()
{
    pass_.reset();
    if (!circles_.empty()) {
        circles_.clear();
        ++circlesVersion_;
    }
    step_.picture = PictureChange::WipedAll;
}

void SessionModel::resize(QSize size)
{
    if (size == window_)
        return;
    window_ = size;
    wipeAll();
}

void SessionModel::repaintBox(QRect rect)
{
    const QRect wiped = rect.intersected(QRect(0, 0, window_.width(), kBoxHeight));
    if (wiped.isEmpty())
        return;
    pass_.reset();
    if (picture::dropCirclesUnder(circles_, wiped.x(), wiped.y(), wiped.width(), wiped.height()))
        ++circlesVersion_;
    step_.picture = PictureChange::WipedPart;
    step_.wiped = wiped;
}

void SessionModel::hideAndShow()
{
    // The spread field loses the focus with the window and gets it back.
    const bool focused = spreadFocused_;
    focusLeavesSpread();
    spreadFocused_ = focused;
    wipeAll();
}
