// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/display_check.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QString>

#include <xcb/xcb.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// What the command line says about the display, read as Qt reads it.
struct DisplayArguments {
    std::optional<std::string> platform;   // "-platform NAME"
    std::optional<std::string> display;    // "-display NAME", read by the X11 platform
    std::optional<std::string> pluginPath; // "-platformpluginpath PATH"
};

// Qt takes "--name" for "-name"; the last one given counts. `platforms` is
// the choice without arguments.
DisplayArguments readArguments(int argc, const char* const* argv, const std::string& platforms)
{
    DisplayArguments result;
    std::vector<std::string_view> leftForPlugin;
    // QGuiApplication reads its own options first, each with its value.
    for (int i = 1; i < argc; ++i) {
        if (!argv[i])
            continue;
        std::string_view argument = argv[i];
        if (!argument.starts_with('-')) {
            leftForPlugin.push_back(argument);
            continue;
        }
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        // With X11 first, Qt also takes the X11 names of its window options.
        const bool xcbFirst = result.platform.value_or(platforms).starts_with("xcb");
        if (argument == "-platform") {
            if (++i < argc && argv[i])
                result.platform = argv[i];
        } else if (argument == "-platformpluginpath") {
            if (++i < argc && argv[i])
                result.pluginPath = argv[i];
        } else if (argument == "-platformtheme" || argument == "-qwindowgeometry" ||
                   argument == "-qwindowtitle" || argument == "-qwindowicon" ||
                   (xcbFirst &&
                    (argument == "-geometry" || argument == "-title" || argument == "-icon"))) {
            ++i;
        } else {
            leftForPlugin.push_back(argv[i]);
        }
    }
    // The X11 platform then reads "-display NAME" from what is left.
    for (std::size_t i = 0; i < leftForPlugin.size(); ++i) {
        std::string_view argument = leftForPlugin[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == "-display" && i + 1 < leftForPlugin.size())
            result.display = std::string(leftForPlugin[++i]);
    }
    return result;
}

// The platforms that Qt tries without an explicit choice: Wayland first when
// the session is a Wayland one, X11 in any case.
std::string defaultPlatforms(const EnvironmentLookup& environment)
{
    const bool wayland = environment("WAYLAND_DISPLAY").has_value() ||
                         environment("XDG_SESSION_TYPE") == std::string("wayland");
    return wayland ? "wayland;xcb" : "xcb";
}

// The platform names in the order Qt tries them, lower case, without options.
std::vector<std::string> platformNames(std::string_view list)
{
    std::vector<std::string> names;
    while (!list.empty()) {
        std::string_view entry = list.substr(0, list.find(';'));
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
        // Empty parts between ':' are skipped, as Qt does.
        while (entry.starts_with(':'))
            entry.remove_prefix(1);
        std::string name(entry.substr(0, entry.find(':')));
        if (name.empty())
            continue;
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        names.push_back(std::move(name));
    }
    return names;
}

// Empty when an X server answers.
std::string x11Problem(const DisplayArguments& arguments, const EnvironmentLookup& environment,
                       const DisplayProbes& probes)
{
    const std::string display =
        arguments.display ? *arguments.display : environment("DISPLAY").value_or("");
    if (display.empty())
        return "DISPLAY ist nicht gesetzt";
    if (!probes.xServerAnswers(display))
        return "der X-Server \"" + display + "\" antwortet nicht";
    return {};
}

// Empty when a Wayland compositor answers, found as the Wayland client
// library finds it.
std::string waylandProblem(const EnvironmentLookup& environment, const DisplayProbes& probes)
{
    if (environment("WAYLAND_SOCKET"))
        return {};
    const std::string name = environment("WAYLAND_DISPLAY").value_or("wayland-0");
    std::string path = name;
    if (!name.starts_with('/')) {
        const std::string folder = environment("XDG_RUNTIME_DIR").value_or("");
        if (folder.empty())
            return "XDG_RUNTIME_DIR ist nicht gesetzt";
        path = folder + "/" + name;
    }
    if (!probes.waylandServerAnswers(path))
        return "kein Wayland-Server unter \"" + path + "\"";
    return {};
}

// The folders Qt looks in for a platform plugin, in its order.
std::vector<std::string> platformPluginFolders(const DisplayArguments& arguments,
                                               const EnvironmentLookup& environment,
                                               const DisplayProbes& probes)
{
    std::vector<std::string> folders;
    std::vector<std::string> libraryFolders;
    const std::string direct =
        arguments.pluginPath.value_or(environment("QT_QPA_PLATFORM_PLUGIN_PATH").value_or(""));
    if (!direct.empty()) {
        folders.push_back(direct);
        libraryFolders.push_back(direct);
    }
    std::string_view list;
    const std::string pluginPath = environment("QT_PLUGIN_PATH").value_or("");
    list = pluginPath;
    while (!list.empty()) {
        const std::string_view entry = list.substr(0, list.find(':'));
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
        if (!entry.empty())
            libraryFolders.emplace_back(entry);
    }
    libraryFolders.insert(libraryFolders.end(), probes.builtInPluginFolders.begin(),
                          probes.builtInPluginFolders.end());
    for (const std::string& folder : libraryFolders)
        folders.push_back(folder + "/platforms");
    return folders;
}

// The Debian package that brings the plugin of a platform.
std::string packageOfPlatform(const std::string& name)
{
    if (name.starts_with("wayland"))
        return "qt6-wayland";
    if (name == "vnc")
        return "qt6-qpa-plugins";
    if (name == "eglfs" || name == "minimalegl")
        return "libqt6opengl6";
    if (name == "xcb" || name == "offscreen" || name == "minimal" || name == "linuxfb")
        return "libqt6gui6";
    return {};
}

// Empty when Qt finds a plugin for the platform.
std::string pluginProblem(const std::string& name, const std::vector<std::string>& folders,
                          const DisplayProbes& probes)
{
    if (!probes.platformPluginIn)
        return {};
    for (const std::string& folder : folders) {
        if (probes.platformPluginIn(folder, name))
            return {};
    }
    std::string problem = "das Qt-Plattformmodul \"" + name + "\" ist nicht installiert";
    if (const std::string package = packageOfPlatform(name); !package.empty())
        problem += ", es kommt mit dem Paket " + package;
    return problem;
}

// Whether the plugin file names `name` among its keys, read from the file's
// description without loading it.
bool pluginHasKey(const QString& file, const QString& name)
{
    const QPluginLoader plugin(file);
    const QJsonArray keys = plugin.metaData()
                                .value(QStringLiteral("MetaData"))
                                .toObject()
                                .value(QStringLiteral("Keys"))
                                .toArray();
    return std::any_of(keys.begin(), keys.end(), [&name](const auto& key) {
        return key.toString().compare(name, Qt::CaseInsensitive) == 0;
    });
}

// Whether one of the plugin files in `folder` is the platform `name`.
bool platformPluginIn(const std::string& folder, const std::string& name)
{
    const QDir directory(QString::fromStdString(folder));
    const QString key = QString::fromStdString(name);
    // Qt's plugins are named after their platform ("xcb": libqxcb.so,
    // "wayland": libqwayland-generic.so); where such a file is there, that is
    // enough, and the start-up reads no plugin. Others are found by their
    // descriptions.
    const QString likely = QStringLiteral("libq") + key;
    for (const QString& file :
         {likely + QStringLiteral(".so"), likely + QStringLiteral("-generic.so")}) {
        if (QFileInfo::exists(directory.filePath(file)))
            return true;
    }
    const QStringList files = directory.entryList({QStringLiteral("*.so")}, QDir::Files);
    return std::any_of(files.begin(), files.end(), [&](const QString& file) {
        return pluginHasKey(directory.filePath(file), key);
    });
}

// Qt's own plugin folders: the installation's, and the program's folder.
std::vector<std::string> builtInPluginFolders()
{
    std::vector<std::string> folders{QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString()};
    char program[4096];
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
    if (length > 0) {
        std::string path(program, static_cast<std::size_t>(length));
        folders.push_back(path.substr(0, path.rfind('/')));
    }
    return folders;
}

bool xServerAnswers(const std::string& display)
{
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool unixSocketAnswers(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool answers =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return answers;
}

} // namespace

std::string missingDisplayReason(int argc, const char* const* argv,
                                 const EnvironmentLookup& environment, const DisplayProbes& probes)
{
    std::string platforms = environment("QT_QPA_PLATFORM").value_or("");
    const bool fromEnvironment = !platforms.empty();
    if (!fromEnvironment)
        platforms = defaultPlatforms(environment);
    const DisplayArguments arguments = readArguments(argc, argv, platforms);
    const std::string list = arguments.platform.value_or(platforms);

    std::string problems;
    bool onlyPlugins = true;
    const std::vector<std::string> names = platformNames(list);
    const std::vector<std::string> folders = platformPluginFolders(arguments, environment, probes);
    for (const std::string& name : names) {
        std::string problem = pluginProblem(name, folders, probes);
        const bool pluginMissing = !problem.empty();
        if (!pluginMissing && name == "xcb")
            problem = x11Problem(arguments, environment, probes);
        else if (!pluginMissing && name.starts_with("wayland"))
            problem = waylandProblem(environment, probes);
        if (problem.empty())
            return {};
        onlyPlugins = onlyPlugins && pluginMissing;
        if (!problems.empty())
            problems += "; ";
        problems += problem;
    }
    if (names.empty()) {
        problems = arguments.platform ? "-platform nennt keine Plattform"
                                      : "QT_QPA_PLATFORM nennt keine Plattform";
        onlyPlugins = false;
    }
    if (onlyPlugins)
        return "Die grafische Oberfläche kann nicht geladen werden (" + problems + ").";
    return "Keine grafische Anzeige erreichbar (" + problems +
           "). Das Programm braucht einen Desktop; ohne Bildschirm startet es zum Beispiel mit "
           "xvfb-run.";
}

std::string missingDisplayReason(int argc, const char* const* argv)
{
    const EnvironmentLookup environment = [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (!value)
            return std::nullopt;
        return value;
    };
    return missingDisplayReason(
        argc, argv, environment,
        {xServerAnswers, unixSocketAnswers, platformPluginIn, builtInPluginFolders()});
}
