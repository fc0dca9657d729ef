#pragma once

#include <QString>
#include <QWidget>

// A single-line text field that stays fast with millions of characters in it.
//
// Unlike QLineEdit it never lays out or measures the whole text: it scrolls by
// characters, as a classic edit control does, and shapes only the slice that
// fits in the field. A paint, a keystroke, a caret move or a click costs only
// what is visible; setting, reading or pasting a text costs at most a copy.
//
// Positions are UTF-16 code unit indexes into text(), from 0 to length().
//
// (Interface agreed between the widget and its accessibility interface;
// the implementation lives in line_field.cpp.)
class LineField : public QWidget {
    Q_OBJECT

public:
    explicit LineField(const QString& text = QString(), QWidget* parent = nullptr);
    ~LineField() override;

    // The whole text (implicitly shared: no deep copy).
    QString text() const;
    // Replaces the text, as a command does: the view shows the text from its
    // start, the caret is at 0, nothing is selected; the undo history is kept
    // (the replacement can be undone).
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
    void insert(const QString& text);
    // Removes [start, end) as an undoable edit; the caret goes to start.
    void removeText(qsizetype start, qsizetype end);

    // The first character shown at the field's left edge.
    qsizetype firstVisiblePosition() const;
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

public slots:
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
};
