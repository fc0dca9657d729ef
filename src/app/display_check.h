#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// One environment variable: its value, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Whether a display server answers.
struct DisplayProbes {
    // An X server on the display named as in DISPLAY (":0", "host:1.0").
    std::function<bool(const std::string& display)> xServerAnswers;
    // A Wayland compositor on the socket at this path.
    std::function<bool(const std::string& socketPath)> waylandServerAnswers;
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
// platforms, such as offscreen, minimal or vnc, need no display server; Qt
// itself judges them.
std::string missingDisplayReason(int argc, const char* const* argv,
                                 const EnvironmentLookup& environment, const DisplayProbes& probes);

// The same for this process: its environment, a test connection to the X
// server and to the Wayland socket.
std::string missingDisplayReason(int argc, const char* const* argv);
