// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/line_field/edit_history.h"
#include "widgets/line_field/text_buffer.h"

#include <QList>
#include <QString>
#include <QTextLayout>

#include <algorithm>

class QInputMethodEvent;
class QKeyEvent;

// The line field's editing, as Qt's QWidgetLineControl is QLineEdit's: the
// text and its history with its undo steps, the caret and the anchor, the
// input method's composition, the edit operations, the caret's steps, and
// the key and input method events that call them. It reports every change
// to its listener, reaches the clipboard through the one it is given, and
// touches nothing else: no widget, layout, timer or message box. Errors
// (memory running out) are thrown to the caller; an edit that throws
// std::bad_alloc changes nothing.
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
        // The input method's composition or its formats changed; `dropped`:
        // it was dropped unfinished, and the input method starts afresh.
        virtual void compositionChanged(bool dropped) = 0;

    protected:
        ~Listener() = default;
    };

    // The clipboards the control copies to and pastes from: the clipboard
    // and the primary selection.
    class Clipboard {
    public:
        enum class Mode { Clipboard, PrimarySelection };
        // The text in `mode`; empty where the platform has no such clipboard.
        virtual QString clipboardText(Mode mode) const = 0;
        // Puts `text` into `mode`; nothing where the platform has no such
        // clipboard.
        virtual void setClipboardText(Mode mode, const QString& text) = 0;

    protected:
        ~Clipboard() = default;
    };

    explicit LineControl(const QString& text = QString(), Listener* listener = nullptr,
                         Clipboard* clipboard = nullptr);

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

    // Where the caret's steps lead from `position`: a grapheme on in
    // reading order, or back; `forward` is to the right in a left-to-right
    // text and to the left in the other.
    qsizetype characterStep(qsizetype position, bool forward) const;

    // --- Keys ------------------------------------------------------------------------
    // Acts on a key as QLineEdit does with the desktop's key bindings: an
    // edit, a caret move, a clipboard action or typing. Accepts the event,
    // or ignores it when the key is none of these. True when accepted.
    bool processKeyEvent(QKeyEvent* event);
    // Whether the key is the field's before the window's shortcuts see it,
    // as QLineEdit takes them: its edit keys, typing and the plain caret keys.
    static bool isEditKey(const QKeyEvent* event);

    // --- Editing ---------------------------------------------------------------------
    // Each edit returns whether it replaced anything: an edit that neither
    // removes nor inserts only places the caret.
    //
    // Replaces the whole text as a command does: caret and anchor at 0, the
    // step ended, the composition dropped; undoable. A text equal to the old
    // one is not replaced.
    bool setText(const QString& text);
    // Replaces the selection, or inserts at the caret: as a command
    // (insert) or as typing (type). The caret ends after the inserted text.
    bool insert(const QString& text);
    bool type(const QString& text);
    // Removes [start, end) as an undoable edit; the caret goes to start.
    bool removeText(qsizetype start, qsizetype end);
    // Backspace: the selection, or else the code point before the caret
    // (an accent can be typed again).
    bool backspace();
    // Delete: the selection, or else the grapheme after the caret.
    bool del();
    // The selection as a step of its own (the menu's delete).
    bool deleteSelected();
    // A paste of `text` as a step of its own: it replaces the selection, or
    // goes in at the caret; an empty text without a selection does nothing.
    bool paste(const QString& text);

    // --- Clipboard ---------------------------------------------------------------------
    // Every clipboard action of the field comes here, as QLineEdit's come to
    // its QWidgetLineControl: the keys, the slots, the menu, the middle
    // button and the primary selection.
    //
    // Puts the selected text into `mode`; nothing without a selection.
    void copy(Clipboard::Mode mode) const;
    // Copies the selection to the clipboard and deletes it.
    bool cut();
    // Pastes the text in `mode`, as paste(text).
    bool paste(Clipboard::Mode mode);

    // --- History -----------------------------------------------------------------------
    bool isUndoAvailable() const { return history_.canUndo(); }
    bool isRedoAvailable() const { return history_.canRedo(); }
    // Undoes or redoes a step; a composition is dropped first.
    void undo();
    void redo();
    const EditHistory& history() const { return history_; }

    // --- Input methods -----------------------------------------------------------------
    // Takes an input method's commit, composition, its caret and formats,
    // and its selection, as QLineEdit takes them.
    void processInputMethodEvent(const QInputMethodEvent& event);
    // The composition shown at the caret, the caret within it and its
    // formats (each within the composition).
    const QString& preedit() const { return preedit_; }
    qsizetype preeditCaret() const { return preeditCaret_; }
    const QList<QTextLayout::FormatRange>& preeditFormats() const { return preeditFormats_; }
    // Drops the composition unfinished; false when there was none.
    bool dropComposition();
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
    // The caret's other steps from the caret: a word on in reading order or
    // back; where a word deletion forwards or backwards ends (Qt's word
    // boundary, which may lie inside a cluster).
    qsizetype wordStep(bool forward) const;
    qsizetype wordDeletionEnd(bool forward) const;

    // Deletes the selection, or else [start, end).
    bool deleteSelectionOr(qsizetype start, qsizetype end, EditKind kind);
    // Replaces [start, end) with `inserted` as one undoable edit and puts the
    // caret and anchor at the given places; false (and only the caret and
    // anchor placed) when the edit neither removes nor inserts.
    bool edit(qsizetype start, qsizetype end, const QString& inserted, qsizetype caret,
              qsizetype anchor, EditKind kind);
    // Ends the undo step: the next edit begins a new one.
    void separateEdits() { history_.separate(); }
    // Selects [anchor, caret), copies it and deletes it (the deletions to
    // the line's end and of the whole line).
    void cutRange(qsizetype anchor, qsizetype caret);

    // Replaces [start, start + removed.size()) with `inserted` without history.
    void replaceText(qsizetype start, const QString& removed, const QString& inserted,
                     Selection after);
    void afterReplacement(qsizetype start, const QString& removed, const QString& inserted,
                          Selection after, bool wholeText);

    TextBuffer buffer_;
    EditHistory history_;
    Listener* listener_;
    Clipboard* clipboard_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    QString preedit_;
    qsizetype preeditCaret_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;
};
