#include "window/application_title.h"
#include "window/display_check.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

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

// Sets an environment variable for the length of a test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DisplayCheck, OffscreenNeedsNoDisplay)
{
    ScopedEnvironment platform("QT_QPA_PLATFORM", "offscreen");
    ScopedEnvironment display("DISPLAY", nullptr);
    EXPECT_EQ(missingDisplayReason(), "");
}

struct MissingDisplayCase {
    const char* platform;
    const char* display;
    const char* waylandDisplay;
    const char* named;
};

class DisplayCheckMissing : public testing::TestWithParam<MissingDisplayCase> {};

TEST_P(DisplayCheckMissing, SaysWhatIsMissing)
{
    ScopedEnvironment platform("QT_QPA_PLATFORM", GetParam().platform);
    ScopedEnvironment display("DISPLAY", GetParam().display);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", GetParam().waylandDisplay);
    std::string reason = missingDisplayReason();
    EXPECT_NE(reason.find("Keine grafische Anzeige"), std::string::npos) << reason;
    EXPECT_NE(reason.find(GetParam().named), std::string::npos) << reason;
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DisplayCheckMissing,
    testing::Values(MissingDisplayCase{nullptr, nullptr, nullptr, "DISPLAY ist nicht gesetzt"},
                    MissingDisplayCase{"xcb", "", nullptr, "DISPLAY ist nicht gesetzt"},
                    MissingDisplayCase{nullptr, ":4711", nullptr, "\":4711\" antwortet nicht"},
                    MissingDisplayCase{"wayland", nullptr, nullptr, "WAYLAND_DISPLAY"},
                    MissingDisplayCase{"wayland;xcb:dpi=96", nullptr, nullptr,
                                       "WAYLAND_DISPLAY ist nicht gesetzt; DISPLAY"}));

struct PlatformArgumentCase {
    std::vector<const char*> arguments;
    const char* environment;
    bool displayNeeded;
};

TEST(DisplayCheck, APlatformArgumentOverridesTheEnvironmentAsInQt)
{
    const PlatformArgumentCase cases[] = {
        {{"-platform", "offscreen"}, nullptr, false},
        {{"--platform", "offscreen"}, nullptr, false},
        {{"-platform", "offscreen:fontconfig"}, "xcb", false},
        {{"-platform", "xcb"}, "offscreen", true},
        {{"-platform", "xcb", "-platform", "offscreen"}, nullptr, false},
        {{"-platform"}, "offscreen", false}, // no value: the setting stays
        {{"offscreen"}, nullptr, true},
        {{"-platformtheme", "offscreen"}, nullptr, true},
    };
    ScopedEnvironment display("DISPLAY", nullptr);
    ScopedEnvironment wayland("WAYLAND_DISPLAY", nullptr);
    for (const PlatformArgumentCase& c : cases) {
        ScopedEnvironment platform("QT_QPA_PLATFORM", c.environment);
        std::vector<const char*> argv{"suchbaum"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const std::string reason = missingDisplayReason(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(reason.empty(), !c.displayNeeded)
            << "arguments " << testing::PrintToString(c.arguments) << ", QT_QPA_PLATFORM "
            << (c.environment ? c.environment : "unset") << ": " << reason;
    }
}

TEST(StartUp, WithoutADisplayTheProgramSaysSoAndEndsWithoutCrashing)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(SUCHBAUM_PROGRAM, QStringList());
    ASSERT_TRUE(program.waitForFinished(30'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    QString message = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(message.startsWith("suchbaum: Keine grafische Anzeige erreichbar"))
        << message.toStdString();
}

TEST(StartUp, WithPlatformOffscreenAsArgumentTheProgramRunsWithoutADisplay)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(SUCHBAUM_PROGRAM, {"-platform", "offscreen"});
    ASSERT_TRUE(program.waitForStarted(30'000));
    // Without a display check that reads the argument, it would end at once.
    EXPECT_FALSE(program.waitForFinished(3'000)) << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished(30'000);
}

} // namespace
