// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/display_check.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>

namespace {

// What Qt 6.4 writes when it gives up on its platforms, as it writes it.
const char* const kGivesUp =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: minimal, offscreen, xcb.\n";

std::string notFound(const char* name)
{
    return std::string("Could not find the Qt platform plugin \"") + name + "\" in \"\"\n";
}

std::string notStarted(const char* name)
{
    return std::string("Could not load the Qt platform plugin \"") + name +
           "\" in \"\" even though it was found.\n";
}

const std::string kNoDisplay = "Keine grafische Anzeige erreichbar (";
const std::string kNeedsADesktop =
    "). Das Programm braucht einen Desktop; ohne Bildschirm startet es zum Beispiel mit xvfb-run.";

struct GivingUp {
    const char* title;
    std::string messages;
    std::map<std::string, std::string> environment;
    std::string reason;
};

void PrintTo(const GivingUp& c, std::ostream* out)
{
    *out << c.title;
}

class DisplayCheckReason : public testing::TestWithParam<GivingUp> {};

TEST_P(DisplayCheckReason, NamesEveryPlatformQtTriedAndWhyItFailed)
{
    const GivingUp& c = GetParam();
    const EnvironmentLookup environment =
        [&c](std::string_view name) -> std::optional<std::string> {
        const auto found = c.environment.find(std::string(name));
        if (found == c.environment.end())
            return std::nullopt;
        return found->second;
    };
    EXPECT_EQ(missingDisplayReason(c.messages, environment), c.reason);
}

INSTANTIATE_TEST_SUITE_P(
    QtsMessages, DisplayCheckReason,
    testing::Values(
        GivingUp{"unknown_platform",
                 notFound("nosuchplatform") + kGivesUp,
                 {},
                 "Die grafische Oberfläche kann nicht geladen werden (das Qt-Plattformmodul "
                 "\"nosuchplatform\" ist nicht installiert)."},
        GivingUp{"wayland_not_installed",
                 notFound("wayland") + kGivesUp,
                 {},
                 "Die grafische Oberfläche kann nicht geladen werden (das Qt-Plattformmodul "
                 "\"wayland\" ist nicht installiert, es kommt mit dem Paket qt6-wayland)."},
        GivingUp{"x11_without_display",
                 "could not connect to display \n" + notStarted("xcb") + kGivesUp,
                 {},
                 kNoDisplay + "DISPLAY ist nicht gesetzt" + kNeedsADesktop},
        GivingUp{"x11_server_gone",
                 notStarted("xcb") + kGivesUp,
                 {{"DISPLAY", ":7"}},
                 kNoDisplay + "der X-Server \":7\" antwortet nicht" + kNeedsADesktop},
        GivingUp{"wayland_then_x11",
                 notStarted("wayland") + notStarted("xcb") + kGivesUp,
                 {{"DISPLAY", ""}},
                 kNoDisplay + "kein Wayland-Server erreichbar; DISPLAY ist nicht gesetzt" +
                     kNeedsADesktop},
        // A missing plugin beside one without its server: the server is
        // what the user lacks, and both are named, in Qt's order.
        GivingUp{"missing_plugin_then_x11",
                 notFound("wayland") + notStarted("xcb") + kGivesUp,
                 {},
                 kNoDisplay +
                     "das Qt-Plattformmodul \"wayland\" ist nicht installiert, es kommt mit dem "
                     "Paket qt6-wayland; DISPLAY ist nicht gesetzt" +
                     kNeedsADesktop},
        GivingUp{"other_platform",
                 notStarted("eglfs") + kGivesUp,
                 {},
                 kNoDisplay + "die Plattform \"eglfs\" startet nicht" + kNeedsADesktop},
        // A Qt that names the platforms in its last words as well.
        GivingUp{"named_twice",
                 notStarted("xcb") + notStarted("xcb") + kGivesUp,
                 {},
                 kNoDisplay + "DISPLAY ist nicht gesetzt" + kNeedsADesktop},
        GivingUp{"words_of_another_qt",
                 kGivesUp,
                 {},
                 kNoDisplay + "Qt findet keine Plattform, auf der es starten kann" +
                     kNeedsADesktop}),
    [](const testing::TestParamInfo<GivingUp>& info) { return info.param.title; });

} // namespace
