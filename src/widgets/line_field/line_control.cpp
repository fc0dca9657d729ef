// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/line_field/line_control.h"

#include "widgets/line_field/text_rules.h"

#include <optional>

namespace {

// How far around the caret input methods see the text.
constexpr qsizetype kSurroundingReach = 256;

} // namespace

LineControl::LineControl(const QString& text, Listener* listener)
    : buffer_(text), listener_(listener)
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

qsizetype LineControl::characterStep(bool forward) const
{
    return forward != isRightToLeft() ? textRules::nextGrapheme(text(), caret_)
                                      : textRules::previousGrapheme(text(), caret_);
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

qsizetype LineControl::backspaceStart() const
{
    return textRules::previousCodePoint(text(), caret_);
}

// --- Editing ---------------------------------------------------------------------

void LineControl::setText(const QString& text)
{
    if (text == this->text())
        setCaretAndAnchor(0, 0);
    else
        edit(0, length(), text, 0, 0, EditKind::WholeText);
    separateEdits();
}

void LineControl::insert(const QString& text)
{
    const qsizetype start = selectionStart();
    const qsizetype caret = start + text.size();
    edit(start, selectionEnd(), text, caret, caret, EditKind::Other);
}

void LineControl::type(const QString& text)
{
    const qsizetype start = selectionStart();
    const qsizetype caret = start + text.size();
    edit(start, selectionEnd(), text, caret, caret, EditKind::Typing);
}

void LineControl::removeText(qsizetype start, qsizetype end)
{
    start = std::clamp<qsizetype>(start, 0, length());
    end = std::clamp<qsizetype>(end, start, length());
    edit(start, end, QString(), start, start, EditKind::Other);
}

void LineControl::deleteSelectionOr(qsizetype start, qsizetype end, EditKind kind)
{
    if (hasSelectedText())
        edit(selectionStart(), selectionEnd(), QString(), selectionStart(), selectionStart(), kind);
    else if (start != end)
        edit(start, end, QString(), start, start, kind);
}

void LineControl::edit(qsizetype start, qsizetype end, const QString& inserted, qsizetype caret,
                       qsizetype anchor, EditKind kind)
{
    start = std::clamp<qsizetype>(start, 0, length());
    end = std::clamp<qsizetype>(end, start, length());
    if (start == end && inserted.isEmpty()) {
        setCaretAndAnchor(caret, anchor);
        return;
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
    history_.undo([this](qsizetype start, const QString& removed, const QString& inserted,
                         Selection after) { replaceText(start, removed, inserted, after); });
}

void LineControl::redo()
{
    history_.redo([this](qsizetype start, const QString& removed, const QString& inserted,
                         Selection after) { replaceText(start, removed, inserted, after); });
}

// --- Input methods -----------------------------------------------------------------

bool LineControl::clearPreedit()
{
    if (preedit_.isEmpty())
        return false;
    preedit_.clear();
    preeditCaret_ = 0;
    return true;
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
