// The field's input: keys, mouse, context menu, focus and input methods.

#include "widgets/line_field/line_field.h"
#include "widgets/line_field/to_int.h"

#include "widgets/error_report.h"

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

#include <algorithm>

namespace {

// How far around the caret input methods see the text.
constexpr qsizetype kSurroundingReach = 256;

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

enum class KeyAction {
    None,
    Left,
    Right,
    Home,
    End,
    Backspace,
    Delete,
    SelectAll,
    Copy,
    Cut,
    Paste,
    Undo,
    Redo,
};

KeyAction keyAction(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return KeyAction::None;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        return KeyAction::Left;
    case Qt::Key_Right:
        return KeyAction::Right;
    case Qt::Key_Home:
        return KeyAction::Home;
    case Qt::Key_End:
        return KeyAction::End;
    case Qt::Key_Backspace:
        return KeyAction::Backspace;
    case Qt::Key_Delete:
        return shift && !control ? KeyAction::Cut : KeyAction::Delete;
    case Qt::Key_Insert:
        if (control && !shift)
            return KeyAction::Copy;
        if (shift && !control)
            return KeyAction::Paste;
        return KeyAction::None;
    default:
        break;
    }
    if (!control)
        return KeyAction::None;
    switch (event->key()) {
    case Qt::Key_A:
        return shift ? KeyAction::None : KeyAction::SelectAll;
    case Qt::Key_C:
        return shift ? KeyAction::None : KeyAction::Copy;
    case Qt::Key_X:
        return shift ? KeyAction::None : KeyAction::Cut;
    case Qt::Key_V:
        return shift ? KeyAction::None : KeyAction::Paste;
    case Qt::Key_Z:
        return shift ? KeyAction::Redo : KeyAction::Undo;
    case Qt::Key_Y:
        return shift ? KeyAction::None : KeyAction::Redo;
    default:
        return KeyAction::None;
    }
}

} // namespace

// The keys the field takes before the window's shortcuts see them: its own
// edit keys and plain typing, not Alt combinations (mnemonics).
bool LineField::isEditKey(QKeyEvent* event) const
{
    const bool plain =
        (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
    return keyAction(event) != KeyAction::None || (plain && isAcceptableInput(event));
}

bool LineField::handleKey(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (keyAction(event)) {
    case KeyAction::Left:
        separateEdits();
        if (control)
            moveCaret(previousWord(caret_), shift);
        else if (hasSelectedText() && !shift)
            moveCaret(selectionStart(), false);
        else
            moveCaret(previousGrapheme(caret_), shift);
        return true;
    case KeyAction::Right:
        separateEdits();
        if (control)
            moveCaret(nextWord(caret_), shift);
        else if (hasSelectedText() && !shift)
            moveCaret(selectionEnd(), false);
        else
            moveCaret(nextGrapheme(caret_), shift);
        return true;
    case KeyAction::Home:
        separateEdits();
        moveCaret(0, shift);
        return true;
    case KeyAction::End:
        separateEdits();
        moveCaret(length(), shift);
        return true;
    case KeyAction::Backspace:
        deleteSelectionOr(control ? previousWord(caret_) : previousCodePoint(caret_), caret_);
        return true;
    case KeyAction::Delete:
        deleteSelectionOr(caret_, control ? nextWord(caret_) : nextGrapheme(caret_));
        return true;
    case KeyAction::SelectAll:
        selectAll();
        fillPrimarySelection();
        return true;
    case KeyAction::Copy:
        copy();
        return true;
    case KeyAction::Cut:
        cut();
        return true;
    case KeyAction::Paste:
        pasteFrom(QClipboard::Clipboard);
        return true;
    case KeyAction::Undo:
        undo();
        return true;
    case KeyAction::Redo:
        redo();
        return true;
    case KeyAction::None:
        break;
    }
    if (isAcceptableInput(event)) {
        typeText(event->text());
        return true;
    }
    return false;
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

void LineField::mousePressEvent(QMouseEvent* event)
{
    if (!preedit_.isEmpty())
        QGuiApplication::inputMethod()->commit();
    separateEdits();
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        if (tripleClickTimer_.isActive() &&
            (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
            selectAll();
            fillPrimarySelection();
            return;
        }
        moveCaret(positionAtX(point.x()), event->modifiers() & Qt::ShiftModifier);
        selecting_ = true;
    }
}

void LineField::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    const int x = event->position().toPoint().x();
    const QRect line = lineRect();
    if (x < line.left() || x > line.right()) {
        dragScrollDirection_ = x < line.left() ? -1 : 1;
        dragScrollDistance_ = x < line.left() ? line.left() - x : x - line.right();
        if (!dragScrollTimer_.isActive())
            dragScrollTimer_.start(50, this);
    } else {
        stopDragScrolling();
        moveCaret(positionAtX(x), true);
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
        setCaretAndAnchor(positionAtX(event->position().toPoint().x()), caret_);
        deselect();
        pasteFrom(QClipboard::Selection);
    }
}

void LineField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    separateEdits();
    const QPoint point = event->position().toPoint();
    selectWordAt(positionAtX(point.x()));
    selecting_ = false;
    tripleClickPoint_ = point;
    tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
    fillPrimarySelection();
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
    add(QStringLiteral("&Rückgängig"), QKeySequence(Qt::CTRL | Qt::Key_Z), isUndoAvailable(),
        &LineField::undo);
    add(QStringLiteral("Wieder&herstellen"), QKeySequence(Qt::CTRL | Qt::Key_Y), isRedoAvailable(),
        &LineField::redo);
    menu->addSeparator();
    add(QStringLiteral("&Ausschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X), selected,
        &LineField::cut);
    add(QStringLiteral("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C), selected,
        &LineField::copy);
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    add(QStringLiteral("Einf&ügen"), QKeySequence(Qt::CTRL | Qt::Key_V),
        clipboard && clipboard->hasText(), &LineField::paste);
    add(QStringLiteral("&Löschen"), QKeySequence(Qt::Key_Delete), selected, [this] {
        try {
            deleteSelectionOr(caret_, caret_);
        } catch (...) {
            reportCurrentException();
        }
    });
    menu->addSeparator();
    add(QStringLiteral("Alles aus&wählen"), QKeySequence(Qt::CTRL | Qt::Key_A),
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
    if (preedit_.isEmpty())
        return;
    preedit_.clear();
    preeditFormats_.clear();
    preeditCaret_ = 0;
    invalidateSlice();
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    update();
}

void LineField::inputMethodEvent(QInputMethodEvent* event)
{
    const QString& commit = event->commitString();
    const bool gettingInput = !commit.isEmpty() || !event->preeditString().isEmpty() ||
                              event->replacementLength() > 0 || event->replacementStart() < 0;
    qsizetype start = caret_;
    qsizetype end = caret_;
    if (gettingInput && hasSelectedText()) {
        start = selectionStart();
        end = selectionEnd();
    } else if (event->replacementLength() > 0 || event->replacementStart() != 0) {
        start = std::clamp<qsizetype>(caret_ + event->replacementStart(), 0, length());
        end = std::clamp<qsizetype>(start + event->replacementLength(), start, length());
    }
    preedit_ = event->preeditString();
    preeditCaret_ = preedit_.size();
    preeditFormats_.clear();
    invalidateSlice();
    if (start != end || !commit.isEmpty()) {
        const qsizetype caret = start + commit.size();
        edit(start, end, commit, caret, caret, EditKind::Typing);
    }
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCaret_ = attribute.start;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            // Only the part that lies in the composition: Qt's text layout
            // fails on a format range reaching outside its text.
            const qsizetype from = std::clamp<qsizetype>(attribute.start, 0, preedit_.size());
            const qsizetype to = std::clamp<qsizetype>(
                qsizetype(attribute.start) + attribute.length, from, preedit_.size());
            if (format.isValid() && from < to)
                preeditFormats_.append({int(from), int(to - from), format});
        } else if (attribute.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
            // Any int: the sum is taken in qsizetype, where it cannot overflow.
            setCaretAndAnchor(qsizetype(attribute.start) + attribute.length, attribute.start);
        }
    }
    invalidateSlice();
    ensureCaretVisible();
    restartBlinking();
    update();
    event->accept();
}

QVariant LineField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Input methods see only the text around the caret.
    const qsizetype from = graphemeStart(std::max<qsizetype>(0, caret_ - kSurroundingReach));
    const qsizetype to = graphemeEnd(std::min(length(), caret_ + kSurroundingReach));
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle: {
        const QRect caret = caretRect();
        return caret.isEmpty() ? QRect(lineRect().topLeft(), QSize(1, lineRect().height())) : caret;
    }
    case Qt::ImAnchorRectangle: {
        const QRect anchor = characterRect(anchor_);
        return anchor.isEmpty() ? caretRect() : QRect(anchor.topLeft(), QSize(1, anchor.height()));
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return toInt(caret_ - from);
    case Qt::ImAnchorPosition:
        return toInt(std::clamp(anchor_, from, to) - from);
    case Qt::ImSurroundingText:
        return textRange(from, to);
    case Qt::ImCurrentSelection:
        return textRange(std::max(selectionStart(), from), std::min(selectionEnd(), to));
    case Qt::ImTextBeforeCursor:
        return textRange(from, caret_);
    case Qt::ImTextAfterCursor:
        return textRange(caret_, to);
    case Qt::ImAbsolutePosition:
        return QVariant::fromValue(qlonglong(caret_));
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
    invalidateSlice();
    ensureCaretVisible();
}

void LineField::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        invalidateSlice();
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
