// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>
#include <Qt>

// The text a keyboard sends with a key press, for synthetic key events:
// the control characters of Backspace, Delete, Esc, Return and Tab, a
// letter (capital with Shift), or the control character of Ctrl and a
// letter; no text for the other keys.
inline QString keyText(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Delete:
        return QString(QChar(0x7F));
    case Qt::Key_Escape:
        return QString(QChar(0x1B));
    case Qt::Key_Return:
        return QStringLiteral("\r");
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    default:
        break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        if (modifiers & Qt::ControlModifier)
            return QString(QChar(char16_t(key - Qt::Key_A + 1)));
        const char16_t letter = char16_t(key - Qt::Key_A + u'a');
        return QString(QChar(modifiers & Qt::ShiftModifier ? letter - 32 : letter));
    }
    return QString();
}
