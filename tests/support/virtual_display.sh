#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the test scripts that run on a virtual X display of their own.
#
# A script calls run_on_virtual_display first: outside a display it runs the
# script again under xvfb-run and ends with its status; inside, it returns,
# or ends the script with 75 when the display cannot be reached. A session
# that ends with 75 runs again on a new display: when several tests start
# virtual displays at once, two of them can pick the same display number, and
# one of them then has none.
#
# The server runs with -noreset. Without it, an X server starts over each
# time its last client leaves, and refuses the clients that connect while it
# does: a window manager started just after a short-lived client (xdotool,
# the accessibility bus launcher) then fails at once, about one session in
# twenty, with "Failed to open the display".
#
# Display numbers are tried from SUCHBAUM_FIRST_DISPLAY (99 unless set) up.
# X servers in a chroot share the host's abstract socket names, so a chroot
# that runs these tests beside the host's own starts elsewhere.
#
# run_on_virtual_display "XVFB SERVER ARGS" COMMAND...
# COMMAND is what runs the script again, for example: bash "$0" "$@".
run_on_virtual_display() {
    local server_args=$1 attempt status
    shift
    if [ -n "${SUCHBAUM_UNDER_XVFB:-}" ]; then
        if ! xdotool getmouselocation >/dev/null 2>&1; then
            exit 75
        fi
        return 0
    fi
    export SUCHBAUM_UNDER_XVFB=1
    for attempt in 1 2 3; do
        status=0
        xvfb-run --auto-servernum --server-num="${SUCHBAUM_FIRST_DISPLAY:-99}" \
            --server-args="$server_args -noreset" "$@" || status=$?
        if [ "$status" -ne 75 ]; then
            exit "$status"
        fi
        echo "attempt $attempt: the virtual display could not be reached; trying another"
        sleep 1
    done
    exit 1
}
