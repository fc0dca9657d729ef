// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/spin_field_accessible.h"

#include "widgets/accessible_text.h"
#include "widgets/spin_field.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

SpinFieldAccessible::SpinFieldAccessible(SpinField* field)
    : QAccessibleWidget(field, QAccessible::SpinBox)
{
}

SpinField* SpinFieldAccessible::field() const
{
    return static_cast<SpinField*>(widget());
}

QLineEdit* SpinFieldAccessible::editor() const
{
    return field()->lineEdit();
}

qsizetype SpinFieldAccessible::resolve(int offset) const
{
    if (offset == -2)
        return editor()->cursorPosition();
    if (offset == -1)
        return editor()->text().size();
    return offset;
}

int SpinFieldAccessible::clamp(int offset) const
{
    return static_cast<int>(std::clamp<qsizetype>(resolve(offset), 0, editor()->text().size()));
}

QAccessible::State SpinFieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = !field()->isReadOnly();
    state.selectableText = true;
    return state;
}

QString SpinFieldAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return accessibleText(field()->text());
    return QAccessibleWidget::text(type);
}

void* SpinFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QVariant SpinFieldAccessible::currentValue() const
{
    return field()->value();
}

void SpinFieldAccessible::setCurrentValue(const QVariant& value)
{
    bool isNumber = false;
    const double wanted = value.toDouble(&isNumber);
    if (!isNumber || std::isnan(wanted))
        return;
    const double held = std::clamp(wanted, static_cast<double>(field()->minValue()),
                                   static_cast<double>(field()->maxValue()));
    field()->setValue(static_cast<std::int32_t>(std::lround(held)));
}

QVariant SpinFieldAccessible::maximumValue() const
{
    return field()->maxValue();
}

QVariant SpinFieldAccessible::minimumValue() const
{
    return field()->minValue();
}

QVariant SpinFieldAccessible::minimumStepSize() const
{
    return 1;
}

void SpinFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !editor()->hasSelectedText())
        return;
    *startOffset = editor()->selectionStart();
    *endOffset = editor()->selectionEnd();
}

int SpinFieldAccessible::selectionCount() const
{
    return editor()->hasSelectedText() ? 1 : 0;
}

void SpinFieldAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void SpinFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        editor()->deselect();
}

void SpinFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int start = clamp(startOffset);
    editor()->setSelection(start, clamp(endOffset) - start);
}

int SpinFieldAccessible::cursorPosition() const
{
    return editor()->cursorPosition();
}

void SpinFieldAccessible::setCursorPosition(int position)
{
    editor()->setCursorPosition(clamp(position));
}

QString SpinFieldAccessible::text(int startOffset, int endOffset) const
{
    const int start = clamp(startOffset);
    const int end = clamp(endOffset);
    return start < end ? accessibleText(editor()->text().mid(start, end - start)) : QString();
}

QString SpinFieldAccessible::textBeforeOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const
{
    return findItem(Item::Before, offset, boundaryType, startOffset, endOffset);
}

QString SpinFieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const
{
    return findItem(Item::After, offset, boundaryType, startOffset, endOffset);
}

QString SpinFieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const
{
    return findItem(Item::At, offset, boundaryType, startOffset, endOffset);
}

// The text is short (a number), so the items are found in all of it. Where
// there is no such item, both ends are -1 and the text is empty.
QString SpinFieldAccessible::findItem(Item item, int offset,
                                      QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                      int* endOffset) const
{
    const QString text = editor()->text();
    const qsizetype at = resolve(offset);
    *startOffset = *endOffset = -1;
    if (text.isEmpty() || at < 0 || at > text.size())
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
        // One line: the line, the paragraph and the whole text are one.
        if (item != Item::At)
            return QString();
        *startOffset = 0;
        *endOffset = static_cast<int>(text.size());
        return accessibleText(text);
    }
    if (item == Item::Before ? at == 0 : at == text.size())
        return QString();

    // The edges of words and of the gaps between them, of characters or of
    // sentences; the text's ends count as edges.
    QTextBoundaryFinder finder(type, text);
    const auto isEdge = [&](qsizetype position) {
        if (position <= 0 || position >= text.size())
            return true;
        finder.setPosition(position);
        return finder.boundaryReasons().testAnyFlags(QTextBoundaryFinder::StartOfItem |
                                                     QTextBoundaryFinder::EndOfItem);
    };
    const auto step = [&](qsizetype position, qsizetype direction) {
        do
            position += direction;
        while (!isEdge(position));
        return position;
    };
    qsizetype start = 0;
    qsizetype end = 0;
    switch (item) {
    case Item::Before:
        end = isEdge(at) ? at : step(at, -1);
        start = step(end, -1);
        break;
    case Item::At:
        start = isEdge(at) ? at : step(at, -1);
        end = step(start, 1);
        break;
    case Item::After:
        start = step(at, 1);
        end = step(start, 1);
        break;
    }
    if (start == end)
        return QString();
    *startOffset = static_cast<int>(start);
    *endOffset = static_cast<int>(end);
    return accessibleText(text.mid(start, end - start));
}

int SpinFieldAccessible::characterCount() const
{
    return static_cast<int>(editor()->text().size());
}

// Where the character at `offset` is drawn, as long as the text starts at
// the editor's left edge: that is, unless it is wider than the editor.
QRect SpinFieldAccessible::characterRect(int offset) const
{
    const QString text = editor()->text();
    const qsizetype at = resolve(offset);
    if (at < 0 || at >= text.size())
        return QRect();
    const QFontMetrics metrics(editor()->font());
    QStyleOptionFrame option;
    option.initFrom(editor());
    const QRect textArea =
        editor()->style()->subElementRect(QStyle::SE_LineEditContents, &option, editor());
    const QRect rect(textArea.left() + editor()->textMargins().left() +
                         metrics.horizontalAdvance(text.left(at)),
                     textArea.top() + (textArea.height() - metrics.height()) / 2,
                     metrics.horizontalAdvance(text.mid(at, 1)), metrics.height());
    if (!editor()->rect().contains(rect.center()))
        return QRect();
    return QRect(editor()->mapToGlobal(rect.topLeft()), rect.size());
}

int SpinFieldAccessible::offsetAtPoint(const QPoint& point) const
{
    return editor()->cursorPositionAt(editor()->mapFromGlobal(point));
}

void SpinFieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    editor()->setCursorPosition(clamp(endIndex));
    editor()->setCursorPosition(clamp(startIndex));
}

QString SpinFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // Plain text: one run without attributes over the whole text.
    const qsizetype at = resolve(offset);
    if (at < 0 || at > editor()->text().size()) {
        *startOffset = *endOffset = -1;
        return QString();
    }
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

// Edits go through the editor as typing does: the field's value follows.

void SpinFieldAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, QString());
}

void SpinFieldAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void SpinFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    const int start = clamp(startOffset);
    const int end = std::max(start, clamp(endOffset));
    QString replaced = editor()->text();
    replaced.replace(start, end - start, text);
    editor()->setText(replaced);
    editor()->setCursorPosition(start + static_cast<int>(text.size()));
}
