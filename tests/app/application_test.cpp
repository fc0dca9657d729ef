// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/application_title.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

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

TEST(StartUp, APlatformWithoutItsPluginIsReportedNotAborted)
{
    QProcess program;
    QProcessEnvironment environment = environmentWithoutDisplay();
    environment.insert("QT_QPA_PLATFORM", "nosuchplatform");
    program.setProcessEnvironment(environment);
    program.start(SUCHBAUM_PROGRAM, QStringList());
    ASSERT_TRUE(program.waitForFinished(30'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    QString message = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(message, "suchbaum: Die grafische Oberfläche kann nicht geladen werden (das "
                       "Qt-Plattformmodul \"nosuchplatform\" ist nicht installiert).\n");
}

TEST(StartUp, WithoutADisplayTheProgramRunsOnAPlatformThatNeedsNone)
{
    QProcess program;
    program.setProcessEnvironment(environmentWithoutDisplay());
    program.start(SUCHBAUM_PROGRAM, {"-platform", "offscreen"});
    ASSERT_TRUE(program.waitForStarted(30'000));
    // Still running after a while: it has shown its window and waits.
    EXPECT_FALSE(program.waitForFinished(2'000)) << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished(30'000);
}

} // namespace
