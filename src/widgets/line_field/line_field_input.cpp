// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The field's input: keys, mouse, context menu, focus and input methods.

#include "widgets/line_field/line_field.h"

#include "widgets/error_report.h"
#include "widgets/line_field/to_int.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>

// --- Keyboard --------------------------------------------------------------

// The control acts on the key; as in QLineEdit, a key the field takes has
// the caret blink afresh, whether it moved it or not.
void LineField::keyPressEvent(QKeyEvent* event)
{
    if (control_.processKeyEvent(event))
        blinkAfresh();
}

bool LineField::event(QEvent* event)
{
    // The field's keys win over shortcuts of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (LineControl::isEditKey(key)) {
            key->accept();
            return true;
        }
    }
    // Nothing thrown in a handler (keys, mouse, input methods, timers...) goes
    // on into Qt's event dispatch. A paint that fails draws less; anything
    // else is shown in the error box. A handled event restarts the blink it
    // asked for; a deferred delete leaves no field to blink.
    try {
        const bool handled = QWidget::event(event);
        if (event->type() != QEvent::DeferredDelete)
            restartBlinking();
        return handled;
    } catch (...) {
        if (event->type() != QEvent::Paint)
            reportCurrentException();
        return true;
    }
}

// --- Mouse -----------------------------------------------------------------

// The mouse acts as on QLineEdit: any button but the right one puts the
// caret under the pointer, also in the margins and past the edges; moves with
// the left button held select from the anchor, also after a double- or
// triple-click; the view scrolls on while the pointer rests past an edge.
void LineField::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    pressPoint_ = point;
    if (event->button() == Qt::RightButton)
        return;
    if (!control_.preedit().isEmpty())
        QGuiApplication::inputMethod()->commit();
    selecting_ = event->button() == Qt::LeftButton;
    // A press soon after a double-click, where it was, is a triple-click.
    const bool soon =
        tripleClickTime_ && event->timestamp() >= *tripleClickTime_ &&
        event->timestamp() - *tripleClickTime_ < quint64(QApplication::doubleClickInterval());
    tripleClickTime_.reset();
    if (soon && (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    moveCaret(view_.positionAtX(point.x()), event->modifiers() & Qt::ShiftModifier);
}

void LineField::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint point = event->position().toPoint();
    // Well below or above the press, the selection runs to the end or start.
    const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
    const bool leftToRight = layoutDirection() == Qt::LeftToRight;
    if (threshold > 0 && point.y() > pressPoint_.y() + threshold) {
        stopDragScrolling();
        moveCaret(leftToRight ? length() : 0, true);
        return;
    }
    if (threshold > 0 && point.y() + threshold < pressPoint_.y()) {
        stopDragScrolling();
        moveCaret(leftToRight ? 0 : length(), true);
        return;
    }
    moveCaret(view_.positionAtX(point.x()), true);
    const QRect line = lineRect();
    if (point.x() < line.left() || point.x() > line.right()) {
        dragScrollDirection_ = point.x() < line.left() ? -1 : 1;
        dragScrollDistance_ =
            point.x() < line.left() ? line.left() - point.x() : point.x() - line.right();
        if (!dragScrollTimer_.isActive())
            dragScrollTimer_.start(50, this);
    } else {
        stopDragScrolling();
    }
}

void LineField::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        selecting_ = false;
        stopDragScrolling();
        control_.copy(Mode::PrimarySelection);
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        control_.paste(Mode::PrimarySelection);
    }
}

void LineField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    control_.selectWordAt(view_.positionAtX(point.x()));
    selecting_ = true;
    tripleClickPoint_ = point;
    tripleClickTime_ = event->timestamp();
}

void LineField::stopDragScrolling()
{
    dragScrollTimer_.stop();
    dragScrollDirection_ = 0;
}

// --- Context menu ----------------------------------------------------------

QMenu* LineField::createStandardContextMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool showKeys = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    auto add = [&](const QString& text, QKeySequence keys, bool enabled, auto slot) {
        QString label = text;
        if (showKeys && !keys.isEmpty())
            label += u'\t' + keys.toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(label);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    // Qt's German wording, with a letter of its own for "Löschen" and "Alles
    // auswählen" (Qt leaves the first without one), as in the spin field's menu.
    const bool selected = hasSelectedText();
    add(QStringLiteral("&Rückgängig"), QKeySequence(QKeySequence::Undo), isUndoAvailable(),
        &LineField::undo);
    add(QStringLiteral("Wieder&herstellen"), QKeySequence(QKeySequence::Redo), isRedoAvailable(),
        &LineField::redo);
    menu->addSeparator();
    add(QStringLiteral("&Ausschneiden"), QKeySequence(QKeySequence::Cut), selected,
        &LineField::cut);
    add(QStringLiteral("&Kopieren"), QKeySequence(QKeySequence::Copy), selected, &LineField::copy);
    // As QLineEdit: only a text to paste enables it.
    add(QStringLiteral("Einf&ügen"), QKeySequence(QKeySequence::Paste),
        !clipboardText(Mode::Clipboard).isEmpty(), &LineField::paste);
    add(QStringLiteral("&Löschen"), QKeySequence(), selected,
        [this] { reportingErrors([this] { control_.deleteSelected(); }); });
    menu->addSeparator();
    add(QStringLiteral("Alles aus&wählen"), QKeySequence(QKeySequence::SelectAll),
        length() > 0 && !(selectionStart() == 0 && selectionEnd() == length()),
        [this] { reportingErrors([this] { selectAll(); }); });
    return menu;
}

void LineField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// --- Focus, input methods, changes -------------------------------------------

void LineField::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText())
        selectAll();
    blinkAfresh();
    QWidget::focusInEvent(event);
}

void LineField::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    // Qt has the input method commit before the focus moves; what is left
    // of a composition goes.
    control_.dropComposition();
    selecting_ = false;
    stopDragScrolling();
    blinkAfresh();
    QWidget::focusOutEvent(event);
}

void LineField::inputMethodEvent(QInputMethodEvent* event)
{
    control_.processInputMethodEvent(*event);
    event->accept();
}

QVariant LineField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Input methods see only the text around the caret.
    const qsizetype from = control_.surroundingStart();
    const qsizetype to = control_.surroundingEnd();
    const qsizetype caretAt = control_.caret();
    const qsizetype anchorAt = control_.anchor();
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle: {
        const QRect caret = caretRect();
        return caret.isEmpty() ? QRect(lineRect().topLeft(), QSize(1, lineRect().height())) : caret;
    }
    case Qt::ImAnchorRectangle: {
        const QRect anchor = characterRect(anchorAt);
        return anchor.isEmpty() ? caretRect() : QRect(anchor.topLeft(), QSize(1, anchor.height()));
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return toInt(caretAt - from);
    case Qt::ImAnchorPosition:
        return toInt(std::clamp(anchorAt, from, to) - from);
    case Qt::ImSurroundingText:
        return textRange(from, to);
    case Qt::ImCurrentSelection:
        return textRange(std::max(selectionStart(), from), std::min(selectionEnd(), to));
    case Qt::ImTextBeforeCursor:
        return textRange(from, caretAt);
    case Qt::ImTextAfterCursor:
        return textRange(caretAt, to);
    case Qt::ImAbsolutePosition:
        return QVariant::fromValue(qlonglong(caretAt));
    case Qt::ImMaximumTextLength:
        return QVariant();
    case Qt::ImHints:
        return int(inputMethodHints());
    case Qt::ImReadOnly:
        return false;
    case Qt::ImInputItemClipRectangle:
        return textRect();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void LineField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    view_.invalidate();
}

void LineField::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        view_.invalidate();
        update();
        break;
    case QEvent::ActivationChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
