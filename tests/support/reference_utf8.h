// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <string>

// A token of the insert field in UTF-8, as the references of the number
// list's tests and fuzzer name it: Qt's conversion, but a surrogate without
// its partner becomes '?', as the program writes it. Qt's own encoder did the
// same up to Qt 6.10 and writes such a surrogate otherwise since, so the
// references state the rule themselves.
inline std::string referenceUtf8(QStringView token)
{
    QString text = token.toString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (text[i].isSurrogate())
            text[i] = u'?';
    }
    return text.toStdString();
}
