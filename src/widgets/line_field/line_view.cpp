// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/line_field/line_view.h"

#include "widgets/line_field/line_control.h"
#include "widgets/line_field/text_rules.h"
#include "widgets/line_field/to_int.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

// The visible slice holds at least this many characters (or as many as the
// line is pixels wide), and grows up to kMaxSlice while it does not fill the
// line (narrow or zero-width characters): as many as a text's direction is
// read from.
constexpr qsizetype kMinSlice = 64;
constexpr qsizetype kMaxSlice = textRules::kDirectionReach;

} // namespace

LineView::LineView(const LineControl& control, const Surface& surface)
    : control_(control), surface_(surface)
{
}

LineView::~LineView() = default;

Qt::LayoutDirection LineView::textDirection() const
{
    return control_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

qsizetype LineView::firstVisible() const
{
    follow();
    return firstVisible_;
}

void LineView::textReplaced(qsizetype start, qsizetype removedLength, qsizetype insertedLength)
{
    if (start < firstVisible_) {
        if (start + removedLength <= firstVisible_)
            firstVisible_ += insertedLength - removedLength;
        else
            firstVisible_ = start;
    }
    firstVisible_ = std::clamp<qsizetype>(firstVisible_, 0, control_.length());
    invalidate();
}

// --- Layout --------------------------------------------------------------------------

// What the view draws for [start, end): the characters that show as blanks
// as blanks.
QString LineView::shownText(qsizetype start, qsizetype end) const
{
    return textRules::shownText(QStringView(control_.text()).sliced(start, end - start));
}

void LineView::layOut(QTextLayout& layout, const QString& text,
                      const QList<QTextLayout::FormatRange>& formats) const
{
    layout.setText(text);
    layout.setFont(surface_.textFont());
    QTextOption option;
    option.setTextDirection(textDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

const LineView::Slice& LineView::slice() const
{
    if (slice_)
        return *slice_;
    auto shown = std::make_unique<Slice>();
    const qreal width = surface_.lineRect().width();
    const qsizetype length = control_.length();
    const qsizetype caret = control_.caret();
    const QString& preedit = control_.preedit();
    qsizetype count = std::max<qsizetype>(kMinSlice, qsizetype(width));
    for (;;) {
        shown->start = firstVisible_;
        shown->end = count >= length - firstVisible_
                         ? length
                         : textRules::graphemeEnd(control_.text(), firstVisible_ + count);
        QString display = shownText(shown->start, shown->end);
        QList<QTextLayout::FormatRange> formats;
        shown->preeditAt = 0;
        shown->preeditLength = 0;
        if (!preedit.isEmpty() && caret >= shown->start && caret <= shown->end) {
            shown->preeditAt = caret - shown->start;
            shown->preeditLength = preedit.size();
            display.insert(shown->preeditAt, preedit);
            for (QTextLayout::FormatRange range : control_.preeditFormats()) {
                range.start += toInt(shown->preeditAt);
                formats.append(range);
            }
        }
        layOut(shown->layout, display, formats);
        if (shown->end >= length || count >= kMaxSlice ||
            shown->layout.lineAt(0).naturalTextWidth() > width)
            break;
        count *= 4;
    }
    slice_ = std::move(shown);
    return *slice_;
}

// A left-to-right slice starts at the line's left. A right-to-left one ends
// its line where QLineEdit right-aligns a text that fits: its start (its
// right) lies a pixel and the font's right bearing off the line's right.
QPoint LineView::layoutOrigin() const
{
    const Slice& shown = slice();
    const QTextLine line = shown.layout.lineAt(0);
    const int ascent = qRound(line.ascent());
    const QRect area = surface_.lineRect();
    const QFontMetrics metrics(surface_.textFont());
    QPoint origin = area.topLeft() - QPoint(0, ascent - metrics.ascent());
    if (textDirection() == Qt::RightToLeft)
        origin.rx() += area.width() - qRound(line.naturalTextWidth()) - rightToLeftInset();
    return origin;
}

// How far a right-to-left slice's start lies off the line's right.
int LineView::rightToLeftInset() const
{
    const QFontMetrics metrics(surface_.textFont());
    return 2 + std::max(0, -metrics.minRightBearing());
}

// How far the caret may stand from the slice's start and still show: up to
// the line's last pixel, or in a right-to-left text from where the slice
// starts to the line's left.
qreal LineView::caretRoom() const
{
    const int width = surface_.lineRect().width();
    return textDirection() == Qt::RightToLeft ? width - rightToLeftInset() : width - 1;
}

qreal LineView::advanceTo(const QTextLine& line, int index) const
{
    const qreal x = line.cursorToX(index);
    return textDirection() == Qt::RightToLeft ? line.naturalTextWidth() - x : x;
}

int LineView::indexAtAdvance(const QTextLine& line, qreal advance) const
{
    if (textDirection() == Qt::RightToLeft)
        advance = line.naturalTextWidth() - advance;
    return line.xToCursor(advance, QTextLine::CursorBetweenCharacters);
}

qsizetype LineView::layoutIndex(qsizetype position) const
{
    const Slice& shown = slice();
    qsizetype index = std::clamp(position, shown.start, shown.end) - shown.start;
    if (shown.preeditLength > 0 && index > shown.preeditAt)
        index += shown.preeditLength;
    return index;
}

qsizetype LineView::positionOfLayoutIndex(qsizetype index) const
{
    const Slice& shown = slice();
    if (shown.preeditLength > 0 && index > shown.preeditAt) {
        if (index < shown.preeditAt + shown.preeditLength)
            index = shown.preeditAt;
        else
            index -= shown.preeditLength;
    }
    return std::clamp(shown.start + index, shown.start, shown.end);
}

// Where the caret stands in the slice's layout: inside the input method's
// composition while there is one.
qsizetype LineView::caretLayoutIndex() const
{
    const Slice& shown = slice();
    if (shown.preeditLength > 0)
        return shown.preeditAt +
               std::clamp<qsizetype>(control_.preeditCaret(), 0, control_.preedit().size());
    return layoutIndex(control_.caret());
}

// --- Hit tests -------------------------------------------------------------------------

qsizetype LineView::positionAtX(int x) const
{
    follow();
    const Slice& shown = slice();
    const QTextLine line = shown.layout.lineAt(0);
    qreal offset = x - layoutOrigin().x();
    if (textDirection() == Qt::RightToLeft)
        offset = line.naturalTextWidth() - offset;
    if (offset < 0 && shown.start > 0)
        return positionLeftOf(shown.start, -offset);
    if (offset > line.naturalTextWidth() && shown.end < control_.length())
        return positionRightOf(shown.start, offset);
    return positionOfLayoutIndex(indexAtAdvance(line, offset));
}

// The position `distance` pixels before `position` (to its left in a
// left-to-right text, to its right in the other), in the text laid out
// before it.
qsizetype LineView::positionLeftOf(qsizetype position, qreal distance) const
{
    qsizetype count = std::max<qsizetype>(kMinSlice, qsizetype(distance));
    for (;;) {
        const qsizetype from =
            textRules::graphemeStart(control_.text(), std::max<qsizetype>(0, position - count));
        QTextLayout layout;
        layOut(layout, shownText(from, position), {});
        const QTextLine line = layout.lineAt(0);
        const qreal end = advanceTo(line, toInt(position - from));
        if (end >= distance || from == 0 || count >= kMaxSlice)
            return from + indexAtAdvance(line, std::max<qreal>(0, end - distance));
        count *= 4;
    }
}

// The position `distance` pixels after `start` (to its right in a
// left-to-right text), in the text laid out from it.
qsizetype LineView::positionRightOf(qsizetype start, qreal distance) const
{
    const qsizetype length = control_.length();
    qsizetype count = std::max<qsizetype>(kMinSlice, qsizetype(distance));
    for (;;) {
        const qsizetype end = count >= length - start
                                  ? length
                                  : textRules::graphemeEnd(control_.text(), start + count);
        QTextLayout layout;
        layOut(layout, shownText(start, end), {});
        const QTextLine line = layout.lineAt(0);
        if (end == length || line.naturalTextWidth() >= distance || count >= kMaxSlice)
            return start + indexAtAdvance(line, distance);
        count *= 4;
    }
}

QRect LineView::caretRect(int caretWidth) const
{
    follow();
    const Slice& shown = slice();
    const QRect line = surface_.lineRect();
    const qsizetype caret = control_.caret();
    if (caret < shown.start || caret > shown.end)
        return {};
    const qreal x = shown.layout.lineAt(0).cursorToX(toInt(caretLayoutIndex()));
    const QPoint origin = layoutOrigin();
    return {origin.x() + qRound(x), line.y(), caretWidth, line.height()};
}

QRect LineView::characterRect(qsizetype position) const
{
    follow();
    const Slice& shown = slice();
    if (position < shown.start || position >= shown.end)
        return {};
    const QTextLine line = shown.layout.lineAt(0);
    const int index = toInt(layoutIndex(position));
    const int next = shown.layout.nextCursorPosition(index);
    const qreal x1 = line.cursorToX(index);
    const qreal x2 = line.cursorToX(std::max(next, index + 1));
    const qreal left = std::min(x1, x2);
    const qreal right = std::max(x1, x2);
    const QRect area = surface_.lineRect();
    const QPoint origin = layoutOrigin();
    if (origin.x() + left >= area.x() + area.width() ||
        (textDirection() == Qt::RightToLeft && origin.x() + right <= area.x()))
        return {};
    return {origin.x() + qRound(left), area.y(), std::max(1, qRound(right - left)), area.height()};
}

// --- Scrolling ---------------------------------------------------------------------------

// The first grapheme start from which `position` lies at most `width`
// pixels further on; lays out only the text just before `position`.
qsizetype LineView::startShowingUpTo(qsizetype position, qreal width) const
{
    qsizetype count = std::max<qsizetype>(kMinSlice, qsizetype(width));
    for (;;) {
        const qsizetype from =
            textRules::graphemeStart(control_.text(), std::max<qsizetype>(0, position - count));
        QTextLayout layout;
        layOut(layout, shownText(from, position), {});
        const QTextLine line = layout.lineAt(0);
        const qreal target = advanceTo(line, toInt(position - from)) - width;
        if (target <= 0) {
            if (from == 0 || count >= kMaxSlice)
                return from;
            count *= 4;
            continue;
        }
        int index = indexAtAdvance(line, target);
        while (index < position - from && advanceTo(line, index) < target)
            index = layout.nextCursorPosition(index);
        return textRules::graphemeStart(control_.text(), from + index);
    }
}

// An edit may have left the first character inside a cluster; the mark
// stays until the view could be laid out (memory running out).
void LineView::follow() const
{
    if (!followPending_)
        return;
    const qsizetype clusterStart = textRules::graphemeStart(control_.text(), firstVisible_);
    if (clusterStart != firstVisible_) {
        firstVisible_ = clusterStart;
        slice_.reset();
    }
    scrollToCaret();
    followPending_ = false;
}

void LineView::scrollToCaret() const
{
    const qsizetype oldFirst = firstVisible_;
    const qsizetype caret = control_.caret();
    const qreal width = caretRoom();
    if (caret < firstVisible_) {
        firstVisible_ = textRules::graphemeStart(control_.text(), caret);
    } else if (width > 0) {
        const Slice& shown = slice();
        const bool inSlice = caret <= shown.end;
        const qreal caretX =
            inSlice ? advanceTo(shown.layout.lineAt(0), toInt(caretLayoutIndex())) : width + 1;
        if (caretX > width)
            firstVisible_ = std::max(firstVisible_, startShowingUpTo(caret, width));
    }
    if (firstVisible_ != oldFirst)
        slice_.reset();
    // No blank at the right while text lies hidden at the left.
    if (firstVisible_ > 0 && width > 0) {
        const Slice& shown = slice();
        if (shown.end == control_.length() && shown.layout.lineAt(0).naturalTextWidth() < width) {
            const qsizetype fill = startShowingUpTo(control_.length(), width);
            if (fill < firstVisible_) {
                firstVisible_ = fill;
                slice_.reset();
            }
        }
    }
}

// --- Painting ----------------------------------------------------------------------------

void LineView::paint(QPainter& painter, const QRect& clip, const QPalette& palette,
                     int caretWidth) const
{
    follow();
    const Slice& shown = slice();
    const QPoint origin = layoutOrigin();
    painter.setPen(palette.text().color());

    QList<QTextLayout::FormatRange> selections;
    if (control_.hasSelectedText()) {
        const qsizetype start = std::max(control_.selectionStart(), shown.start);
        const qsizetype end = std::min(control_.selectionEnd(), shown.end);
        if (start < end) {
            QTextLayout::FormatRange selection;
            selection.start = toInt(layoutIndex(start));
            selection.length = toInt(layoutIndex(end) - selection.start);
            selection.format.setBackground(palette.brush(QPalette::Highlight));
            selection.format.setForeground(palette.brush(QPalette::HighlightedText));
            selections.append(selection);
        }
    }
    shown.layout.draw(&painter, origin, selections, clip);

    const qsizetype caret = control_.caret();
    if (caretWidth > 0 && caret >= shown.start && caret <= shown.end)
        shown.layout.drawCursor(&painter, origin, toInt(caretLayoutIndex()), caretWidth);
}
