// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One environment variable: its value, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Whether a display server answers, and where Qt's platform plugins are.
struct DisplayProbes {
    // An X server on the display named as in DISPLAY (":0", "host:1.0").
    std::function<bool(const std::string& display)> xServerAnswers;
    // A Wayland compositor on the socket at this path.
    std::function<bool(const std::string& socketPath)> waylandServerAnswers;
    // Whether `folder` holds a Qt platform plugin for the platform `name`
    // (lower case). Left empty, plugins are not looked for.
    std::function<bool(const std::string& folder, const std::string& name)> platformPluginIn;
    // The plugin folders Qt looks in besides those the environment names:
    // the installation's plugin folder and the program's own folder.
    std::vector<std::string> builtInPluginFolders;
};

// Why the window cannot be shown on the platform that Qt will pick, or an
// empty text when it can, so that the program can say so plainly instead of
// letting the platform plugin abort.
//
// Picks the platforms as Qt does: the argument "-platform NAME" (or
// "--platform NAME"), else QT_QPA_PLATFORM, else Wayland and X11 as the
// session suggests; a list separated by ';' is tried in order and ":options"
// are ignored. X11 needs an X server on "-display NAME" or DISPLAY; Wayland
// needs a compositor on WAYLAND_DISPLAY (by default "wayland-0") in
// XDG_RUNTIME_DIR, unless WAYLAND_SOCKET hands over a connection. Other
// platforms, such as offscreen, minimal or vnc, need no display server.
// Every platform needs its plugin, looked for as Qt looks for it: in the
// folder "-platformpluginpath PATH" or QT_QPA_PLATFORM_PLUGIN_PATH names,
// then in "platforms" below each folder of QT_PLUGIN_PATH and of the
// built-in folders. A missing plugin is a reason of its own, which names
// the Debian package that brings it.
std::string missingDisplayReason(int argc, const char* const* argv,
                                 const EnvironmentLookup& environment, const DisplayProbes& probes);

// The same for this process: its environment, a test connection to the X
// server and to the Wayland socket, and the plugins' own descriptions.
std::string missingDisplayReason(int argc, const char* const* argv);
