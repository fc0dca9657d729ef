// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The widget: the public functions, the reports of the control, the screen
// reader's events, the clipboard, geometry, painting and timers. The events
// of the keys, mouse, menu, focus and input methods are in
// line_field_input.cpp.

#include "widgets/line_field/line_field.h"

#include "widgets/accessible_text.h"
#include "widgets/error_report.h"
#include "widgets/line_field/to_int.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTimerEvent>

#include <algorithm>
#include <new>

namespace {

// The margins QLineEdit keeps between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

} // namespace

void (*LineField::accessibilityObserver_)(QAccessibleEvent* event) = nullptr;

// Events are made only when someone listens: they hold the changed text.
bool LineField::accessibilityWanted()
{
    return accessibilityObserver_ || QAccessible::isActive();
}

// A screen reader that cannot be told (memory running out) misses the event:
// the change it reports is made and stays.
void LineField::postAccessibilityEvent(QAccessibleEvent* event) noexcept
{
    try {
        if (accessibilityObserver_)
            accessibilityObserver_(event);
        else
            QAccessible::updateAccessibility(event);
    } catch (...) {
    }
}

LineField::LineField(const QString& text, QWidget* parent)
    : QWidget(parent), control_(text, this, this), view_(control_, *this)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
}

LineField::~LineField() = default;

// --- Text and selection ----------------------------------------------------

QString LineField::text() const
{
    return control_.text();
}

void LineField::setText(const QString& text)
{
    control_.setText(text);
}

void LineField::clear()
{
    setText(QString());
}

qsizetype LineField::length() const
{
    return control_.length();
}

QString LineField::textRange(qsizetype start, qsizetype end) const
{
    return control_.textRange(start, end);
}

qsizetype LineField::cursorPosition() const
{
    return control_.caret();
}

void LineField::setCursorPosition(qsizetype position)
{
    moveCaret(position, false);
}

bool LineField::hasSelectedText() const
{
    return control_.hasSelectedText();
}

qsizetype LineField::selectionStart() const
{
    return control_.selectionStart();
}

qsizetype LineField::selectionEnd() const
{
    return control_.selectionEnd();
}

QString LineField::selectedText() const
{
    return control_.selectedText();
}

void LineField::setSelection(qsizetype start, qsizetype length)
{
    control_.setSelection(start, length);
}

void LineField::deselect()
{
    control_.deselect();
}

void LineField::selectAll()
{
    control_.selectAll();
}

void LineField::insert(const QString& text)
{
    control_.insert(text);
}

void LineField::removeText(qsizetype start, qsizetype end)
{
    control_.removeText(start, end);
}

void LineField::moveCaret(qsizetype position, bool extend)
{
    control_.moveCaret(position, extend);
}

// --- What the control reports ------------------------------------------------

void LineField::textReplaced(qsizetype start, const QString& removed, const QString& inserted,
                             bool wholeText)
{
    view_.textReplaced(start, removed.size(), inserted.size());
    notifyTextChange(start, removed, inserted, wholeText);
}

void LineField::caretMoved(qsizetype, bool selectionMoved)
{
    caretChanged();
    const qsizetype caret = control_.caret();
    if (accessibilityWanted()) {
        if (selectionMoved) {
            const bool selected = hasSelectedText();
            QAccessibleTextSelectionEvent event(this, selected ? toInt(selectionStart()) : -1,
                                                selected ? toInt(selectionEnd()) : -1);
            event.setCursorPosition(toInt(caret));
            postAccessibilityEvent(&event);
        } else {
            QAccessibleTextCursorEvent event(this, toInt(caret));
            postAccessibilityEvent(&event);
        }
    }
}

void LineField::replacementDone()
{
    caretChanged();
}

void LineField::compositionChanged(bool dropped)
{
    view_.invalidate();
    caretChanged();
    if (dropped && hasFocus())
        QGuiApplication::inputMethod()->reset();
}

void LineField::notifyTextChange(qsizetype start, const QString& removedText,
                                 const QString& insertedText, bool wholeText)
{
    if (!accessibilityWanted())
        return;
    const auto told = [](const QString& text) {
        return accessibleText(
            text.size() > kAccessibleChangeLimit ? text.first(kAccessibleChangeLimit) : text);
    };
    QString removed;
    QString inserted;
    try {
        removed = told(removedText);
        inserted = told(insertedText);
    } catch (const std::bad_alloc&) {
        return; // as any notice that cannot be made
    }
    if (wholeText) {
        QAccessibleTextUpdateEvent event(this, toInt(start), removed, inserted);
        postAccessibilityEvent(&event);
    } else if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, toInt(start), inserted);
        postAccessibilityEvent(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, toInt(start), removed);
        postAccessibilityEvent(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, toInt(start), removed, inserted);
        postAccessibilityEvent(&event);
    }
}

// --- History -------------------------------------------------------------------

bool LineField::isUndoAvailable() const
{
    return control_.isUndoAvailable();
}

bool LineField::isRedoAvailable() const
{
    return control_.isRedoAvailable();
}

void LineField::reportingErrors(const std::function<void()>& action)
{
    try {
        action();
    } catch (...) {
        reportCurrentException();
    }
}

void LineField::undo()
{
    reportingErrors([this] { control_.undo(); });
}

void LineField::redo()
{
    reportingErrors([this] { control_.redo(); });
}

// --- Clipboard -------------------------------------------------------------

// Every clipboard action goes through the control, which reaches Qt's
// clipboard only through the two functions below.

void LineField::copy() const
{
    reportingErrors([this] { control_.copy(Mode::Clipboard); });
}

void LineField::cut()
{
    reportingErrors([this] { control_.cut(); });
}

void LineField::paste()
{
    reportingErrors([this] { control_.paste(Mode::Clipboard); });
}

namespace {

QClipboard::Mode qtMode(LineControl::Clipboard::Mode mode)
{
    return mode == LineControl::Clipboard::Mode::Clipboard ? QClipboard::Clipboard
                                                           : QClipboard::Selection;
}

} // namespace

QString LineField::clipboardText(Mode mode) const
{
    return QGuiApplication::clipboard()->text(qtMode(mode));
}

void LineField::setClipboardText(Mode mode, const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mode == Mode::PrimarySelection && !clipboard->supportsSelection())
        return;
    clipboard->setText(text, qtMode(mode));
}

// --- Geometry ----------------------------------------------------------------------

void LineField::initStyleOption(QStyleOptionFrame* option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect LineField::textRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

QRect LineField::lineRect() const
{
    const QRect area = textRect();
    const int height = fontMetrics().height();
    const int top = area.y() + (area.height() - height + 1) / 2;
    return {area.x() + kHorizontalMargin, top, area.width() - 2 * kHorizontalMargin, height};
}

QFont LineField::textFont() const
{
    return font();
}

int LineField::caretWidth() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
}

QRect LineField::caretRect() const
{
    return view_.caretRect(caretWidth());
}

qsizetype LineField::firstVisiblePosition() const
{
    return view_.firstVisible();
}

Qt::LayoutDirection LineField::textDirection() const
{
    return view_.textDirection();
}

QRect LineField::characterRect(qsizetype position) const
{
    return view_.characterRect(position);
}

qsizetype LineField::positionAt(QPoint point) const
{
    if (!textRect().contains(point))
        return -1;
    return view_.positionAtX(point.x());
}

QSize LineField::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LineField::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// --- Painting and timers -------------------------------------------------------

void LineField::paintEvent(QPaintEvent*)
{
    restartBlinking();
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(area);
    const bool showCaret = caretOn_ && hasFocus();
    view_.paint(painter, area, panel.palette,
                showCaret ? style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel) : 0);
}

// --- The caret's upkeep ----------------------------------------------------------

void LineField::caretChanged()
{
    view_.followCaret();
    blinkAfresh();
}

void LineField::blinkAfresh()
{
    blinkPending_ = true;
    update();
}

void LineField::restartBlinking()
{
    if (!blinkPending_)
        return;
    blinkPending_ = false;
    caretOn_ = hasFocus();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2)
        blinkTimer_.start(flashTime / 2, this);
    else
        blinkTimer_.stop();
}

void LineField::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blinkTimer_.timerId()) {
        caretOn_ = !caretOn_;
        update(caretRect().adjusted(-1, -1, 1, 1));
    } else if (event->timerId() == dragScrollTimer_.timerId()) {
        const int steps = 1 + dragScrollDistance_ / 8;
        qsizetype position = control_.caret();
        for (int i = 0; i < steps; ++i)
            position = control_.characterStep(position, dragScrollDirection_ > 0);
        moveCaret(position, true);
    } else {
        QWidget::timerEvent(event);
    }
}
