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
//
// Where it stands is worked out when it is read, as QLineEdit works out its
// scroll at paint: a change only marks that the view must follow the caret,
// and the next read (a paint, a hit test, a rectangle) scrolls it once.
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
    qsizetype firstVisible() const;
    // The layout is made again (a new font, size or composition), and the
    // caret followed, when the view is next read.
    void invalidate()
    {
        slice_.reset();
        followPending_ = true;
    }
    // The caret or the selection moved: the view follows the caret when it
    // is next read.
    void followCaret() { followPending_ = true; }
    // The text's [start, start + removedLength) was replaced by
    // `insertedLength` characters: the view stays on the same characters
    // where it can, and follows the caret when it is next read.
    void textReplaced(qsizetype start, qsizetype removedLength, qsizetype insertedLength);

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

    // Scrolls to the caret if a change asked for it: the first character
    // at a cluster's start, the caret in view, and no blank at the end of
    // the line while text lies hidden before it.
    void follow() const;
    void scrollToCaret() const;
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
    // Worked out when read, as the slice is.
    mutable qsizetype firstVisible_ = 0;
    mutable bool followPending_ = false;
    mutable std::unique_ptr<Slice> slice_;
};
