#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the test scripts that drive real clients (a compositor, a
# virtual display, the accessibility bus, a screen reader): waiting for a
# condition instead of for a fixed time.
#
# The limit of one wait is SUCHBAUM_WAIT_SECONDS (environment; 180 s unless
# set), and it is exported for the programs the script starts. A condition
# that holds ends the wait at once, so the limit costs nothing when things
# go well; it is that long for a sanitizer build on a machine busy with other
# work, where a step of milliseconds can take many seconds.
export SUCHBAUM_WAIT_SECONDS=${SUCHBAUM_WAIT_SECONDS:-180}

# wait_for WHAT COMMAND...: runs COMMAND every 0.1 s until it succeeds, and
# returns 0; returns 1 after SUCHBAUM_WAIT_SECONDS, with a message that
# names WHAT.
wait_for() {
    local what=$1 deadline=$((SECONDS + SUCHBAUM_WAIT_SECONDS))
    shift
    until "$@"; do
        if ((SECONDS > deadline)); then
            echo "timed out after $SUCHBAUM_WAIT_SECONDS s waiting for $what"
            return 1
        fi
        sleep 0.1
    done
}
