#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Python test of suchbaum on a desktop of its own: a virtual X display,
# a private session bus with an accessibility bus that says a screen reader is
# on, and a window manager (the screen reader's mouse review asks it which
# window lies under the pointer).
# Usage: accessibility_session.sh SCRIPT PROGRAM OUTPUT_FOLDER
# SCRIPT is run with /usr/bin/python3 (the system Python that has pyatspi and
# Orca's modules) as: SCRIPT PROGRAM OUTPUT_FOLDER.
# Exits 77 (skipped) when a tool the session needs is not installed.
set -euo pipefail

script=$1
program=$2
output=$3

# shellcheck source=tests/support/accessibility_bus.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/accessibility_bus.sh"
for tool in xvfb-run xdotool xprop dbus-run-session dbus-send openbox \
    "$accessibility_bus_launcher" /usr/bin/python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: python3-pyatspi is not installed"
    exit 77
fi

mkdir -p "$output"
# shellcheck source=tests/support/waiting.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/waiting.sh"
# shellcheck source=tests/support/virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/virtual_display.sh"
run_on_virtual_display "-screen 0 1024x768x24 -nolisten tcp" \
    dbus-run-session -- bash "$0" "$script" "$program" "$output"

pids=()
# shellcheck disable=SC2317,SC2329 # called from the trap
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap cleanup EXIT

start_accessibility_bus "$output/a11y-bus.log"
pids+=("$accessibility_bus_pid")

# An empty configuration folder keeps the user's own window manager settings out.
export XDG_CONFIG_HOME=$output/config XDG_DATA_HOME=$output/data XDG_CACHE_HOME=$output/cache
openbox >"$output/openbox.log" 2>&1 &
openbox_pid=$!
pids+=("$openbox_pid")
# openbox ends at once when it cannot reach the display. A display that went
# away after the first check (another session's server on the same number,
# ending) is a display clash: the session runs again on a new display. Any
# other early end is a failure, shown at once instead of after the wait.
window_manager_runs() {
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
        return 0
    fi
    if ! kill -0 "$openbox_pid" 2>/dev/null; then
        if ! xdotool getmouselocation >/dev/null 2>&1; then
            echo "display $DISPLAY went away before the window manager started"
            exit 75
        fi
        echo "the window manager ended:"
        cat "$output/openbox.log"
        exit 1
    fi
    return 1
}
wait_for "the window manager" window_manager_runs

unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
/usr/bin/python3 "$script" "$program" "$output"
