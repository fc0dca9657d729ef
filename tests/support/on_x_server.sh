#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a GoogleTest program on a virtual X display with Qt's xcb platform,
# for the tests that need what the offscreen platform lacks: the X server's
# primary selection, which the middle button pastes. A test that skips
# itself there fails the run, since no other run has what it needs.
# Usage: on_x_server.sh PROGRAM [ARGUMENTS...]
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

for tool in xvfb-run xdotool dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

# shellcheck source=tests/support/virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"
run_on_virtual_display "-screen 0 1024x768x24" bash "$0" "$@"

# A session bus of its own, as a desktop session has. Without one, libdbus
# looks for a bus of its own finding, and on Debian 12 the read buffer of Qt's
# connection to it is left at the end of the program, which LeakSanitizer
# counts.
if [ -z "${SUCHBAUM_SESSION_BUS:-}" ]; then
    export SUCHBAUM_SESSION_BUS=1
    exec dbus-run-session -- bash "$0" "$@"
fi

unset WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export QT_QPA_PLATFORM=xcb
# Qt 6.8's Unix services ask the session bus for a desktop portal at start;
# the call's watcher frees itself only once the answer is handled, which a
# short test program does not wait for, and LeakSanitizer counts it. There is
# no portal here.
export QT_NO_XDG_DESKTOP_PORTAL=1
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$@" 2>&1 | tee "$log" || status=$?
if [ "$status" -ne 0 ]; then
    exit "$status"
fi
if grep -q '^\[  SKIPPED \]' "$log"; then
    echo "a test skipped itself on the X server"
    exit 1
fi
