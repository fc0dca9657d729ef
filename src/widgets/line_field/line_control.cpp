// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/line_field/line_control.h"

#include "widgets/line_field/text_rules.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTextCharFormat>

#include <optional>

namespace {

// How far around the caret input methods see the text.
constexpr qsizetype kSurroundingReach = 256;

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

KeyAction keyAction(const QKeyEvent* event)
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

// Whether a key that is no edit key types its text.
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

LineControl::LineControl(const QString& text, Listener* listener, Clipboard* clipboard)
    : buffer_(text), listener_(listener), clipboard_(clipboard)
{
}

// --- The caret ---------------------------------------------------------------------

void LineControl::setCaretAndAnchor(qsizetype caret, qsizetype anchor)
{
    caret = std::clamp<qsizetype>(caret, 0, length());
    anchor = std::clamp<qsizetype>(anchor, 0, length());
    const qsizetype oldCaret = caret_;
    const bool hadSelection = hasSelectedText();
    const qsizetype oldStart = selectionStart();
    const qsizetype oldEnd = selectionEnd();
    caret_ = caret;
    anchor_ = anchor;
    const bool selectionMoved = (hadSelection || hasSelectedText()) &&
                                (oldStart != selectionStart() || oldEnd != selectionEnd());
    if ((caret_ != oldCaret || selectionMoved) && listener_)
        listener_->caretMoved(oldCaret, selectionMoved);
}

void LineControl::moveCaret(qsizetype position, bool extend)
{
    position = std::clamp<qsizetype>(position, 0, length());
    // As QLineEdit: a caret move ends the undo step, a move in place not.
    if (position != caret_)
        separateEdits();
    setCaretAndAnchor(position, extend ? anchor_ : position);
}

void LineControl::setSelection(qsizetype start, qsizetype length)
{
    start = std::clamp<qsizetype>(start, 0, this->length());
    // Held within the text before it is added: any length, no overflow.
    length = std::clamp<qsizetype>(length, -start, this->length() - start);
    setCaretAndAnchor(start + length, start);
}

void LineControl::selectAll()
{
    // As QLineEdit, which moves the caret to the start and then selects to
    // the end: the undo step ends unless the text is empty.
    if (length() > 0)
        separateEdits();
    setCaretAndAnchor(length(), 0);
}

void LineControl::selectWordAt(qsizetype position)
{
    const textRules::Range word = textRules::wordAt(text(), position);
    // As QLineEdit, which moves the caret to the start, then selects.
    if (word.start != caret_ || word.end != word.start)
        separateEdits();
    setCaretAndAnchor(word.end, word.start);
}

qsizetype LineControl::characterStep(qsizetype position, bool forward) const
{
    return forward != isRightToLeft() ? textRules::nextGrapheme(text(), position)
                                      : textRules::previousGrapheme(text(), position);
}

qsizetype LineControl::wordStep(bool forward) const
{
    return forward != isRightToLeft() ? textRules::nextWord(text(), caret_)
                                      : textRules::previousWord(text(), caret_);
}

qsizetype LineControl::wordDeletionEnd(bool forward) const
{
    return forward ? textRules::nextWordBoundary(text(), caret_)
                   : textRules::previousWordBoundary(text(), caret_);
}

// --- Keys --------------------------------------------------------------------------

bool LineControl::isEditKey(const QKeyEvent* event)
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

bool LineControl::processKeyEvent(QKeyEvent* event)
{
    using Mode = Clipboard::Mode;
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
        copy(Mode::Clipboard);
        break;
    case KeyAction::Paste:
        paste(Mode::Clipboard);
        break;
    case KeyAction::PasteSelection:
        paste(Mode::PrimarySelection);
        break;
    case KeyAction::Cut:
        cut();
        break;
    case KeyAction::DeleteToEnd:
        cutRange(caret_, length());
        break;
    case KeyAction::DeleteLine:
        cutRange(0, length());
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
        moveCaret(hasSelectedText() ? selectionEnd() : characterStep(caret_, true), false);
        break;
    case KeyAction::PreviousCharacter:
        moveCaret(hasSelectedText() ? selectionStart() : characterStep(caret_, false), false);
        break;
    case KeyAction::SelectNextCharacter:
        moveCaret(characterStep(caret_, true), true);
        break;
    case KeyAction::SelectPreviousCharacter:
        moveCaret(characterStep(caret_, false), true);
        break;
    case KeyAction::NextWord:
    case KeyAction::SelectNextWord:
        moveCaret(wordStep(true), action == KeyAction::SelectNextWord);
        break;
    case KeyAction::PreviousWord:
    case KeyAction::SelectPreviousWord:
        moveCaret(wordStep(false), action == KeyAction::SelectPreviousWord);
        break;
    case KeyAction::Delete:
        del();
        break;
    case KeyAction::DeleteWordAfter:
    case KeyAction::DeleteWordBefore:
        // The word is selected, then deleted as a selection; with a
        // selection, exactly the selection goes.
        if (!hasSelectedText())
            moveCaret(wordDeletionEnd(action == KeyAction::DeleteWordAfter), true);
        deleteSelectionOr(caret_, caret_, EditKind::Delete);
        break;
    case KeyAction::Backspace:
        backspace();
        break;
    case KeyAction::None:
        if (!isAcceptableInput(event)) {
            event->ignore();
            return false;
        }
        type(event->text());
        event->accept();
        return true;
    }
    // As QLineEdit: any edit key puts the selection into the primary one.
    copy(Mode::PrimarySelection);
    event->accept();
    return true;
}

void LineControl::cutRange(qsizetype anchor, qsizetype caret)
{
    setCaretAndAnchor(caret, anchor);
    copy(Clipboard::Mode::Clipboard);
    deleteSelectionOr(caret_, caret_, EditKind::Delete);
}

// --- Clipboard ---------------------------------------------------------------------

void LineControl::copy(Clipboard::Mode mode) const
{
    if (clipboard_ && hasSelectedText())
        clipboard_->setClipboardText(mode, selectedText());
}

bool LineControl::cut()
{
    if (!hasSelectedText())
        return false;
    copy(Clipboard::Mode::Clipboard);
    return del();
}

bool LineControl::paste(Clipboard::Mode mode)
{
    return clipboard_ && paste(clipboard_->clipboardText(mode));
}

// --- Editing ---------------------------------------------------------------------

bool LineControl::setText(const QString& text)
{
    dropComposition();
    bool replaced = false;
    if (text == this->text())
        setCaretAndAnchor(0, 0);
    else
        replaced = edit(0, length(), text, 0, 0, EditKind::WholeText);
    separateEdits();
    return replaced;
}

bool LineControl::insert(const QString& text)
{
    const qsizetype start = selectionStart();
    const qsizetype caret = start + text.size();
    return edit(start, selectionEnd(), text, caret, caret, EditKind::Other);
}

bool LineControl::type(const QString& text)
{
    const qsizetype start = selectionStart();
    const qsizetype caret = start + text.size();
    return edit(start, selectionEnd(), text, caret, caret, EditKind::Typing);
}

bool LineControl::removeText(qsizetype start, qsizetype end)
{
    start = std::clamp<qsizetype>(start, 0, length());
    end = std::clamp<qsizetype>(end, start, length());
    return edit(start, end, QString(), start, start, EditKind::Other);
}

bool LineControl::backspace()
{
    return deleteSelectionOr(textRules::previousCodePoint(text(), caret_), caret_,
                             EditKind::Backspace);
}

bool LineControl::del()
{
    return deleteSelectionOr(caret_, textRules::nextGrapheme(text(), caret_), EditKind::Delete);
}

bool LineControl::deleteSelected()
{
    const bool deleted = deleteSelectionOr(caret_, caret_, EditKind::Delete);
    separateEdits();
    return deleted;
}

bool LineControl::paste(const QString& text)
{
    if (text.isEmpty() && !hasSelectedText())
        return false;
    separateEdits();
    return insert(text);
}

bool LineControl::deleteSelectionOr(qsizetype start, qsizetype end, EditKind kind)
{
    if (hasSelectedText())
        return edit(selectionStart(), selectionEnd(), QString(), selectionStart(), selectionStart(),
                    kind);
    return start != end && edit(start, end, QString(), start, start, kind);
}

bool LineControl::edit(qsizetype start, qsizetype end, const QString& inserted, qsizetype caret,
                       qsizetype anchor, EditKind kind)
{
    start = std::clamp<qsizetype>(start, 0, length());
    end = std::clamp<qsizetype>(end, start, length());
    if (start == end && inserted.isEmpty()) {
        setCaretAndAnchor(caret, anchor);
        return false;
    }
    const qsizetype removedLength = end - start;
    // The whole text is shared, not copied.
    const QString removed = buffer_.range(start, end);
    std::optional<QString> prepared = buffer_.prepare(start, removedLength, inserted);
    const bool replacesSelection =
        hasSelectedText() && start == selectionStart() && end == selectionEnd();
    history_.record({start, removed, inserted}, kind, replacesSelection, {caret_, anchor_},
                    {caret, anchor});
    buffer_.commit(std::move(prepared), start, removedLength, inserted);
    afterReplacement(start, removed, inserted, {caret, anchor}, kind == EditKind::WholeText);
    return true;
}

void LineControl::replaceText(qsizetype start, const QString& removed, const QString& inserted,
                              Selection after)
{
    start = std::clamp<qsizetype>(start, 0, length());
    const qsizetype removedLength = std::min(removed.size(), length() - start);
    std::optional<QString> prepared = buffer_.prepare(start, removedLength, inserted);
    buffer_.commit(std::move(prepared), start, removedLength, inserted);
    afterReplacement(start, removed, inserted, after, false);
}

void LineControl::afterReplacement(qsizetype start, const QString& removed, const QString& inserted,
                                   Selection after, bool wholeText)
{
    // The old positions may lie beyond the new end: held within the text
    // before anything that can throw.
    caret_ = std::min(caret_, length());
    anchor_ = std::min(anchor_, length());
    if (listener_)
        listener_->textReplaced(start, removed, inserted, wholeText);
    setCaretAndAnchor(after.caret, after.anchor);
    if (listener_)
        listener_->replacementDone();
}

// --- History -----------------------------------------------------------------------

void LineControl::undo()
{
    dropComposition();
    history_.undo([this](qsizetype start, const QString& removed, const QString& inserted,
                         Selection after) { replaceText(start, removed, inserted, after); });
}

void LineControl::redo()
{
    dropComposition();
    history_.redo([this](qsizetype start, const QString& removed, const QString& inserted,
                         Selection after) { replaceText(start, removed, inserted, after); });
}

// --- Input methods -----------------------------------------------------------------

bool LineControl::dropComposition()
{
    if (preedit_.isEmpty())
        return false;
    preedit_.clear();
    preeditCaret_ = 0;
    preeditFormats_.clear();
    if (listener_)
        listener_->compositionChanged(true);
    return true;
}

// Selection attributes are positions in the text the input method saw
// around the caret.
void LineControl::processInputMethodEvent(const QInputMethodEvent& event)
{
    const qsizetype seenFrom = surroundingStart();
    // No format of the old composition is laid out with the new one.
    preeditFormats_.clear();
    if (listener_)
        listener_->compositionChanged(false);
    commitInput(event.commitString(), event.replacementStart(), event.replacementLength(),
                event.preeditString());
    const qsizetype preeditLength = preedit_.size();
    QList<QTextLayout::FormatRange> formats;
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCaret_ = attribute.start;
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
            setCaretAndAnchor(caret, attribute.length != 0 ? from : caret);
        }
    }
    preeditFormats_ = std::move(formats);
    if (listener_)
        listener_->compositionChanged(false);
}

void LineControl::commitInput(const QString& commit, qsizetype replacementStart,
                              qsizetype replacementLength, const QString& preedit)
{
    const bool gettingInput = !commit.isEmpty() || preedit != preedit_ || replacementLength > 0;
    if (gettingInput && hasSelectedText())
        deleteSelectionOr(caret_, caret_, EditKind::Typing);
    qsizetype caretAfter = caret_;
    if (replacementStart <= 0)
        caretAfter += commit.size() - std::min(-replacementStart, replacementLength);
    const qsizetype start = std::clamp<qsizetype>(caret_ + replacementStart, 0, length());
    const qsizetype end = std::clamp<qsizetype>(start + replacementLength, start, length());
    preedit_ = preedit;
    preeditCaret_ = preedit_.size();
    if (start != end) {
        // The range is removed as a selection, then the commit typed.
        setCaretAndAnchor(start, end);
        edit(start, end, commit, start + commit.size(), start + commit.size(), EditKind::Typing);
        if (commit.isEmpty())
            setCaretAndAnchor(caretAfter, caretAfter);
    } else if (!commit.isEmpty()) {
        setCaretAndAnchor(start, start);
        edit(start, end, commit, start + commit.size(), start + commit.size(), EditKind::Typing);
    }
}

qsizetype LineControl::surroundingStart() const
{
    return textRules::graphemeStart(text(), std::max<qsizetype>(0, caret_ - kSurroundingReach));
}

qsizetype LineControl::surroundingEnd() const
{
    return textRules::graphemeEnd(text(), std::min(length(), caret_ + kSurroundingReach));
}
