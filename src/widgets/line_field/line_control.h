// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/line_field/edit_history.h"
#include "widgets/line_field/text_buffer.h"

#include <QString>

#include <algorithm>

// The line field's editing, as Qt's QWidgetLineControl is QLineEdit's: the
// text and its history, the caret and the anchor, the input method's
// composition, the edit operations and the caret's steps. It reports every
// change to its listener and touches nothing else: no widget, layout, timer,
// clipboard or message box. Errors (memory running out) are thrown to the
// caller; an edit that throws std::bad_alloc changes nothing.
//
// Positions are UTF-16 code unit indexes into text(), from 0 to length();
// a position outside the text is held within it.
class LineControl {
public:
    using EditKind = EditHistory::EditKind;
    using Selection = EditHistory::Selection;

    // Told of each change, in the order a screen reader and the view need it.
    class Listener {
    public:
        // [start, start + removed.size()) was replaced by `inserted`
        // (`wholeText`: a whole new text was set). The caret and anchor are
        // held within the new text but not yet placed.
        virtual void textReplaced(qsizetype start, const QString& removed, const QString& inserted,
                                  bool wholeText) = 0;
        // The caret moved from `oldCaret` or the selection changed.
        virtual void caretMoved(qsizetype oldCaret, bool selectionChanged) = 0;
        // A replacement is done: the caret and anchor stand where it put them.
        virtual void replacementDone() = 0;

    protected:
        ~Listener() = default;
    };

    explicit LineControl(const QString& text = QString(), Listener* listener = nullptr);

    // --- Reading ---------------------------------------------------------------------
    const QString& text() const { return buffer_.text(); }
    qsizetype length() const { return buffer_.size(); }
    // The characters in [start, end), clipped to the text; costs only the range.
    QString textRange(qsizetype start, qsizetype end) const { return buffer_.range(start, end); }
    // The direction the text runs in: its first strong character's.
    bool isRightToLeft() const { return buffer_.isRightToLeft(); }

    qsizetype caret() const { return caret_; }
    qsizetype anchor() const { return anchor_; }
    bool hasSelectedText() const { return caret_ != anchor_; }
    qsizetype selectionStart() const { return std::min(caret_, anchor_); }
    qsizetype selectionEnd() const { return std::max(caret_, anchor_); }
    QString selectedText() const { return textRange(selectionStart(), selectionEnd()); }

    // --- The caret ---------------------------------------------------------------------
    // Puts caret and anchor, held within the text; reports a change.
    void setCaretAndAnchor(qsizetype caret, qsizetype anchor);
    // Moves the caret; with `extend` the anchor stays, else it follows. A
    // move ends the undo step, a move in place not.
    void moveCaret(qsizetype position, bool extend);
    // Selects [start, start + length); a negative length selects backwards.
    void setSelection(qsizetype start, qsizetype length);
    void selectAll();
    void deselect() { setCaretAndAnchor(caret_, caret_); }
    // Selects the word at `position` as a double-click does.
    void selectWordAt(qsizetype position);

    // Where the caret's steps lead from the caret: a grapheme or a word on
    // in reading order, or back; `forward` is to the right in a left-to-right
    // text and to the left in the other.
    qsizetype characterStep(bool forward) const;
    qsizetype wordStep(bool forward) const;
    // Where a word deletion forwards or backwards from the caret ends (Qt's
    // word boundary, which may lie inside a cluster).
    qsizetype wordDeletionEnd(bool forward) const;
    // Where Backspace's deletion from the caret starts: one code point back.
    qsizetype backspaceStart() const;

    // --- Editing ---------------------------------------------------------------------
    // Replaces the whole text as a command does: caret and anchor at 0, the
    // step ended; undoable. A text equal to the old one is not replaced.
    void setText(const QString& text);
    // Replaces the selection, or inserts at the caret: as a command
    // (insert) or as typing (type). The caret ends after the inserted text.
    void insert(const QString& text);
    void type(const QString& text);
    // Removes [start, end) as an undoable edit; the caret goes to start.
    void removeText(qsizetype start, qsizetype end);
    // Deletes the selection, or else [start, end).
    void deleteSelectionOr(qsizetype start, qsizetype end, EditKind kind);
    // Replaces [start, end) with `inserted` as one undoable edit and puts the
    // caret and anchor at the given places.
    void edit(qsizetype start, qsizetype end, const QString& inserted, qsizetype caret,
              qsizetype anchor, EditKind kind);

    // --- History -----------------------------------------------------------------------
    bool isUndoAvailable() const { return history_.canUndo(); }
    bool isRedoAvailable() const { return history_.canRedo(); }
    // Ends the undo step: the next edit begins a new one.
    void separateEdits() { history_.separate(); }
    void undo();
    void redo();
    const EditHistory& history() const { return history_; }

    // --- Input methods -----------------------------------------------------------------
    // The composition shown at the caret, and the caret within it.
    const QString& preedit() const { return preedit_; }
    qsizetype preeditCaret() const { return preeditCaret_; }
    void setPreeditCaret(qsizetype caret) { preeditCaret_ = caret; }
    // Drops the composition; false when there was none.
    bool clearPreedit();
    // An input method's commit and new composition, as QLineEdit takes
    // them: new input first removes the selection; the replacement range is
    // taken from the caret after that, held within the text, and the commit
    // goes in at its start. Without a commit, the caret stays where the
    // removal leaves it: a deletion that does not reach the caret does not
    // move it. A range that starts before the text is moved to the text's
    // start, and nothing stays selected (where QLineEdit keeps it selected).
    // The caret within the composition goes to its end.
    void commitInput(const QString& commit, qsizetype replacementStart, qsizetype replacementLength,
                     const QString& preedit);
    // Where the text input methods see around the caret starts and ends.
    qsizetype surroundingStart() const;
    qsizetype surroundingEnd() const;

private:
    // Replaces [start, start + removed.size()) with `inserted` without history.
    void replaceText(qsizetype start, const QString& removed, const QString& inserted,
                     Selection after);
    void afterReplacement(qsizetype start, const QString& removed, const QString& inserted,
                          Selection after, bool wholeText);

    TextBuffer buffer_;
    EditHistory history_;
    Listener* listener_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    QString preedit_;
    qsizetype preeditCaret_ = 0;
};
