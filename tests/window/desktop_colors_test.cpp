// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The real window on an X display under a desktop's colour scheme, read as
// Qt's platform theme reads it (desktop_colors.sh writes the scheme into a
// home of its own). SUCHBAUM_SCHEME_COLORS names the colours the window must
// wear: window, window text, base, text, highlight, highlighted text; or it
// says "dark platform", for a theme whose colours Qt works out itself (from
// GTK's theme, or the portal's dark scheme): the palette the platform gives
// the application, which must be dark. Qt's portal theme gives the field a
// base a level lighter than the application's (#242424 for #232323, Qt 6.8).
#include "scheme_window.h"
#include "support/program_environment.h"

#include <QLibraryInfo>
#include <QStringList>
#include <QVersionNumber>

namespace {

using DesktopColors = SchemeWindowTest;

// The colours of the application's palette, which must be dark.
SchemeColors darkPlatformColors()
{
    const QPalette palette = QGuiApplication::palette();
    const auto color = [&palette](QPalette::ColorRole role) { return palette.color(role); };
    EXPECT_LT(color(QPalette::Window).lightnessF(), 0.3) << "the theme's face is not dark";
    return {color(QPalette::Window),
            color(QPalette::WindowText),
            color(QPalette::Base),
            color(QPalette::Text),
            color(QPalette::Highlight),
            color(QPalette::HighlightedText),
            1};
}

SchemeColors namedColors(const QStringList& colors)
{
    if (colors.size() != 6) {
        ADD_FAILURE() << "SUCHBAUM_SCHEME_COLORS names " << colors.size() << " colours, not 6";
        return {};
    }
    return {QColor(colors[0]), QColor(colors[1]), QColor(colors[2]),
            QColor(colors[3]), QColor(colors[4]), QColor(colors[5])};
}

TEST_F(DesktopColors, TheWindowWearsTheDesktopsScheme)
{
    const QString colors = qEnvironmentVariable("SUCHBAUM_SCHEME_COLORS");
    const QString needs = qEnvironmentVariable("SUCHBAUM_SCHEME_NEEDS_QT");
    if (!needs.isEmpty() && QLibraryInfo::version() < QVersionNumber::fromString(needs))
        GTEST_SKIP() << "this Qt's platform theme takes no colours from the scheme";
    const SchemeColors scheme =
        colors == u"dark platform" ? darkPlatformColors() : namedColors(colors.split(u','));
    ASSERT_FALSE(testing::Test::HasFailure());
    expectWears(scheme);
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
