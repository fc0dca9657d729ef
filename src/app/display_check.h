// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// One environment variable: its value, or nothing when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// Why the window cannot be shown, worked out from what Qt said while it
// chose and started its platform plugin and gave up: `messages`, its
// messages of that time, one a line. Each platform Qt names as not found is
// a missing plugin, with the Debian package that brings it; each one it
// found but could not start lacks its display server (DISPLAY for X11, from
// `environment`). Qt alone decides which platforms it tries, and in which
// order.
std::string missingDisplayReason(std::string_view messages, const EnvironmentLookup& environment);

// Watches the start of the QApplication that is made while it exists: Qt's
// platform messages are held back, and when Qt gives up on every platform,
// the program says why in German on stderr and ends with status 1, instead
// of Qt aborting with its own text. Once the application stands, passed()
// hands the held messages on as Qt would have shown them.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    // The application has its platform.
    void passed();
};
