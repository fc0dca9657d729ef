// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QBasicTimer>
#include <QList>
#include <QString>
#include <QTextLayout>
#include <QWidget>

#include <memory>
#include <optional>

class QAccessibleEvent;
class QMenu;
class QStyleOptionFrame;
class QUndoStack;

// A single-line text field that stays fast with millions of characters in it.
//
// Unlike QLineEdit it never lays out or measures the whole text: it scrolls by
// characters, as a classic edit control does, and shapes only the slice that
// fits in the field. A paint, a keystroke, a caret move or a click costs only
// what is visible; setting, reading or pasting a text costs at most a copy.
//
// Positions are UTF-16 code unit indexes into text(), from 0 to length().
//
// It edits as QLineEdit does with the desktop's key bindings (the platform
// theme's standard keys): text, caret, selection, undo steps, clipboard and
// primary selection, context menu states and input methods. The deliberate
// differences (tests/widgets/line_field_oracle_test.cpp knows them by rule):
//  - no length limit;
//  - the speed at any length;
//  - setText() puts the caret at 0 and can be undone;
//  - Ctrl+Y also redoes, where the desktop binds only Ctrl+Shift+Z;
//  - Ctrl+Backspace and Ctrl+Delete with a selection delete exactly the
//    selection, as newer Qt does;
//  - the caret never lands inside a grapheme cluster;
//  - the context menu has German accelerators;
//  - a text is laid out, aligned and moved through in the direction of its
//    first strong character (outside isolates), as in QLineEdit, but only
//    the first 16,384 characters are read for it: a text with no strong
//    character (no letter) in them is left to right, whatever follows. The field keeps the
//    direction up to date with each edit instead of reading the text again.
//
// The text, editing and undo live in line_field.cpp, the slice and painting
// in line_field_view.cpp, keys, mouse, menu and input methods in
// line_field_input.cpp; screen readers reach the field through
// line_field_accessible.cpp.
class LineField : public QWidget {
    Q_OBJECT

public:
    // A screen reader's text-changed notice carries at most this many
    // characters of the removed and of the inserted text, from their start.
    // The bus copies every character of a notice, whether or not anyone
    // reads it, and refuses a message of 128 MiB: a list of ten million
    // numbers (115 million characters) would cost seconds, or never arrive.
    // The field's text is whole for a screen reader that asks for it.
    static constexpr qsizetype kAccessibleChangeLimit = qsizetype{1} << 20;

    explicit LineField(const QString& text = QString(), QWidget* parent = nullptr);
    ~LineField() override;

    // The whole text (implicitly shared: no deep copy).
    QString text() const;
    // Replaces the text, as a command does: the view shows the text from its
    // start, the caret is at 0, nothing is selected; the undo history is kept
    // (the replacement can be undone). The new text is shared, not copied.
    // If memory runs out, throws std::bad_alloc and keeps the old text.
    void setText(const QString& text);
    void clear();

    qsizetype length() const;
    // The characters in [start, end), clipped to the text; costs only the range.
    QString textRange(qsizetype start, qsizetype end) const;

    qsizetype cursorPosition() const;
    void setCursorPosition(qsizetype position);

    bool hasSelectedText() const;
    // The selection as [selectionStart(), selectionEnd()); both equal
    // cursorPosition() when nothing is selected.
    qsizetype selectionStart() const;
    qsizetype selectionEnd() const;
    QString selectedText() const;
    // Selects [start, start + length); the caret goes to start + length.
    // A negative length selects backwards from start.
    void setSelection(qsizetype start, qsizetype length);
    void deselect();
    void selectAll();

    // Replaces the selection, or inserts at the caret, as typing does: the
    // caret ends after the inserted text and is scrolled into view. Undoable.
    // If memory runs out, throws std::bad_alloc and keeps the old text.
    void insert(const QString& text);
    // Removes [start, end) as an undoable edit; the caret goes to start.
    // If memory runs out, throws std::bad_alloc and keeps the old text.
    void removeText(qsizetype start, qsizetype end);

    // The first character shown at the field's left edge.
    qsizetype firstVisiblePosition() const;
    // The direction the text is laid out in: its first strong character's,
    // else left to right, whatever the widget's direction (as QLineEdit).
    Qt::LayoutDirection textDirection() const;
    // The rectangle of the character at `position` in widget coordinates, or
    // an empty rectangle when it is not in the visible slice.
    QRect characterRect(qsizetype position) const;
    // The position under `point` (widget coordinates) within the visible
    // slice, or -1 outside the text area.
    qsizetype positionAt(QPoint point) const;

    bool isUndoAvailable() const;
    bool isRedoAvailable() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The German context menu with the field's edit actions; items that
    // cannot act are disabled. The caller owns the menu.
    QMenu* createStandardContextMenu();

    // Called with the length of every new text the field is about to build;
    // a check that throws std::bad_alloc stands for the memory running out
    // there. nullptr (the default) checks nothing.
    using AllocationCheck = void (*)(qsizetype length);
    static void setAllocationCheck(AllocationCheck check);

    // The fields report their changes, caret moves and selections to Qt's
    // accessibility while it is active. An observer set here gets the events
    // instead, whether a screen reader listens or not. nullptr (the default)
    // goes back to Qt's accessibility.
    using AccessibilityObserver = void (*)(QAccessibleEvent* event);
    static void setAccessibilityObserver(AccessibilityObserver observer);

public slots:
    // The slots act as the keys and the menu do: an error (memory running
    // out) is shown in the error box and the field keeps its text.
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

signals:
    // The text changed, by the user or by a call.
    void textChanged();
    void cursorPositionChanged(qsizetype oldPosition, qsizetype newPosition);
    void selectionChanged();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    class EditCommand;
    static bool accessibilityWanted();
    static void postAccessibilityEvent(QAccessibleEvent* event) noexcept;
    friend class EditCommand;

    // The laid-out visible slice of the text, from firstVisible_ on.
    struct Slice {
        QTextLayout layout;
        qsizetype start = 0;
        qsizetype end = 0;
        // Where the input method's composition sits in the layout, and
        // how long it is (0 when there is none in the slice).
        qsizetype preeditAt = 0;
        qsizetype preeditLength = 0;
    };

    // Keeps the text's direction up to date after [start, start +
    // removedLength) was replaced by `insertedLength` characters: reads only
    // the inserted characters, unless the edit took the deciding character
    // or isolates come before it (then the text on from the edit).
    void updateTextDirection(qsizetype start, qsizetype removedLength,
                             qsizetype insertedLength) noexcept;
    // The distance of layout index `index` from the start edge of `line`
    // (its left in a left-to-right text, its right in a right-to-left one),
    // and the index at such a distance.
    qreal advanceTo(const QTextLine& line, int index) const;
    int indexAtAdvance(const QTextLine& line, qreal advance) const;

    void initStyleOption(QStyleOptionFrame* option) const;
    QRect textRect() const;
    QRect lineRect() const;
    QPoint layoutOrigin() const;
    int caretWidth() const;

    const Slice& slice() const;
    void invalidateSlice();
    qsizetype layoutIndex(qsizetype position) const;
    qsizetype positionOfLayoutIndex(qsizetype index) const;
    qsizetype caretLayoutIndex() const;
    qreal xOfPosition(qsizetype position) const;
    // The position under `x`, also in the margins and past the edges, where
    // the text beyond the visible slice is laid out as far as needed.
    qsizetype positionAtX(int x) const;
    qsizetype positionLeftOf(qsizetype position, qreal distance) const;
    qsizetype positionRightOf(qsizetype start, qreal distance) const;
    QString displayText(qsizetype start, qsizetype end) const;
    qsizetype startShowingUpTo(qsizetype position, qreal width) const;
    void ensureCaretVisible();
    QRect caretRect() const;

    qsizetype nextGrapheme(qsizetype position) const;
    qsizetype previousGrapheme(qsizetype position) const;
    qsizetype graphemeStart(qsizetype position) const;
    qsizetype graphemeEnd(qsizetype position) const;
    qsizetype previousCodePoint(qsizetype position) const;
    qsizetype nextWord(qsizetype position) const;
    qsizetype previousWord(qsizetype position) const;
    qsizetype nextWordBoundary(qsizetype position) const;
    qsizetype previousWordBoundary(qsizetype position) const;
    bool isWordSeparator(qsizetype position) const;
    bool isWordBlank(qsizetype position) const;
    void selectWordAt(qsizetype position);

    // Moves the caret; with `extend` the anchor stays, else it follows.
    void moveCaret(qsizetype position, bool extend);
    void setCaretAndAnchor(qsizetype caret, qsizetype anchor);
    bool handleKey(QKeyEvent* event);
    bool isEditKey(QKeyEvent* event) const;
    // Typing (and input method commits), Backspace and Delete group into
    // undo steps as QLineEdit groups them; other edits are steps of their own.
    enum class EditKind { Typing, Backspace, Delete, Other, WholeText };
    // What an undo step begins or ends with, for grouping.
    enum class EditRun { Typing, Backspace, Delete, Selection, Other };
    void deleteSelectionOr(qsizetype start, qsizetype end, EditKind kind);
    void pasteFrom(int mode);
    void typeText(const QString& text);

    // Replaces [start, end) with `inserted` as one undoable step and puts
    // the caret and anchor at the given places. Throws std::bad_alloc before
    // changing anything when memory runs out.
    void edit(qsizetype start, qsizetype end, const QString& inserted, qsizetype caret,
              qsizetype anchor, EditKind kind);
    // Replaces [start, start + removedLength) with `inserted` without history.
    void replaceText(qsizetype start, qsizetype removedLength, const QString& inserted,
                     qsizetype caret, qsizetype anchor);
    // The new text for a replacement, or nothing when it can be made in place
    // without allocating. Throws std::bad_alloc; changes nothing.
    std::optional<QString> prepareReplacement(qsizetype start, qsizetype removedLength,
                                              const QString& inserted) const;
    void commitReplacement(std::optional<QString> prepared, qsizetype start,
                           qsizetype removedLength, const QString& inserted) noexcept;
    void afterReplacement(qsizetype start, const QString& removed, const QString& inserted,
                          qsizetype caret, qsizetype anchor, bool wholeText = false);
    void notifyTextChange(qsizetype start, const QString& removed, const QString& inserted,
                          bool wholeText);
    // Ends the undo step: the next edit begins a new one.
    void separateEdits() { separated_ = true; }
    // Undoes or redoes one step; an error is shown in the error box.
    void stepHistory(bool undoing);

    void restartBlinking();
    void fillPrimarySelection();
    void schedulePrimarySelection();
    void stopDragScrolling();
    void clearPreedit();
    // Where the text that input methods see around the caret starts.
    qsizetype surroundingStart() const;

    QString text_;
    qsizetype caret_ = 0;
    qsizetype anchor_ = 0;
    qsizetype firstVisible_ = 0;
    // The text's first strong character outside isolates among the ones
    // read for it: whether there is one, where it is (else where reading
    // stopped), whether it is right to left, and whether isolates come
    // before it.
    qsizetype directionAt_ = 0;
    bool directionFound_ = false;
    bool rightToLeft_ = false;
    bool directionIsolated_ = false;

    QString preedit_;
    int preeditCaret_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;

    mutable std::unique_ptr<Slice> slice_;

    // The characters the undo history holds, counted by its commands.
    qsizetype historyChars_ = 0;
    std::unique_ptr<QUndoStack> history_;
    // Whether the undo step has been ended (QLineEdit's separator flag), and
    // whether an undo or redo has left the end of a step on top of the
    // history (QLineEdit's separator command).
    bool separated_ = false;
    bool separatorOnTop_ = false;

    bool caretOn_ = false;
    bool selecting_ = false;
    int dragScrollDirection_ = 0;
    int dragScrollDistance_ = 0;
    QPoint tripleClickPoint_;
    // When the last double-click came (the events' time stamps).
    std::optional<quint64> tripleClickTime_;
    QPoint pressPoint_;
    QBasicTimer blinkTimer_;
    QBasicTimer dragScrollTimer_;
    QBasicTimer primaryTimer_;
};
