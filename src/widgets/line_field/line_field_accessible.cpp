// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/line_field/line_field_accessible.h"

#include "widgets/accessible_text.h"
#include "widgets/error_report.h"
#include "widgets/line_field/line_field.h"
#include "widgets/line_field/to_int.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <limits>

namespace {

// Words, characters and sentences are found in a piece of the text around the
// offset asked for. The piece starts this many code units to each side and
// doubles while an item reaches one of its cut ends, up to the longest reach;
// an item longer than that (a sentence without a full stop in a listing of a
// million numbers) is told in pieces of that length.
constexpr qsizetype kFirstReach = 64;
constexpr qsizetype kLongestReach = qsizetype{1} << 16;
// Where the piece is cut, the finder cannot see what lies beyond: an edge it
// finds this close to a cut is not trusted.
constexpr qsizetype kCutMargin = 16;

constexpr QTextBoundaryFinder::BoundaryReasons kItemEdge =
    QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem;

// The edges of items (words and the gaps between them, characters, sentences)
// in one piece of text. The piece's own ends count as edges.
class ItemEdges {
public:
    ItemEdges(QTextBoundaryFinder::BoundaryType type, const QString& piece)
        : finder_(type, piece), length_(piece.size())
    {
    }

    bool isEdge(qsizetype position)
    {
        if (position <= 0 || position >= length_)
            return true;
        finder_.setPosition(position);
        return finder_.boundaryReasons().testAnyFlags(kItemEdge);
    }

    // The first edge after `position`.
    qsizetype next(qsizetype position)
    {
        finder_.setPosition(position);
        for (;;) {
            const qsizetype edge = finder_.toNextBoundary();
            if (edge < 0 || edge >= length_)
                return length_;
            if (finder_.boundaryReasons().testAnyFlags(kItemEdge))
                return edge;
        }
    }

    // The last edge before `position`.
    qsizetype previous(qsizetype position)
    {
        finder_.setPosition(position);
        for (;;) {
            const qsizetype edge = finder_.toPreviousBoundary();
            if (edge <= 0)
                return 0;
            if (finder_.boundaryReasons().testAnyFlags(kItemEdge))
                return edge;
        }
    }

    qsizetype atOrBefore(qsizetype position)
    {
        return isEdge(position) ? position : previous(position);
    }

private:
    QTextBoundaryFinder finder_;
    qsizetype length_;
};

bool startsWithLowSurrogate(const QString& text)
{
    return !text.isEmpty() && text.front().isLowSurrogate();
}

} // namespace

LineFieldAccessible::LineFieldAccessible(LineField* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
}

LineField* LineFieldAccessible::field() const
{
    return static_cast<LineField*>(widget());
}

qsizetype LineFieldAccessible::resolve(int offset) const
{
    if (offset == -2)
        return field()->cursorPosition();
    if (offset == -1)
        return field()->length();
    return offset;
}

qsizetype LineFieldAccessible::clamp(int offset) const
{
    return std::clamp<qsizetype>(resolve(offset), 0, field()->length());
}

QAccessible::State LineFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
}

QString LineFieldAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return accessibleText(field()->text());
    return QAccessibleWidget::text(type);
}

// Edits come from a screen reader through Qt's event dispatch: when memory
// runs out, the field keeps its text and the error box says so, as for an
// edit by the keyboard.

void LineFieldAccessible::setText(QAccessible::Text type, const QString& text)
{
    if (type == QAccessible::Value)
        runCommand([&] { field()->setText(text); });
    else
        QAccessibleWidget::setText(type, text);
}

void* LineFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void LineFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = toInt(field()->selectionStart());
    *endOffset = toInt(field()->selectionEnd());
}

int LineFieldAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void LineFieldAccessible::addSelection(int startOffset, int endOffset)
{
    // One selection only: a new one replaces it.
    setSelection(0, startOffset, endOffset);
}

void LineFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void LineFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const qsizetype start = clamp(startOffset);
    field()->setSelection(start, clamp(endOffset) - start);
}

int LineFieldAccessible::cursorPosition() const
{
    return toInt(field()->cursorPosition());
}

void LineFieldAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(clamp(position));
}

QString LineFieldAccessible::text(int startOffset, int endOffset) const
{
    const qsizetype start = clamp(startOffset);
    const qsizetype end = clamp(endOffset);
    return start < end ? accessibleText(field()->textRange(start, end)) : QString();
}

QString LineFieldAccessible::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const
{
    return findItem(Item::Before, offset, boundaryType, startOffset, endOffset);
}

QString LineFieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    return findItem(Item::After, offset, boundaryType, startOffset, endOffset);
}

QString LineFieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const
{
    return findItem(Item::At, offset, boundaryType, startOffset, endOffset);
}

// Finds the items as Qt's own text interfaces do, but in a piece of the text
// around the offset instead of a copy of all of it. Where there is no such
// item, both ends are -1 and the text is empty.
QString LineFieldAccessible::findItem(Item item, int offset,
                                      QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    const qsizetype length = field()->length();
    const qsizetype at = resolve(offset);
    *startOffset = *endOffset = -1;
    if (length == 0 || at < 0 || at > length)
        return QString();

    QTextBoundaryFinder::BoundaryType type;
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        type = QTextBoundaryFinder::Grapheme;
        break;
    case QAccessible::WordBoundary:
        type = QTextBoundaryFinder::Word;
        break;
    case QAccessible::SentenceBoundary:
        type = QTextBoundaryFinder::Sentence;
        break;
    default:
        // A single line: the line, the paragraph and the whole text are one,
        // with nothing before or after it.
        if (item != Item::At)
            return QString();
        *startOffset = 0;
        *endOffset = toInt(length);
        return accessibleText(field()->text());
    }
    if (item == Item::Before ? at == 0 : at == length)
        return QString();

    for (qsizetype reach = kFirstReach;; reach *= 2) {
        qsizetype pieceStart = std::max<qsizetype>(0, at - reach);
        qsizetype pieceEnd = std::min(length, at + reach);
        // A piece never ends between the two halves of a surrogate pair.
        if (pieceStart > 0 &&
            startsWithLowSurrogate(field()->textRange(pieceStart, pieceStart + 1)))
            --pieceStart;
        if (pieceEnd < length && startsWithLowSurrogate(field()->textRange(pieceEnd, pieceEnd + 1)))
            ++pieceEnd;
        const QString piece = field()->textRange(pieceStart, pieceEnd);

        ItemEdges edges(type, piece);
        const qsizetype position = at - pieceStart;
        qsizetype start = 0;
        qsizetype end = 0;
        switch (item) {
        case Item::Before:
            end = edges.atOrBefore(position);
            start = edges.previous(end);
            break;
        case Item::At:
            start = edges.atOrBefore(position);
            end = edges.next(start);
            break;
        case Item::After:
            start = edges.next(position);
            end = edges.next(start);
            break;
        }

        const bool startSure = pieceStart == 0 || start >= kCutMargin;
        const bool endSure = pieceEnd == length || piece.size() - end >= kCutMargin;
        if ((startSure && endSure) || reach >= kLongestReach) {
            if (start == end)
                return QString();
            *startOffset = toInt(pieceStart + start);
            *endOffset = toInt(pieceStart + end);
            return accessibleText(piece.mid(start, end - start));
        }
    }
}

int LineFieldAccessible::characterCount() const
{
    return toInt(field()->length());
}

QRect LineFieldAccessible::characterRect(int offset) const
{
    const qsizetype at = resolve(offset);
    if (at < 0 || at >= field()->length())
        return QRect();
    const QRect rect = field()->characterRect(at);
    if (rect.isEmpty())
        return QRect();
    return QRect(field()->mapToGlobal(rect.topLeft()), rect.size());
}

int LineFieldAccessible::offsetAtPoint(const QPoint& point) const
{
    return toInt(field()->positionAt(field()->mapFromGlobal(point)));
}

void LineFieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the caret scrolls it into view: first to the end, then back to
    // the start, so that as much of the range as fits is shown.
    field()->setCursorPosition(clamp(endIndex));
    field()->setCursorPosition(clamp(startIndex));
}

QString LineFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // Plain text: one run without attributes over the whole text.
    const qsizetype at = resolve(offset);
    if (at < 0 || at > field()->length()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void LineFieldAccessible::deleteText(int startOffset, int endOffset)
{
    const qsizetype start = clamp(startOffset);
    const qsizetype end = clamp(endOffset);
    if (start < end)
        runCommand([&] { field()->removeText(start, end); });
}

void LineFieldAccessible::insertText(int offset, const QString& text)
{
    if (text.isEmpty())
        return;
    field()->setSelection(clamp(offset), 0);
    runCommand([&] { field()->insert(text); });
}

void LineFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    const qsizetype start = clamp(startOffset);
    const qsizetype end = std::max(start, clamp(endOffset));
    if (text.isEmpty()) {
        if (start < end)
            runCommand([&] { field()->removeText(start, end); });
        return;
    }
    field()->setSelection(start, end - start);
    runCommand([&] { field()->insert(text); });
}
