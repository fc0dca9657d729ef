// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

// How long a test waits for the window system (a window shown or made
// active on an X server, a timer's next tick): SUCHBAUM_WAIT_SECONDS, as for
// the scripts that drive real clients (tests/support/waiting.sh), 180 s
// unless set. A wait on a condition ends as soon as it holds, so the limit
// costs nothing when things go well; Qt Test's own 5 s is too short on a
// machine busy with other work.
inline int waitMilliseconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("SUCHBAUM_WAIT_SECONDS", &ok);
    return (ok && seconds > 0 && seconds <= 3600 ? seconds : 180) * 1000;
}
