#pragma once

#include <string>

// Why the window cannot be shown on the display that Qt would pick, or an
// empty text when it can. Looks at QT_QPA_PLATFORM, DISPLAY and
// WAYLAND_DISPLAY and, for X11, opens and closes a test connection, so that
// the program can say so plainly instead of letting the platform plugin abort.
std::string missingDisplayReason();
