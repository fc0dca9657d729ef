// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/application_title.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct TitleCase {
    const char* programFile;
    const char* title;
};

class ApplicationTitle : public testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitle, FirstCharacterAsItIsTheRestLowerCutAtTheFirstPeriod)
{
    EXPECT_EQ(applicationTitleFor(QString::fromUtf8(GetParam().programFile)),
              QString::fromUtf8(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(Files, ApplicationTitle,
                         testing::Values(TitleCase{"/usr/local/bin/suchbaum", "suchbaum"},
                                         TitleCase{"/opt/SuchBaum.EXE", "Suchbaum"},
                                         TitleCase{"/x/SUCH.BAUM.exe", "Such"},
                                         TitleCase{"/x/ÄRGER", "Ärger"},
                                         TitleCase{"relative/Prog", "Prog"},
                                         TitleCase{"/x/.hidden", ""}));

// This process's environment without any display or platform setting.
QProcessEnvironment environmentWithoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    return environment;
}

TEST(StartUp, WithoutADisplayTheProgramSaysSoAndEndsWithoutCrashing)
{
    QProcess program;
    program.setProcessEnvironment(environmentWithoutDisplay());
    program.start(SUCHBAUM_PROGRAM, QStringList());
    ASSERT_TRUE(program.waitForFinished(30'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    QString message = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(message.startsWith("suchbaum: Keine grafische Anzeige erreichbar"))
        << message.toStdString();
}

struct NoStart {
    const char* title;
    const char* platforms; // QT_QPA_PLATFORM
    const char* message;   // on stderr
};

void PrintTo(const NoStart& c, std::ostream* out)
{
    *out << c.title;
}

class StartUpWithoutPlatform : public testing::TestWithParam<NoStart> {};

TEST_P(StartUpWithoutPlatform, IsReportedNotAborted)
{
    const NoStart& c = GetParam();
    QProcess program;
    QProcessEnvironment environment = environmentWithoutDisplay();
    environment.insert("QT_QPA_PLATFORM", c.platforms);
    program.setProcessEnvironment(environment);
    program.start(SUCHBAUM_PROGRAM, QStringList());
    ASSERT_TRUE(program.waitForFinished(30'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(program.readAllStandardError()), QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, StartUpWithoutPlatform,
    testing::Values(
        NoStart{"plugin_not_installed", "nosuchplatform",
                "suchbaum: Die grafische Oberfläche kann nicht geladen werden (das "
                "Qt-Plattformmodul \"nosuchplatform\" ist nicht installiert).\n"},
        NoStart{"x11_without_display", "xcb",
                "suchbaum: Keine grafische Anzeige erreichbar (DISPLAY ist nicht gesetzt). Das "
                "Programm braucht einen Desktop; ohne Bildschirm startet es zum Beispiel mit "
                "xvfb-run.\n"}),
    [](const testing::TestParamInfo<NoStart>& info) { return info.param.title; });

struct NoDisplayNeeded {
    const char* title;
    QStringList arguments;
    const char* platforms; // QT_QPA_PLATFORM, or nullptr
};

void PrintTo(const NoDisplayNeeded& c, std::ostream* out)
{
    *out << c.title;
}

class StartUpWithoutDisplay : public testing::TestWithParam<NoDisplayNeeded> {};

TEST_P(StartUpWithoutDisplay, RunsOnAPlatformThatNeedsNone)
{
    const NoDisplayNeeded& c = GetParam();
    QProcess program;
    QProcessEnvironment environment = environmentWithoutDisplay();
    if (c.platforms)
        environment.insert("QT_QPA_PLATFORM", c.platforms);
    program.setProcessEnvironment(environment);
    program.start(SUCHBAUM_PROGRAM, c.arguments);
    ASSERT_TRUE(program.waitForStarted(30'000));
    // Still running after a while: it has shown its window and waits.
    EXPECT_FALSE(program.waitForFinished(2'000)) << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished(30'000);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, StartUpWithoutDisplay,
    testing::Values(NoDisplayNeeded{"argument", {"-platform", "offscreen"}, nullptr},
                    // Qt goes on to the next platform of the list.
                    NoDisplayNeeded{"fallback", {}, "nosuchplatform;offscreen"}),
    [](const testing::TestParamInfo<NoDisplayNeeded>& info) { return info.param.title; });

} // namespace
