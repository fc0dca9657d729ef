// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/accessible_text.h"

QString accessibleText(QString text)
{
    // Copies the text only when it holds a NUL.
    text.replace(QChar(u'\0'), QChar(kNulStandIn));
    return text;
}
