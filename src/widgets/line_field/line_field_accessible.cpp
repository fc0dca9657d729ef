// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/line_field/line_field_accessible.h"

#include "widgets/error_report.h"

LineFieldAccessible::LineFieldAccessible(LineField* field)
    : EditableTextOf(field, QAccessible::EditableText)
{
}

LineField* LineFieldAccessible::editor() const
{
    return static_cast<LineField*>(widget());
}

QRect LineFieldAccessible::characterRectAt(qsizetype position) const
{
    return editor()->characterRect(position);
}

qsizetype LineFieldAccessible::positionAt(QPoint point) const
{
    return editor()->positionAt(point);
}

// Edits come from a screen reader through Qt's event dispatch: when memory
// runs out, the field keeps its text and the error box says so, as for an
// edit by the keyboard.

void LineFieldAccessible::setText(QAccessible::Text type, const QString& text)
{
    if (type == QAccessible::Value)
        runCommand([&] { editor()->setText(text); });
    else
        EditableTextOf::setText(type, text);
}

void LineFieldAccessible::replace(qsizetype start, qsizetype end, const QString& text)
{
    runCommand([&] {
        if (text.isEmpty()) {
            editor()->removeText(start, end);
        } else {
            editor()->setSelection(start, end - start);
            editor()->insert(text);
        }
    });
}
