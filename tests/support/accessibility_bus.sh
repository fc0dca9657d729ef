#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that run suchbaum with an accessibility bus, inside a
# session bus of their own (dbus-run-session).
#
# start_accessibility_bus LOG_FILE starts the accessibility bus, logging into
# LOG_FILE, and turns on the two switches a desktop sets when a screen reader
# runs: Qt joins the bus only when they are on. It sets
# accessibility_bus_pid to the bus launcher's process, for the caller to end.
# It waits for the bus for up to 60 seconds, which a machine busy with other
# builds and tests may need, and fails with a message when the bus does not
# answer by then.
# The program that starts the accessibility bus (at-spi2-core).
accessibility_bus_launcher=/usr/libexec/at-spi-bus-launcher

start_accessibility_bus() {
    local log=$1 attempt property
    "$accessibility_bus_launcher" --launch-immediately >"$log" 2>&1 &
    # shellcheck disable=SC2034 # read by the scripts that source this file
    accessibility_bus_pid=$!
    for attempt in $(seq 600); do
        if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress >/dev/null 2>&1; then
            break
        fi
        if [ "$attempt" -eq 600 ]; then
            echo "the accessibility bus did not answer within 60 seconds; see $log" >&2
            return 1
        fi
        sleep 0.1
    done
    for property in IsEnabled ScreenReaderEnabled; do
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
            string:$property variant:boolean:true >/dev/null
    done
}
