// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/window_font.h"

#include <QFontInfo>
#include <gtest/gtest.h>

TEST(WindowFontTest, KeepsItsFamilyNameAndDrawsWithTheRegisteredStandIn)
{
    const QFont font = windowFont();
    EXPECT_EQ(font.family(), QString("MS Sans Serif"));
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(font.weight(), QFont::Normal);
    EXPECT_FALSE(font.italic());
    EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias);
    EXPECT_FALSE(font.kerning());

    EXPECT_EQ(windowFontStandIn().toStdString(), "Liberation Sans");
    // Substitutions are kept in lower case.
    EXPECT_EQ(QFont::substitute("MS Sans Serif").compare(windowFontStandIn(), Qt::CaseInsensitive),
              0);
    const QFontInfo used(font);
    EXPECT_EQ(used.family().toStdString(), windowFontStandIn().toStdString());
    EXPECT_EQ(used.pixelSize(), 11);
}
