// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/editable_text_accessible.h"

#include "widgets/accessible_text.h"
#include "widgets/line_field/to_int.h"

#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>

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

EditableTextAccessible::EditableTextAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{
}

qsizetype EditableTextAccessible::resolve(int offset) const
{
    if (offset == -2)
        return textState().caret;
    if (offset == -1)
        return textState().length;
    return offset;
}

qsizetype EditableTextAccessible::clamp(int offset) const
{
    return std::clamp<qsizetype>(resolve(offset), 0, textState().length);
}

QAccessible::State EditableTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.selectableText = true;
    return state;
}

QString EditableTextAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return accessibleText(textRange(0, textState().length));
    return QAccessibleWidget::text(type);
}

void* EditableTextAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void EditableTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const TextState state = textState();
    if (selectionIndex != 0 || state.selectionStart == state.selectionEnd)
        return;
    *startOffset = toInt(state.selectionStart);
    *endOffset = toInt(state.selectionEnd);
}

int EditableTextAccessible::selectionCount() const
{
    const TextState state = textState();
    return state.selectionStart != state.selectionEnd ? 1 : 0;
}

void EditableTextAccessible::addSelection(int startOffset, int endOffset)
{
    // One selection only: a new one replaces it.
    setSelection(0, startOffset, endOffset);
}

void EditableTextAccessible::removeSelection(int selectionIndex)
{
    const qsizetype caret = textState().caret;
    if (selectionIndex == 0)
        select(caret, caret);
}

void EditableTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        select(clamp(startOffset), clamp(endOffset));
}

int EditableTextAccessible::cursorPosition() const
{
    return toInt(textState().caret);
}

void EditableTextAccessible::setCursorPosition(int position)
{
    moveCaret(clamp(position));
}

QString EditableTextAccessible::text(int startOffset, int endOffset) const
{
    const qsizetype start = clamp(startOffset);
    const qsizetype end = clamp(endOffset);
    return start < end ? accessibleText(textRange(start, end)) : QString();
}

QString EditableTextAccessible::textBeforeOffset(int offset,
                                                 QAccessible::TextBoundaryType boundaryType,
                                                 int* startOffset, int* endOffset) const
{
    return findItem(Item::Before, offset, boundaryType, startOffset, endOffset);
}

QString EditableTextAccessible::textAfterOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const
{
    return findItem(Item::After, offset, boundaryType, startOffset, endOffset);
}

QString EditableTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    return findItem(Item::At, offset, boundaryType, startOffset, endOffset);
}

// Finds the items as Qt's own text interfaces do, but in a piece of the text
// around the offset instead of a copy of all of it. Where there is no such
// item, both ends are -1 and the text is empty.
QString EditableTextAccessible::findItem(Item item, int offset,
                                         QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const
{
    const qsizetype length = textState().length;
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
        return accessibleText(textRange(0, length));
    }
    if (item == Item::Before ? at == 0 : at == length)
        return QString();

    for (qsizetype reach = kFirstReach;; reach *= 2) {
        qsizetype pieceStart = std::max<qsizetype>(0, at - reach);
        qsizetype pieceEnd = std::min(length, at + reach);
        // A piece never ends between the two halves of a surrogate pair.
        if (pieceStart > 0 && startsWithLowSurrogate(textRange(pieceStart, pieceStart + 1)))
            --pieceStart;
        if (pieceEnd < length && startsWithLowSurrogate(textRange(pieceEnd, pieceEnd + 1)))
            ++pieceEnd;
        const QString piece = textRange(pieceStart, pieceEnd);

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

int EditableTextAccessible::characterCount() const
{
    return toInt(textState().length);
}

QRect EditableTextAccessible::characterRect(int offset) const
{
    const qsizetype at = resolve(offset);
    if (at < 0 || at >= textState().length)
        return QRect();
    const QRect rect = characterRectAt(at);
    if (rect.isEmpty())
        return QRect();
    return QRect(textWidget()->mapToGlobal(rect.topLeft()), rect.size());
}

int EditableTextAccessible::offsetAtPoint(const QPoint& point) const
{
    return toInt(positionAt(textWidget()->mapFromGlobal(point)));
}

void EditableTextAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the caret scrolls it into view: first to the end, then back to
    // the start, so that as much of the range as fits is shown.
    moveCaret(clamp(endIndex));
    moveCaret(clamp(startIndex));
}

QString EditableTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // Plain text: one run without attributes over the whole text.
    const qsizetype at = resolve(offset);
    if (at < 0 || at > textState().length) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

void EditableTextAccessible::deleteText(int startOffset, int endOffset)
{
    const qsizetype start = clamp(startOffset);
    const qsizetype end = clamp(endOffset);
    if (start < end)
        replace(start, end, QString());
}

void EditableTextAccessible::insertText(int offset, const QString& text)
{
    const qsizetype at = clamp(offset);
    if (!text.isEmpty())
        replace(at, at, text);
}

void EditableTextAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    const qsizetype start = clamp(startOffset);
    const qsizetype end = std::max(start, clamp(endOffset));
    if (start < end || !text.isEmpty())
        replace(start, end, text);
}
