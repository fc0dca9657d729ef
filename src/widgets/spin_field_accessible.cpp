// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/spin_field_accessible.h"

#include "widgets/line_field/to_int.h"
#include "widgets/spin_field.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

SpinFieldAccessible::SpinFieldAccessible(SpinField* field)
    : EditableTextOf(field, QAccessible::SpinBox)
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

void* SpinFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return EditableTextOf::interface_cast(type);
}

// --- The value ---------------------------------------------------------------------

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

// --- The editor's text -------------------------------------------------------------

QRect SpinFieldAccessible::characterRectAt(qsizetype position) const
{
    const QString text = editor()->text();
    const QFontMetrics metrics(editor()->font());
    QStyleOptionFrame option;
    option.initFrom(editor());
    const QRect textArea =
        editor()->style()->subElementRect(QStyle::SE_LineEditContents, &option, editor());
    const QRect rect(textArea.left() + editor()->textMargins().left() +
                         metrics.horizontalAdvance(text.left(position)),
                     textArea.top() + (textArea.height() - metrics.height()) / 2,
                     metrics.horizontalAdvance(text.mid(position, 1)), metrics.height());
    return editor()->rect().contains(rect.center()) ? rect : QRect();
}

qsizetype SpinFieldAccessible::positionAt(QPoint point) const
{
    return editor()->cursorPositionAt(point);
}

// Edits go through the editor as typing does: the field's value follows.
void SpinFieldAccessible::replace(qsizetype start, qsizetype end, const QString& text)
{
    QString replaced = editor()->text();
    replaced.replace(start, end - start, text);
    editor()->setText(replaced);
    editor()->setCursorPosition(toInt(start + text.size()));
}
