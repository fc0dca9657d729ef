// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The field's input: keys, mouse, context menu, focus and input methods.

#include "widgets/line_field/line_field.h"
#include "widgets/line_field/to_int.h"

#include "widgets/error_report.h"
#include "widgets/line_field/text_rules.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>

#include <algorithm>

namespace {

bool isAcceptableInput(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    // Formatting characters (ZWJ, RLM...) come with Ctrl+Shift on some systems.
    if (c.category() == QChar::Other_Format)
        return true;
    // Ctrl and Ctrl+Shift are shortcuts; Ctrl+Alt is AltGr on some keyboards.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

} // namespace

// --- Keyboard --------------------------------------------------------------

namespace {

// The edit actions of the keys, found through the desktop's key bindings
// (QKeySequence's standard keys, as the platform theme gives them), in the
// order QLineEdit tries them.
enum class KeyAction {
    None,
    Undo,
    Redo,
    SelectAll,
    Copy,
    Paste,
    PasteSelection,
    Cut,
    DeleteToEnd,
    Home,
    End,
    SelectToHome,
    SelectToEnd,
    NextCharacter,
    SelectNextCharacter,
    PreviousCharacter,
    SelectPreviousCharacter,
    NextWord,
    PreviousWord,
    SelectNextWord,
    SelectPreviousWord,
    Delete,
    DeleteWordAfter,
    DeleteWordBefore,
    DeleteLine,
    Backspace,
};

KeyAction keyAction(QKeyEvent* event)
{
    using Key = QKeySequence;
    struct Binding {
        Key::StandardKey key;
        KeyAction action;
    };
    static constexpr Binding bindings[] = {
        {Key::Undo, KeyAction::Undo},
        {Key::Redo, KeyAction::Redo},
        {Key::SelectAll, KeyAction::SelectAll},
        {Key::Copy, KeyAction::Copy},
        {Key::Paste, KeyAction::Paste},
        {Key::Cut, KeyAction::Cut},
        {Key::DeleteEndOfLine, KeyAction::DeleteToEnd},
        {Key::MoveToStartOfLine, KeyAction::Home},
        {Key::MoveToStartOfBlock, KeyAction::Home},
        {Key::MoveToEndOfLine, KeyAction::End},
        {Key::MoveToEndOfBlock, KeyAction::End},
        {Key::SelectStartOfLine, KeyAction::SelectToHome},
        {Key::SelectStartOfBlock, KeyAction::SelectToHome},
        {Key::SelectEndOfLine, KeyAction::SelectToEnd},
        {Key::SelectEndOfBlock, KeyAction::SelectToEnd},
        {Key::MoveToNextChar, KeyAction::NextCharacter},
        {Key::SelectNextChar, KeyAction::SelectNextCharacter},
        {Key::MoveToPreviousChar, KeyAction::PreviousCharacter},
        {Key::SelectPreviousChar, KeyAction::SelectPreviousCharacter},
        {Key::MoveToNextWord, KeyAction::NextWord},
        {Key::MoveToPreviousWord, KeyAction::PreviousWord},
        {Key::SelectNextWord, KeyAction::SelectNextWord},
        {Key::SelectPreviousWord, KeyAction::SelectPreviousWord},
        {Key::Delete, KeyAction::Delete},
        {Key::DeleteEndOfWord, KeyAction::DeleteWordAfter},
        {Key::DeleteStartOfWord, KeyAction::DeleteWordBefore},
        {Key::DeleteCompleteLine, KeyAction::DeleteLine},
    };
    for (const Binding& binding : bindings) {
        if (!event->matches(binding.key))
            continue;
        // The desktop pastes the primary selection with Ctrl+Shift+Insert.
        if (binding.action == KeyAction::Paste && event->key() == Qt::Key_Insert &&
            event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier))
            return KeyAction::PasteSelection;
        return binding.action;
    }
    // Ctrl+Y redoes as well, as it does on other systems.
    if (event->key() == Qt::Key_Y &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
        return KeyAction::Redo;
    if (event->key() == Qt::Key_Backspace)
        return event->modifiers() & Qt::ControlModifier ? KeyAction::DeleteWordBefore
                                                        : KeyAction::Backspace;
    return KeyAction::None;
}

} // namespace

// The keys the field takes before the window's shortcuts see them, as
// QLineEdit takes them: its edit keys, typing and the plain caret keys.
bool LineField::isEditKey(QKeyEvent* event) const
{
    if (keyAction(event) != KeyAction::None)
        return true;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier &&
        modifiers != Qt::KeypadModifier)
        return false;
    if (event->key() < Qt::Key_Escape)
        return true;
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return true;
    default:
        return false;
    }
}

bool LineField::handleKey(QKeyEvent* event)
{
    using EditKind = LineControl::EditKind;
    const KeyAction action = keyAction(event);
    switch (action) {
    case KeyAction::Undo:
        undo();
        break;
    case KeyAction::Redo:
        redo();
        break;
    case KeyAction::SelectAll:
        selectAll();
        break;
    case KeyAction::Copy:
        copy();
        break;
    case KeyAction::Paste:
        pasteFrom(QClipboard::Clipboard);
        break;
    case KeyAction::PasteSelection:
        pasteFrom(QClipboard::Selection);
        break;
    case KeyAction::Cut:
        if (hasSelectedText()) {
            copy();
            deleteSelection();
        }
        break;
    case KeyAction::DeleteToEnd:
        control_.setCaretAndAnchor(length(), control_.caret());
        copy();
        deleteSelection();
        break;
    case KeyAction::DeleteLine:
        control_.setCaretAndAnchor(length(), 0);
        copy();
        deleteSelection();
        break;
    case KeyAction::Home:
    case KeyAction::SelectToHome:
        moveCaret(0, action == KeyAction::SelectToHome);
        break;
    case KeyAction::End:
    case KeyAction::SelectToEnd:
        moveCaret(length(), action == KeyAction::SelectToEnd);
        break;
    case KeyAction::NextCharacter:
        moveCaret(hasSelectedText() ? selectionEnd() : control_.characterStep(true), false);
        break;
    case KeyAction::PreviousCharacter:
        moveCaret(hasSelectedText() ? selectionStart() : control_.characterStep(false), false);
        break;
    case KeyAction::SelectNextCharacter:
        moveCaret(control_.characterStep(true), true);
        break;
    case KeyAction::SelectPreviousCharacter:
        moveCaret(control_.characterStep(false), true);
        break;
    case KeyAction::NextWord:
    case KeyAction::SelectNextWord:
        moveCaret(control_.wordStep(true), action == KeyAction::SelectNextWord);
        break;
    case KeyAction::PreviousWord:
    case KeyAction::SelectPreviousWord:
        moveCaret(control_.wordStep(false), action == KeyAction::SelectPreviousWord);
        break;
    case KeyAction::Delete:
        control_.deleteSelectionOr(control_.caret(),
                                   textRules::nextGrapheme(control_.text(), control_.caret()),
                                   EditKind::Delete);
        break;
    case KeyAction::DeleteWordAfter:
    case KeyAction::DeleteWordBefore:
        // The word is selected, then deleted as a selection; with a
        // selection, exactly the selection goes.
        if (!hasSelectedText())
            moveCaret(control_.wordDeletionEnd(action == KeyAction::DeleteWordAfter), true);
        deleteSelection();
        break;
    case KeyAction::Backspace:
        control_.deleteSelectionOr(control_.backspaceStart(), control_.caret(),
                                   EditKind::Backspace);
        break;
    case KeyAction::None:
        if (!isAcceptableInput(event))
            return false;
        control_.type(event->text());
        return true;
    }
    // As QLineEdit: any edit key puts the selection into the primary one.
    fillPrimarySelection();
    return true;
}

void LineField::keyPressEvent(QKeyEvent* event)
{
    if (handleKey(event))
        event->accept();
    else
        event->ignore();
}

bool LineField::event(QEvent* event)
{
    // The field's keys win over shortcuts of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEditKey(key)) {
            key->accept();
            return true;
        }
    }
    // Nothing thrown in a handler (keys, mouse, input methods, timers...) goes
    // on into Qt's event dispatch. A paint that fails draws less; anything
    // else is shown in the error box.
    try {
        return QWidget::event(event);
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
        fillPrimarySelection();
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        pasteFrom(QClipboard::Selection);
    }
}

void LineField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint point = event->position().toPoint();
    control_.selectWordAt(view_.positionAtX(point.x()));
    ensureCaretVisible();
    restartBlinking();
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
        !QGuiApplication::clipboard()->text().isEmpty(), &LineField::paste);
    add(QStringLiteral("&Löschen"), QKeySequence(), selected, [this] {
        try {
            deleteSelection();
            control_.separateEdits();
        } catch (...) {
            reportCurrentException();
        }
    });
    menu->addSeparator();
    add(QStringLiteral("Alles aus&wählen"), QKeySequence(QKeySequence::SelectAll),
        length() > 0 && !(selectionStart() == 0 && selectionEnd() == length()), [this] {
            try {
                selectAll();
                fillPrimarySelection();
            } catch (...) {
                reportCurrentException();
            }
        });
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
    restartBlinking();
    QWidget::focusInEvent(event);
}

void LineField::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    // Qt has the input method commit before the focus moves; what is left
    // of a composition goes.
    clearPreedit();
    selecting_ = false;
    stopDragScrolling();
    restartBlinking();
    QWidget::focusOutEvent(event);
}

void LineField::clearPreedit()
{
    if (!control_.clearPreedit())
        return;
    view_.setPreeditFormats({});
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    update();
}

// The control takes the commit and the composition; selection attributes
// are positions in the text the input method saw around the caret.
void LineField::inputMethodEvent(QInputMethodEvent* event)
{
    const qsizetype seenFrom = control_.surroundingStart();
    view_.setPreeditFormats({});
    control_.commitInput(event->commitString(), event->replacementStart(),
                         event->replacementLength(), event->preeditString());
    const qsizetype preeditLength = control_.preedit().size();
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            control_.setPreeditCaret(attribute.start);
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            // Only the part that lies in the composition: Qt's text layout
            // fails on a format range reaching outside its text.
            const qsizetype from = std::clamp<qsizetype>(attribute.start, 0, preeditLength);
            const qsizetype to = std::clamp<qsizetype>(
                qsizetype(attribute.start) + attribute.length, from, preeditLength);
            if (format.isValid() && from < to)
                formats.append({int(from), int(to - from), format});
        } else if (attribute.type == QInputMethodEvent::Selection) {
            // Any int: the sum is taken in qsizetype, where it cannot overflow.
            const qsizetype from = seenFrom + attribute.start;
            const qsizetype caret = from + attribute.length;
            control_.setCaretAndAnchor(caret, attribute.length != 0 ? from : caret);
        }
    }
    view_.setPreeditFormats(std::move(formats));
    ensureCaretVisible();
    restartBlinking();
    update();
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
    ensureCaretVisible();
}

void LineField::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        view_.invalidate();
        ensureCaretVisible();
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
