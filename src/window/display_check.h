#pragma once

#include <string>

// Why the window cannot be shown on the display that Qt would pick, or an
// empty text when it can. Looks at the program's arguments ("-platform NAME"
// overrides QT_QPA_PLATFORM, as in QGuiApplication), DISPLAY and
// WAYLAND_DISPLAY and, for X11, opens and closes a test connection, so that
// the program can say so plainly instead of letting the platform plugin abort.
std::string missingDisplayReason(int argc = 0, const char* const* argv = nullptr);
