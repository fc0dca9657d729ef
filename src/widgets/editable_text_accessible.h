// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

#include <utility>

// A widget with a single line of plain text as screen readers see it: Qt's
// text and editable-text interfaces, with the whole text as its value, over
// the few reads and edits below that the widget gives (the line field, the
// spin field's editor; EditableTextOf gives most of them for both). A call
// costs only the part of the text it asks for:
// words, characters and sentences are found in a piece of the text around
// the offset, so that a text of millions of characters is never copied or
// measured whole. Every piece of text told goes through accessibleText().
//
// Offsets are UTF-16 code units. As in Qt's own text interfaces, an offset of
// -2 means the caret and -1 the end of the text.
class EditableTextAccessible : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public QAccessibleEditableTextInterface {
public:
    EditableTextAccessible(QWidget* widget, QAccessible::Role role);

    // Editable, with text that can be selected: both fields take typing, and
    // a screen reader reads the text of a field that is not editable again
    // only now and then, so it would say an old value after a change.
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

protected:
    // The text's length, the caret and the selection, [selectionStart,
    // selectionEnd), which is empty at the caret when nothing is selected.
    struct TextState {
        qsizetype length = 0;
        qsizetype caret = 0;
        qsizetype selectionStart = 0;
        qsizetype selectionEnd = 0;
    };

    // What the widget gives; positions lie within the text.
    virtual TextState textState() const = 0;
    virtual QString textRange(qsizetype start, qsizetype end) const = 0;
    // The widget the text is drawn in, and in its coordinates the rectangle
    // of the character at `position` (empty where it is not shown) and the
    // position under `point` (-1 where there is none).
    virtual QWidget* textWidget() const = 0;
    virtual QRect characterRectAt(qsizetype position) const = 0;
    virtual qsizetype positionAt(QPoint point) const = 0;
    // Selects from `anchor` to `caret`; equal, they select nothing.
    virtual void select(qsizetype anchor, qsizetype caret) = 0;
    // Moves the caret there, as a click does; nothing stays selected.
    virtual void moveCaret(qsizetype position) = 0;
    // Replaces [start, end) with `text` as the user's edit; the caret ends
    // after it.
    virtual void replace(qsizetype start, qsizetype end, const QString& text) = 0;

private:
    enum class Item { Before, At, After };

    // The offset in the text that `offset` stands for: -2 the caret, -1 the end.
    qsizetype resolve(int offset) const;
    // `offset` held within the text.
    qsizetype clamp(int offset) const;
    QString findItem(Item item, int offset, QAccessible::TextBoundaryType boundaryType,
                     int* startOffset, int* endOffset) const;
};

// The reads and the caret's moves for a text widget that names them as
// QLineEdit does, as LineField does: what is left to give is the editor,
// where its characters are drawn, and its edits.
template <typename Editor> class EditableTextOf : public EditableTextAccessible {
public:
    using EditableTextAccessible::EditableTextAccessible;

protected:
    virtual Editor* editor() const = 0;

    TextState textState() const override
    {
        const Editor* shown = editor();
        const qsizetype length = shown->text().size();
        const qsizetype caret = shown->cursorPosition();
        if (!shown->hasSelectedText())
            return {length, caret, caret, caret};
        return {length, caret, shown->selectionStart(), shown->selectionEnd()};
    }
    // The text is shared, not copied: only the range is.
    QString textRange(qsizetype start, qsizetype end) const override
    {
        return editor()->text().mid(start, end - start);
    }
    QWidget* textWidget() const override { return editor(); }
    void select(qsizetype anchor, qsizetype caret) override
    {
        editor()->setSelection(Position(anchor), Position(caret - anchor));
    }
    void moveCaret(qsizetype position) override { editor()->setCursorPosition(Position(position)); }

private:
    // The editor's type for positions: qsizetype or int.
    using Position = decltype(std::declval<const Editor&>().cursorPosition());
};
