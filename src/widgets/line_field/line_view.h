// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QTextLayout>

#include <memory>

class LineControl;
class QPainter;
class QPalette;

// The line field's view: which character shows first, the laid-out slice of
// the text from there on, the places of the caret and the characters, what
// lies under a point, scrolling and painting. It never lays out or measures
// the whole text: it scrolls by characters, as a classic edit control does,
// and shapes only the slice that fits in the line. It reads the control and
// the surface it is shown on, and changes neither.
class LineView {
public:
    // Where the view is shown: the line the text is laid out on, in widget
    // coordinates, and its font.
    class Surface {
    public:
        virtual QRect lineRect() const = 0;
        virtual QFont textFont() const = 0;

    protected:
        ~Surface() = default;
    };

    LineView(const LineControl& control, const Surface& surface);
    ~LineView();

    // The first character shown at the line's start.
    qsizetype firstVisible() const { return firstVisible_; }
    // Shows the text from its start.
    void scrollToStart();
    // The layout is made again when it is next needed.
    void invalidate() { slice_.reset(); }
    // The text's [start, start + removedLength) was replaced by
    // `insertedLength` characters: the view stays on the same characters
    // where it can.
    void textReplaced(qsizetype start, qsizetype removedLength, qsizetype insertedLength);
    // Scrolls so that the caret shows, and leaves no blank at the end of the
    // line while text lies hidden before it. True when the view scrolled.
    bool ensureCaretVisible();
    // Ends an edit: the first character is moved to a cluster's start and
    // the caret scrolled into view. The edit is made: a view that cannot be
    // laid out (memory running out) catches up at the next paint. True when
    // the view scrolled.
    bool afterEdit();

    Qt::LayoutDirection textDirection() const;
    // The rectangle of the caret and of the character at `position` in
    // widget coordinates, or an empty one when it is not in the visible slice.
    QRect caretRect(int caretWidth) const;
    QRect characterRect(qsizetype position) const;
    // The position under `x`, also in the margins and past the edges, where
    // the text beyond the visible slice is laid out as far as needed.
    qsizetype positionAtX(int x) const;

    // Draws the slice with the selection, and the caret when `caretWidth`
    // is above 0; `clip` is the area the text may reach.
    void paint(QPainter& painter, const QRect& clip, const QPalette& palette, int caretWidth) const;

private:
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

    const Slice& slice() const;
    QString shownText(qsizetype start, qsizetype end) const;
    void layOut(QTextLayout& layout, const QString& text,
                const QList<QTextLayout::FormatRange>& formats) const;
    // The distance of layout index `index` from the start edge of `line`
    // (its left in a left-to-right text, its right in a right-to-left one),
    // and the index at such a distance.
    qreal advanceTo(const QTextLine& line, int index) const;
    int indexAtAdvance(const QTextLine& line, qreal advance) const;
    QPoint layoutOrigin() const;
    int rightToLeftInset() const;
    qreal caretRoom() const;
    qsizetype layoutIndex(qsizetype position) const;
    qsizetype positionOfLayoutIndex(qsizetype index) const;
    qsizetype caretLayoutIndex() const;
    qsizetype positionLeftOf(qsizetype position, qreal distance) const;
    qsizetype positionRightOf(qsizetype start, qreal distance) const;
    qsizetype startShowingUpTo(qsizetype position, qreal width) const;

    const LineControl& control_;
    const Surface& surface_;
    qsizetype firstVisible_ = 0;
    mutable std::unique_ptr<Slice> slice_;
};
