// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window on an X display under a desktop's colour scheme, read as
// Qt's platform theme reads it (desktop_colors.sh writes the scheme into a
// home of its own). SUCHBAUM_SCHEME_COLORS names the colours the window must
// wear: window, window text, base, text, highlight, highlighted text.
#include "scheme_window.h"
#include "support/program_environment.h"

#include <QLibraryInfo>
#include <QStringList>
#include <QVersionNumber>

namespace {

using DesktopColors = SchemeWindowTest;

TEST_F(DesktopColors, TheWindowWearsTheDesktopsScheme)
{
    const QStringList colors = qEnvironmentVariable("SUCHBAUM_SCHEME_COLORS").split(u',');
    ASSERT_EQ(colors.size(), 6) << "SUCHBAUM_SCHEME_COLORS";
    const QString needs = qEnvironmentVariable("SUCHBAUM_SCHEME_NEEDS_QT");
    if (!needs.isEmpty() && QLibraryInfo::version() < QVersionNumber::fromString(needs))
        GTEST_SKIP() << "this Qt's platform theme takes no colours from the scheme";
    expectWears({QColor(colors[0]), QColor(colors[1]), QColor(colors[2]), QColor(colors[3]),
                 QColor(colors[4]), QColor(colors[5])});
    if (const QString shot = qEnvironmentVariable("SUCHBAUM_SCHEME_SHOT"); !shot.isEmpty())
        shown().save(shot);
}

} // namespace

int main(int argc, char* argv[])
{
    // The platform and the desktop's settings are the session's own.
    loadFontConfiguration();
    QApplication application(argc, argv);
    applyProgramEnvironment(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
