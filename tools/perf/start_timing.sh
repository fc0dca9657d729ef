# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Shared by measure_startup.sh and compare_startup.sh, which source it.
# shellcheck shell=bash

# run_under_xvfb SCRIPT ARGUMENT...: runs the script again on a virtual X
# display of its own, unless it already runs on one.
run_under_xvfb() {
    if [ -z "${SUCHBAUM_UNDER_XVFB:-}" ]; then
        export SUCHBAUM_UNDER_XVFB=1
        exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -noreset" \
            bash "$@"
    fi
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY
}

# time_start WAIT_FOR_WINDOW PROGRAM MOMENT: prints the milliseconds from the
# start of PROGRAM to MOMENT, "mapped" (its first window) or "painted" (its
# first picture in that window), as wait_for_window takes them.
time_start() {
    local option=
    [ "$3" = painted ] && option=--painted
    "$1" $option "$2" 2>/dev/null || {
        echo "$(basename "$0"): $2 showed no window" >&2
        exit 1
    }
}

# median: the median of the numbers on standard input, separated by blanks.
median() {
    tr ' ' '\n' | grep . | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
