// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/accessible_text.h"

#include "support/screen_reader.h"

#include <gtest/gtest.h>

namespace {

struct StandInCase {
    QString text;
    QString told;
};

TEST(AccessibleText, EveryNulAndNothingElseBecomesTheStandIn)
{
    const QChar nul(u'\0');
    const StandInCase cases[] = {
        {QString(), QString()},
        {QStringLiteral("4 5 3"), QStringLiteral("4 5 3")},
        {QString(nul), QStringLiteral("\u2400")},
        {nul + QStringLiteral("1") + nul + nul + QStringLiteral("2") + nul,
         QStringLiteral("\u24001\u2400\u24002\u2400")},
        // Other control characters, a surrogate pair and the stand-in itself stay.
        {QStringLiteral("\t\u0001\U0001F600\u2400"), QStringLiteral("\t\u0001\U0001F600\u2400")},
    };
    for (const StandInCase& standIn : cases) {
        SCOPED_TRACE(standIn.text.toStdString());
        const QString told = accessibleText(standIn.text);
        EXPECT_EQ(told, standIn.told);
        EXPECT_EQ(told.size(), standIn.text.size());
    }
}

TEST(AccessibleText, ATextWithoutANulIsSharedNotCopied)
{
    const QString text(1'000'000, u'7');
    EXPECT_EQ(accessibleText(text).constData(), text.constData());
}

} // namespace
