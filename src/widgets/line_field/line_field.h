// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/line_field/line_control.h"
#include "widgets/line_field/line_view.h"

#include <QBasicTimer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QAccessibleEvent;
class QMenu;
class QStyleOptionFrame;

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
// primary selection, context menu states and input methods. Its deliberate
// differences from QLineEdit are listed once, in docs/line-field.md;
// tests/widgets/line_field_oracle_test.cpp knows them by rule.
//
// The field is made of units with boundaries, as QLineEdit over Qt's
// QWidgetLineControl: text_rules (pure rules about characters), text_buffer
// (the text), edit_history (undo steps), line_control (caret, selection,
// edits, undo steps, the keys and the input method's events and
// composition; no widget), line_view (the laid-out slice, hit tests,
// scrolling, painting) and this widget, which passes the events down to the
// control and the view and owns the timers, the clipboard, the menu, the
// screen reader's events and the error box. Screen readers reach the field
// through line_field_accessible.cpp.
class LineField : public QWidget,
                  private LineControl::Listener,
                  private LineControl::Clipboard,
                  private LineView::Surface {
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

public slots:
    // The slots act as the keys and the menu do: an error (memory running
    // out) is shown in the error box and the field keeps its text.
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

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
    friend struct LineFieldTesting;
    // Gets the screen reader's events instead of Qt's accessibility (tests).
    static void (*accessibilityObserver_)(QAccessibleEvent* event);
    static bool accessibilityWanted();
    static void postAccessibilityEvent(QAccessibleEvent* event) noexcept;

    // LineControl::Listener
    void textReplaced(qsizetype start, const QString& removed, const QString& inserted,
                      bool wholeText) override;
    void caretMoved(qsizetype oldCaret, bool selectionMoved) override;
    void replacementDone() override;
    void compositionChanged(bool dropped) override;
    // LineControl::Clipboard
    QString clipboardText(Mode mode) const override;
    void setClipboardText(Mode mode, const QString& text) override;
    // LineView::Surface
    QRect lineRect() const override;
    QFont textFont() const override;

    void initStyleOption(QStyleOptionFrame* option) const;
    QRect textRect() const;
    int caretWidth() const;
    QRect caretRect() const;

    // Moves the caret; with `extend` the anchor stays, else it follows. As
    // QLineEdit's, a move leaves the primary selection alone: the mouse
    // button's release fills it.
    void moveCaret(qsizetype position, bool extend);
    // Runs a slot's action; an error is shown in the error box.
    static void reportingErrors(const std::function<void()>& action);

    // The caret's upkeep, as QLineEdit's: what changed is marked, and done
    // once. The caret moved, or the text or composition around it changed:
    // the view follows it when next read, and it blinks afresh.
    void caretChanged();
    // The caret blinks afresh (shown first) when the event is handled or at
    // the next paint, whichever comes first; without the focus it hides.
    void blinkAfresh();
    void restartBlinking();
    void stopDragScrolling();
    void notifyTextChange(qsizetype start, const QString& removed, const QString& inserted,
                          bool wholeText);

    LineControl control_;
    LineView view_;

    bool caretOn_ = false;
    bool blinkPending_ = false;
    bool selecting_ = false;
    int dragScrollDirection_ = 0;
    int dragScrollDistance_ = 0;
    QPoint tripleClickPoint_;
    // When the last double-click came (the events' time stamps).
    std::optional<quint64> tripleClickTime_;
    QPoint pressPoint_;
    QBasicTimer blinkTimer_;
    QBasicTimer dragScrollTimer_;
};
