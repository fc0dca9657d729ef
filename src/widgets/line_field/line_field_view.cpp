// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The field's view: grapheme and word steps, the visible slice, scrolling
// and painting.

#include "widgets/line_field/line_field.h"
#include "widgets/line_field/to_int.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QTimerEvent>

#include <algorithm>

namespace {

// The margins QLineEdit keeps between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// How far around a position the grapheme lookups read.
constexpr qsizetype kGraphemeReach = 64;

// The visible slice holds at least this many characters (or as many as the
// field is pixels wide), and grows up to kMaxSlice while it does not fill the
// field (narrow or zero-width characters).
constexpr qsizetype kMinSlice = 64;
constexpr qsizetype kMaxSlice = 16384;

void layOut(QTextLayout& layout, const QString& text, const QFont& font,
            Qt::LayoutDirection direction, const QList<QTextLayout::FormatRange>& formats)
{
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

// The characters as QLineEdit lays them out: control characters (but tab)
// and line and paragraph separators become blanks.
QString shownAsQLineEdit(QStringView text)
{
    QString shown = text.toString();
    for (QChar& c : shown) {
        if ((c.unicode() < 0x20 && c != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QChar(u' ');
    }
    return shown;
}

// Grapheme boundaries in the window of `text` within kGraphemeReach of
// `position`, as the shown text has them; the finder stands at `position`.
struct GraphemeWindow {
    GraphemeWindow(const QString& text, qsizetype position)
        : from(std::max<qsizetype>(0, position - kGraphemeReach)),
          to(std::min(text.size(), position + kGraphemeReach)),
          shown(shownAsQLineEdit(QStringView(text).sliced(from, to - from))),
          finder(QTextBoundaryFinder::Grapheme, shown)
    {
        finder.setPosition(position - from);
    }

    qsizetype from;
    qsizetype to;
    QString shown;
    QTextBoundaryFinder finder;
};

} // namespace

// --- Graphemes and words ---------------------------------------------------

// Grapheme boundaries come from a short window of text around the position;
// a cluster longer than kGraphemeReach is cut there.
qsizetype LineField::nextGrapheme(qsizetype position) const
{
    const qsizetype size = length();
    if (position >= size)
        return size;
    GraphemeWindow window(text_, std::max<qsizetype>(position, 0));
    const qsizetype next = window.finder.toNextBoundary();
    return next < 0 ? window.to : window.from + next;
}

qsizetype LineField::previousGrapheme(qsizetype position) const
{
    if (position <= 0)
        return 0;
    GraphemeWindow window(text_, std::min(position, length()));
    const qsizetype previous = window.finder.toPreviousBoundary();
    return previous < 0 ? window.from : window.from + previous;
}

qsizetype LineField::graphemeStart(qsizetype position) const
{
    if (position <= 0 || position >= length())
        return std::clamp<qsizetype>(position, 0, length());
    GraphemeWindow window(text_, position);
    if (window.finder.isAtBoundary())
        return position;
    const qsizetype previous = window.finder.toPreviousBoundary();
    return previous < 0 ? window.from : window.from + previous;
}

qsizetype LineField::graphemeEnd(qsizetype position) const
{
    const qsizetype start = graphemeStart(position);
    return start == position ? position : nextGrapheme(start);
}

// Backspace takes one code point, so that an accent can be typed again.
qsizetype LineField::previousCodePoint(qsizetype position) const
{
    if (position <= 0)
        return 0;
    --position;
    if (position > 0 && text_.at(position).isLowSurrogate() &&
        text_.at(position - 1).isHighSurrogate())
        --position;
    return position;
}

// Words as QLineEdit sees them in the text it shows: runs between blanks
// (control characters show as blanks) and the punctuation of Qt's text
// layout; a tab is a blank, not punctuation. A step ends at a grapheme
// boundary, where Qt's may end inside a cluster.
bool LineField::isWordSeparator(qsizetype position) const
{
    static constexpr QStringView separators = u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";
    return separators.contains(text_.at(position));
}

bool LineField::isWordBlank(qsizetype position) const
{
    const QChar c = text_.at(position);
    return c.isSpace() || c.unicode() < 0x20 || c == QChar::LineSeparator ||
           c == QChar::ParagraphSeparator;
}

qsizetype LineField::nextWord(qsizetype position) const
{
    return graphemeEnd(nextWordBoundary(position));
}

qsizetype LineField::nextWordBoundary(qsizetype position) const
{
    const qsizetype size = length();
    if (position >= size)
        return size;
    if (isWordSeparator(position)) {
        ++position;
        while (position < size && isWordSeparator(position))
            ++position;
    } else {
        while (position < size && !isWordBlank(position) && !isWordSeparator(position))
            ++position;
    }
    while (position < size && isWordBlank(position))
        ++position;
    return position;
}

qsizetype LineField::previousWord(qsizetype position) const
{
    return graphemeStart(previousWordBoundary(position));
}

qsizetype LineField::previousWordBoundary(qsizetype position) const
{
    while (position > 0 && isWordBlank(position - 1))
        --position;
    if (position > 0 && isWordSeparator(position - 1)) {
        --position;
        while (position > 0 && isWordSeparator(position - 1))
            --position;
    } else {
        while (position > 0 && !isWordBlank(position - 1) && !isWordSeparator(position - 1))
            --position;
    }
    return position;
}

void LineField::selectWordAt(qsizetype position)
{
    const qsizetype next = std::min(position + 1, length());
    const qsizetype word = previousWordBoundary(next);
    qsizetype end = nextWordBoundary(word);
    // Trailing blanks go, as QLineEdit takes them: in the text itself.
    while (end > position && end > word && text_.at(end - 1).isSpace())
        --end;
    const qsizetype start = graphemeStart(word);
    end = graphemeEnd(end);
    // As QLineEdit, which moves the caret to the start, then selects.
    if (start != caret_ || end != start)
        separateEdits();
    setCaretAndAnchor(end, start);
    ensureCaretVisible();
    restartBlinking();
}

// --- Geometry and the visible slice ------------------------------------------

void LineField::initStyleOption(QStyleOptionFrame* option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect LineField::textRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

QRect LineField::lineRect() const
{
    const QRect area = textRect();
    const int height = fontMetrics().height();
    const int top = area.y() + (area.height() - height + 1) / 2;
    return {area.x() + kHorizontalMargin, top, area.width() - 2 * kHorizontalMargin, height};
}

// A left-to-right slice starts at the line's left. A right-to-left one ends
// its line where QLineEdit right-aligns a text that fits: its start (its
// right) lies a pixel and the font's right bearing off the line's right.
QPoint LineField::layoutOrigin() const
{
    const Slice& shown = slice();
    const QTextLine line = shown.layout.lineAt(0);
    const int ascent = qRound(line.ascent());
    const QRect area = lineRect();
    QPoint origin = area.topLeft() - QPoint(0, ascent - fontMetrics().ascent());
    if (textDirection() == Qt::RightToLeft) {
        const int bearing = std::max(0, -fontMetrics().minRightBearing());
        origin.rx() += area.width() - qRound(line.naturalTextWidth()) - 2 - bearing;
    }
    return origin;
}

qreal LineField::advanceTo(const QTextLine& line, int index) const
{
    const qreal x = line.cursorToX(index);
    return textDirection() == Qt::RightToLeft ? line.naturalTextWidth() - x : x;
}

int LineField::indexAtAdvance(const QTextLine& line, qreal advance) const
{
    if (textDirection() == Qt::RightToLeft)
        advance = line.naturalTextWidth() - advance;
    return line.xToCursor(advance, QTextLine::CursorBetweenCharacters);
}

int LineField::caretWidth() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
}

// What the field draws for [start, end): control characters show as blanks.
QString LineField::displayText(qsizetype start, qsizetype end) const
{
    QString shown = text_.mid(start, end - start);
    for (QChar& c : shown) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = QChar(u' ');
    }
    return shown;
}

const LineField::Slice& LineField::slice() const
{
    if (slice_)
        return *slice_;
    auto shown = std::make_unique<Slice>();
    const qreal width = lineRect().width();
    qsizetype count = std::max<qsizetype>(kMinSlice, qsizetype(width));
    for (;;) {
        shown->start = firstVisible_;
        shown->end =
            count >= length() - firstVisible_ ? length() : graphemeEnd(firstVisible_ + count);
        QString display = displayText(shown->start, shown->end);
        QList<QTextLayout::FormatRange> formats;
        shown->preeditAt = 0;
        shown->preeditLength = 0;
        if (!preedit_.isEmpty() && caret_ >= shown->start && caret_ <= shown->end) {
            shown->preeditAt = caret_ - shown->start;
            shown->preeditLength = preedit_.size();
            display.insert(shown->preeditAt, preedit_);
            for (QTextLayout::FormatRange range : preeditFormats_) {
                range.start += toInt(shown->preeditAt);
                formats.append(range);
            }
        }
        layOut(shown->layout, display, font(), textDirection(), formats);
        if (shown->end >= length() || count >= kMaxSlice ||
            shown->layout.lineAt(0).naturalTextWidth() > width)
            break;
        count *= 4;
    }
    slice_ = std::move(shown);
    return *slice_;
}

void LineField::invalidateSlice()
{
    slice_.reset();
}

qsizetype LineField::layoutIndex(qsizetype position) const
{
    const Slice& shown = slice();
    qsizetype index = std::clamp(position, shown.start, shown.end) - shown.start;
    if (shown.preeditLength > 0 && index > shown.preeditAt)
        index += shown.preeditLength;
    return index;
}

qsizetype LineField::positionOfLayoutIndex(qsizetype index) const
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
qsizetype LineField::caretLayoutIndex() const
{
    const Slice& shown = slice();
    if (shown.preeditLength > 0)
        return shown.preeditAt + std::clamp<qsizetype>(preeditCaret_, 0, preedit_.size());
    return layoutIndex(caret_);
}

qreal LineField::xOfPosition(qsizetype position) const
{
    return slice().layout.lineAt(0).cursorToX(toInt(layoutIndex(position)));
}

qsizetype LineField::positionAtX(int x) const
{
    const Slice& shown = slice();
    const QTextLine line = shown.layout.lineAt(0);
    qreal offset = x - layoutOrigin().x();
    if (textDirection() == Qt::RightToLeft)
        offset = line.naturalTextWidth() - offset;
    if (offset < 0 && shown.start > 0)
        return positionLeftOf(shown.start, -offset);
    if (offset > line.naturalTextWidth() && shown.end < length())
        return positionRightOf(shown.start, offset);
    return positionOfLayoutIndex(indexAtAdvance(line, offset));
}

// The position `distance` pixels before `position` (to its left in a
// left-to-right text, to its right in the other), in the text laid out
// before it.
qsizetype LineField::positionLeftOf(qsizetype position, qreal distance) const
{
    qsizetype count = std::max<qsizetype>(kMinSlice, qsizetype(distance));
    for (;;) {
        const qsizetype from = graphemeStart(std::max<qsizetype>(0, position - count));
        QTextLayout layout;
        layOut(layout, displayText(from, position), font(), textDirection(), {});
        const QTextLine line = layout.lineAt(0);
        const qreal end = advanceTo(line, toInt(position - from));
        if (end >= distance || from == 0 || count >= kMaxSlice)
            return from + indexAtAdvance(line, std::max<qreal>(0, end - distance));
        count *= 4;
    }
}

// The position `distance` pixels after `start` (to its right in a
// left-to-right text), in the text laid out from it.
qsizetype LineField::positionRightOf(qsizetype start, qreal distance) const
{
    qsizetype count = std::max<qsizetype>(kMinSlice, qsizetype(distance));
    for (;;) {
        const qsizetype end = count >= length() - start ? length() : graphemeEnd(start + count);
        QTextLayout layout;
        layOut(layout, displayText(start, end), font(), textDirection(), {});
        const QTextLine line = layout.lineAt(0);
        if (end == length() || line.naturalTextWidth() >= distance || count >= kMaxSlice)
            return start + indexAtAdvance(line, distance);
        count *= 4;
    }
}

// The first grapheme start from which `position` lies at most `width`
// pixels further on; lays out only the text just before `position`.
qsizetype LineField::startShowingUpTo(qsizetype position, qreal width) const
{
    qsizetype count = std::max<qsizetype>(kMinSlice, qsizetype(width));
    for (;;) {
        const qsizetype from = graphemeStart(std::max<qsizetype>(0, position - count));
        QTextLayout layout;
        layOut(layout, displayText(from, position), font(), textDirection(), {});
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
        return graphemeStart(from + index);
    }
}

void LineField::ensureCaretVisible()
{
    const qreal width = lineRect().width() - 1;
    if (width <= 0)
        return;
    const qsizetype oldFirst = firstVisible_;
    if (caret_ < firstVisible_) {
        firstVisible_ = graphemeStart(caret_);
    } else {
        const Slice& shown = slice();
        const bool inSlice = caret_ <= shown.end;
        const qreal caretX =
            inSlice ? advanceTo(shown.layout.lineAt(0), toInt(caretLayoutIndex())) : width + 1;
        if (caretX > width)
            firstVisible_ = std::max(firstVisible_, startShowingUpTo(caret_, width));
    }
    if (firstVisible_ != oldFirst)
        invalidateSlice();
    // No blank at the right while text lies hidden at the left.
    if (firstVisible_ > 0) {
        const Slice& shown = slice();
        if (shown.end == length() && shown.layout.lineAt(0).naturalTextWidth() < width) {
            const qsizetype fill = startShowingUpTo(length(), width);
            if (fill < firstVisible_) {
                firstVisible_ = fill;
                invalidateSlice();
            }
        }
    }
    if (firstVisible_ != oldFirst)
        update();
}

qsizetype LineField::firstVisiblePosition() const
{
    return firstVisible_;
}

QRect LineField::caretRect() const
{
    const Slice& shown = slice();
    const QRect line = lineRect();
    if (caret_ < shown.start || caret_ > shown.end)
        return {};
    const qreal x = shown.layout.lineAt(0).cursorToX(toInt(caretLayoutIndex()));
    const QPoint origin = layoutOrigin();
    return {origin.x() + qRound(x), line.y(), caretWidth(), line.height()};
}

QRect LineField::characterRect(qsizetype position) const
{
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
    const QRect area = lineRect();
    const QPoint origin = layoutOrigin();
    if (origin.x() + left >= area.x() + area.width() ||
        (textDirection() == Qt::RightToLeft && origin.x() + right <= area.x()))
        return {};
    return {origin.x() + qRound(left), area.y(), std::max(1, qRound(right - left)), area.height()};
}

qsizetype LineField::positionAt(QPoint point) const
{
    if (!textRect().contains(point))
        return -1;
    return positionAtX(point.x());
}

QSize LineField::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LineField::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// --- Painting --------------------------------------------------------------

void LineField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(area);

    const Slice& shown = slice();
    const QPoint origin = layoutOrigin();
    painter.setPen(panel.palette.text().color());

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const qsizetype start = std::max(selectionStart(), shown.start);
        const qsizetype end = std::min(selectionEnd(), shown.end);
        if (start < end) {
            QTextLayout::FormatRange selection;
            selection.start = toInt(layoutIndex(start));
            selection.length = toInt(layoutIndex(end) - selection.start);
            selection.format.setBackground(panel.palette.brush(QPalette::Highlight));
            selection.format.setForeground(panel.palette.brush(QPalette::HighlightedText));
            selections.append(selection);
        }
    }
    shown.layout.draw(&painter, origin, selections, area);

    if (caretOn_ && hasFocus() && caret_ >= shown.start && caret_ <= shown.end) {
        shown.layout.drawCursor(&painter, origin, toInt(caretLayoutIndex()),
                                style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
    }
}

void LineField::restartBlinking()
{
    caretOn_ = hasFocus();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2)
        blinkTimer_.start(flashTime / 2, this);
    else
        blinkTimer_.stop();
    update();
}

void LineField::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == blinkTimer_.timerId()) {
        caretOn_ = !caretOn_;
        update(caretRect().adjusted(-1, -1, 1, 1));
    } else if (event->timerId() == dragScrollTimer_.timerId()) {
        const int steps = 1 + dragScrollDistance_ / 8;
        // Left is backwards in a left-to-right text, forwards in the other.
        const bool backwards = (dragScrollDirection_ < 0) == (textDirection() == Qt::LeftToRight);
        qsizetype position = caret_;
        for (int i = 0; i < steps; ++i)
            position = backwards ? previousGrapheme(position) : nextGrapheme(position);
        moveCaret(position, true);
    } else if (event->timerId() == primaryTimer_.timerId()) {
        fillPrimarySelection();
    } else {
        QWidget::timerEvent(event);
    }
}
