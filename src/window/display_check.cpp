#include "display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platform setting that QGuiApplication will use: the value after the
// last "-platform" (or "--platform") argument, else QT_QPA_PLATFORM.
std::string platformSetting(int argc, const char* const* argv)
{
    std::string setting = environment("QT_QPA_PLATFORM");
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument == nullptr || argument[0] != '-')
            continue;
        if (argument[1] == '-')
            ++argument;
        if (std::strcmp(argument, "-platform") == 0 && i + 1 < argc && argv[i + 1] != nullptr)
            setting = argv[++i];
    }
    return setting;
}

// The platform names that Qt tries in turn, without their options.
std::vector<std::string> platformCandidates(const std::string& setting)
{
    if (setting.empty())
        return {"xcb"};
    std::vector<std::string> names;
    std::string_view rest = setting;
    while (!rest.empty()) {
        std::string_view entry = rest.substr(0, rest.find(';'));
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
        std::string_view name = entry.substr(0, entry.find(':'));
        if (!name.empty())
            names.emplace_back(name);
    }
    return names;
}

// Empty when an X server answers on DISPLAY.
std::string x11Problem()
{
    std::string display = environment("DISPLAY");
    if (display.empty())
        return "DISPLAY ist nicht gesetzt";
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return "der X-Server \"" + display + "\" antwortet nicht";
    return {};
}

} // namespace

std::string missingDisplayReason(int argc, const char* const* argv)
{
    std::string problems;
    for (const std::string& name : platformCandidates(platformSetting(argc, argv))) {
        std::string problem;
        if (name == "xcb")
            problem = x11Problem();
        else if (name.starts_with("wayland") && environment("WAYLAND_DISPLAY").empty())
            problem = "WAYLAND_DISPLAY ist nicht gesetzt";
        if (problem.empty())
            return {};
        if (!problems.empty())
            problems += "; ";
        problems += problem;
    }
    if (problems.empty())
        problems = "QT_QPA_PLATFORM nennt keine Plattform";
    return "Keine grafische Anzeige erreichbar (" + problems +
           "). Das Programm braucht einen Desktop; ohne Bildschirm startet es zum Beispiel mit "
           "xvfb-run.";
}
