#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts that run suchbaum with an accessibility bus, inside a
# session bus of their own (dbus-run-session).
#
# start_accessibility_bus LOG_FILE starts the accessibility bus, logging into
# LOG_FILE, and turns on the switches a desktop sets when a screen reader runs
# (IsEnabled, and ScreenReaderEnabled where the bus has it): Qt joins the bus
# only when one is on. It sets accessibility_bus_pid to the bus launcher's
# process, for the caller to end. It waits for the bus as long as waiting.sh
# allows, and fails with a message, ending the launcher, when the bus does
# not answer by then or refuses the switch.
# shellcheck source=tests/support/waiting.sh
source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

# The program that starts the accessibility bus (at-spi2-core).
accessibility_bus_launcher=/usr/libexec/at-spi-bus-launcher

accessibility_bus_answers() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1
}

# accessibility_switch NAME: turns on that switch of the bus, waiting for the
# answer as long as any wait (dbus-send's own limit is 25 s).
accessibility_switch() {
    dbus-send --session --print-reply --reply-timeout=$((SUCHBAUM_WAIT_SECONDS * 1000)) \
        --dest=org.a11y.Bus /org/a11y/bus \
        org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
        string:"$1" variant:boolean:true >/dev/null
}

start_accessibility_bus() {
    local log=$1
    "$accessibility_bus_launcher" --launch-immediately >"$log" 2>&1 &
    # shellcheck disable=SC2034 # read by the scripts that source this file
    accessibility_bus_pid=$!
    if ! wait_for "the accessibility bus (see $log)" accessibility_bus_answers >&2 ||
        ! accessibility_switch IsEnabled; then
        # Ended here: a caller that stops at the failure has not taken the
        # process yet, and would wait for it at its end.
        kill "$accessibility_bus_pid" 2>/dev/null || true
        return 1
    fi
    # at-spi2-core 2.62 (Debian testing) no longer has this one.
    accessibility_switch ScreenReaderEnabled 2>/dev/null || true
}
