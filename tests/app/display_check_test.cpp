// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/display_check.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace {

// A command line, an environment and the servers that answer, with what the
// check must say: nothing, or a reason naming `named`.
struct DisplayCase {
    const char* title;
    std::vector<const char*> arguments;
    std::map<std::string, std::string> environment;
    std::set<std::string> answering; // X displays and Wayland socket paths
    const char* named;               // nullptr: a display is reachable
    // The platform plugins, as "folder/name"; unset: every folder holds all.
    std::optional<std::set<std::string>> plugins = std::nullopt;
};

void PrintTo(const DisplayCase& c, std::ostream* out)
{
    *out << c.title;
}

// Qt's installed plugin folder in these cases.
const std::string kQtPlugins = "/usr/lib/qt6/plugins";
const std::string kQtPlatforms = kQtPlugins + "/platforms";

class DisplayCheck : public testing::TestWithParam<DisplayCase> {
protected:
    std::string reason()
    {
        const DisplayCase& c = GetParam();
        std::vector<const char*> argv{"suchbaum"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const EnvironmentLookup environment =
            [&c](std::string_view name) -> std::optional<std::string> {
            auto found = c.environment.find(std::string(name));
            if (found == c.environment.end())
                return std::nullopt;
            return found->second;
        };
        const DisplayProbes probes{[&](const std::string& display) {
                                       asked.push_back("x:" + display);
                                       return c.answering.contains(display);
                                   },
                                   [&](const std::string& path) {
                                       asked.push_back("wayland:" + path);
                                       return c.answering.contains(path);
                                   },
                                   [&](const std::string& folder, const std::string& name) {
                                       return !c.plugins ||
                                              c.plugins->contains(folder + "/" + name);
                                   },
                                   {kQtPlugins, "/opt/suchbaum"}};
        return missingDisplayReason(static_cast<int>(argv.size()), argv.data(), environment,
                                    probes);
    }

    std::vector<std::string> asked;
};

TEST_P(DisplayCheck, DecidesAsQtWill)
{
    const std::string said = reason();
    if (!GetParam().named) {
        EXPECT_EQ(said, "");
        return;
    }
    const bool pluginsOnly =
        said.starts_with("Die grafische Oberfläche kann nicht geladen werden (");
    EXPECT_TRUE(said.starts_with("Keine grafische Anzeige erreichbar (") || pluginsOnly) << said;
    EXPECT_NE(said.find(GetParam().named), std::string::npos) << said;
}

const std::string kRun = "/run/user/1000";

INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayCheck,
    testing::Values(
        // X11, the default.
        DisplayCase{"NothingSet", {}, {}, {}, "(DISPLAY ist nicht gesetzt)"},
        DisplayCase{"DisplayEmpty", {}, {{"DISPLAY", ""}}, {}, "DISPLAY ist nicht gesetzt"},
        DisplayCase{"XServerAnswers", {}, {{"DISPLAY", ":0"}}, {":0"}, nullptr},
        DisplayCase{"XServerSilent", {}, {{"DISPLAY", ":4711"}}, {}, "\":4711\" antwortet nicht"},
        DisplayCase{"DisplayArgument", {"-display", ":5"}, {}, {":5"}, nullptr},
        DisplayCase{"DoubleDashDisplayArgument", {"--display", ":5"}, {}, {":5"}, nullptr},
        DisplayCase{"DisplayArgumentBeforeEnvironment",
                    {"-display", ":5"},
                    {{"DISPLAY", ":0"}},
                    {":0"},
                    "der X-Server \":5\" antwortet nicht"},
        DisplayCase{"DisplayArgumentWithoutValue", {"-display"}, {}, {}, "DISPLAY ist nicht"},
        // The platform on the command line.
        DisplayCase{"PlatformOffscreen", {"-platform", "offscreen"}, {}, {}, nullptr},
        DisplayCase{"DoubleDashPlatform", {"--platform", "offscreen"}, {}, {}, nullptr},
        DisplayCase{"PlatformNameInCapitals", {"-platform", "Offscreen"}, {}, {}, nullptr},
        DisplayCase{"PlatformWithEqualsIsNoOption",
                    {"-platform=offscreen"},
                    {},
                    {},
                    "DISPLAY ist nicht gesetzt"},
        DisplayCase{"PlatformWithoutValue", {"-platform"}, {}, {}, "DISPLAY ist nicht gesetzt"},
        DisplayCase{"PlatformArgumentBeforeEnvironment",
                    {"-platform", "minimal"},
                    {{"QT_QPA_PLATFORM", "xcb"}},
                    {},
                    nullptr},
        DisplayCase{"PlatformArgumentOverEnvironment",
                    {"-platform", "xcb"},
                    {{"QT_QPA_PLATFORM", "offscreen"}},
                    {},
                    "DISPLAY ist nicht gesetzt"},
        DisplayCase{"LastPlatformArgumentCounts",
                    {"-platform", "xcb", "-platform", "vnc"},
                    {},
                    {},
                    nullptr},
        DisplayCase{"WindowTitleTakesTheNextWordAsItsValue",
                    {"-qwindowtitle", "-platform", "offscreen"},
                    {},
                    {},
                    "DISPLAY ist nicht gesetzt"},
        DisplayCase{"EmptyPlatformArgument", {"-platform", ";"}, {}, {}, "-platform nennt keine"},
        // QT_QPA_PLATFORM with its fallback list and options.
        DisplayCase{"EnvironmentOffscreen", {}, {{"QT_QPA_PLATFORM", "offscreen"}}, {}, nullptr},
        DisplayCase{"EmptyEnvironmentMeansDefault",
                    {},
                    {{"QT_QPA_PLATFORM", ""}},
                    {},
                    "DISPLAY ist nicht gesetzt"},
        DisplayCase{"FallbackToOffscreen", {}, {{"QT_QPA_PLATFORM", "xcb;offscreen"}}, {}, nullptr},
        DisplayCase{"OptionsAreIgnored",
                    {},
                    {{"QT_QPA_PLATFORM", "XCB:dpi=96"}, {"DISPLAY", ":0"}},
                    {":0"},
                    nullptr},
        DisplayCase{"EveryFallbackFails",
                    {},
                    {{"QT_QPA_PLATFORM", "wayland;xcb:dpi=96"}},
                    {},
                    "XDG_RUNTIME_DIR ist nicht gesetzt; DISPLAY ist nicht gesetzt"},
        DisplayCase{
            "NoPlatformNamed", {}, {{"QT_QPA_PLATFORM", ";:"}}, {}, "QT_QPA_PLATFORM nennt"},
        // Wayland finds its socket as its client library does.
        DisplayCase{"WaylandDefaultSocket",
                    {},
                    {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", kRun}},
                    {kRun + "/wayland-0"},
                    nullptr},
        DisplayCase{"WaylandDefaultSocketMissing",
                    {},
                    {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", kRun}},
                    {},
                    "kein Wayland-Server unter \"/run/user/1000/wayland-0\""},
        DisplayCase{"WaylandNamedSocket",
                    {},
                    {{"QT_QPA_PLATFORM", "wayland-egl"},
                     {"WAYLAND_DISPLAY", "wayland-1"},
                     {"XDG_RUNTIME_DIR", kRun}},
                    {kRun + "/wayland-1"},
                    nullptr},
        DisplayCase{"WaylandSocketByPath",
                    {},
                    {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "/tmp/compositor"}},
                    {"/tmp/compositor"},
                    nullptr},
        DisplayCase{"WaylandConnectionHandedOver",
                    {},
                    {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_SOCKET", "3"}},
                    {},
                    nullptr},
        DisplayCase{"WaylandWithoutRuntimeFolder",
                    {},
                    {{"QT_QPA_PLATFORM", "wayland"}},
                    {},
                    "XDG_RUNTIME_DIR ist nicht gesetzt"},
        // Without a choice, a Wayland session tries Wayland, then X11.
        DisplayCase{"WaylandSession",
                    {},
                    {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", kRun}},
                    {kRun + "/wayland-0"},
                    nullptr},
        DisplayCase{
            "WaylandSessionFallsBackToX11",
            {},
            {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_RUNTIME_DIR", kRun}, {"DISPLAY", ":0"}},
            {":0"},
            nullptr},
        DisplayCase{"WaylandSessionWithNeither",
                    {},
                    {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", kRun}},
                    {},
                    "(kein Wayland-Server unter \"/run/user/1000/wayland-0\"; "
                    "DISPLAY ist nicht gesetzt)"},
        // The platform's plugin must be there, found where Qt looks.
        DisplayCase{"WaylandPluginMissing",
                    {},
                    {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", kRun}},
                    {kRun + "/wayland-0"},
                    "Die grafische Oberfläche kann nicht geladen werden (das Qt-Plattformmodul "
                    "\"wayland\" ist nicht installiert, es kommt mit dem Paket qt6-wayland)",
                    std::set<std::string>{kQtPlatforms + "/xcb"}},
        DisplayCase{"WaylandSessionWithoutPluginFallsBackToX11",
                    {},
                    {{"XDG_SESSION_TYPE", "wayland"}, {"XDG_RUNTIME_DIR", kRun}, {"DISPLAY", ":0"}},
                    {kRun + "/wayland-0", ":0"},
                    nullptr,
                    std::set<std::string>{kQtPlatforms + "/xcb"}},
        DisplayCase{"PluginMissingAndNoDisplay",
                    {},
                    {{"QT_QPA_PLATFORM", "wayland-egl;xcb"}},
                    {},
                    "(das Qt-Plattformmodul \"wayland-egl\" ist nicht installiert, es kommt "
                    "mit dem Paket qt6-wayland; DISPLAY ist nicht gesetzt)",
                    std::set<std::string>{kQtPlatforms + "/xcb"}},
        DisplayCase{"UnknownPlatform",
                    {"-platform", "nosuch"},
                    {},
                    {},
                    "Die grafische Oberfläche kann nicht geladen werden (das Qt-Plattformmodul "
                    "\"nosuch\" ist nicht installiert)",
                    std::set<std::string>{kQtPlatforms + "/xcb"}},
        DisplayCase{"PluginInTheProgramsFolder",
                    {"-platform", "offscreen"},
                    {},
                    {},
                    nullptr,
                    std::set<std::string>{"/opt/suchbaum/platforms/offscreen"}},
        DisplayCase{"PluginFolderFromTheEnvironment",
                    {},
                    {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", "/p"}},
                    {},
                    nullptr,
                    std::set<std::string>{"/p/offscreen"}},
        DisplayCase{"PluginFolderArgumentOverEnvironment",
                    {"-platformpluginpath", "/a"},
                    {{"QT_QPA_PLATFORM", "offscreen"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", "/p"}},
                    {},
                    "\"offscreen\" ist nicht installiert",
                    std::set<std::string>{"/p/offscreen"}},
        DisplayCase{"PluginPathFolders",
                    {},
                    {{"QT_QPA_PLATFORM", "vnc"}, {"QT_PLUGIN_PATH", "/x::/y"}},
                    {},
                    nullptr,
                    std::set<std::string>{"/y/platforms/vnc"}}),
    [](const testing::TestParamInfo<DisplayCase>& info) { return info.param.title; });

// Only the servers of the platforms that Qt would try are contacted.
TEST(DisplayCheckProbes, APlatformWithoutDisplayContactsNoServer)
{
    int contacted = 0;
    const DisplayProbes probes{[&](const std::string&) { return ++contacted, false; },
                               [&](const std::string&) { return ++contacted, false; },
                               [](const std::string&, const std::string&) { return true; },
                               {kQtPlugins}};
    const char* argv[] = {"suchbaum", "-platform", "offscreen"};
    const EnvironmentLookup environment = [](std::string_view name) -> std::optional<std::string> {
        if (name == "DISPLAY")
            return ":0";
        return std::nullopt;
    };
    EXPECT_EQ(missingDisplayReason(3, argv, environment, probes), "");
    EXPECT_EQ(contacted, 0);
}

} // namespace
