#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Compares the start-up of two builds of a program (or any two programs) on a
# virtual X display: to the first window mapped and to the first picture in
# it, as measure_startup.sh times them. The two start in pairs, in turns A B,
# B A, so that neither always goes first, and the summary gives each one's
# median and the median of the differences within the pairs, which the
# machine's drift affects least.
# Usage: compare_startup.sh BUILD_FOLDER PROGRAM_A PROGRAM_B [PAIRS]
# (BUILD_FOLDER provides wait_for_window.)
set -euo pipefail

wait_for_window=$(cd "$1" && pwd)/bin/wait_for_window
a=$(realpath "$2")
b=$(realpath "$3")
pairs=${4:-100}

# shellcheck source=tools/perf/start_timing.sh
source "$(dirname "$0")/start_timing.sh"
run_under_xvfb "$0" "$@"

for _ in 1 2 3; do
    time_start "$wait_for_window" "$a" mapped >/dev/null
    time_start "$wait_for_window" "$b" mapped >/dev/null
done

declare -A times
for ((pair = 0; pair < pairs; pair++)); do
    for moment in mapped painted; do
        if ((pair % 2)); then
            tb=$(time_start "$wait_for_window" "$b" "$moment")
            ta=$(time_start "$wait_for_window" "$a" "$moment")
        else
            ta=$(time_start "$wait_for_window" "$a" "$moment")
            tb=$(time_start "$wait_for_window" "$b" "$moment")
        fi
        times[a.$moment]+="$ta "
        times[b.$moment]+="$tb "
        times[difference.$moment]+="$(awk -v a="$ta" -v b="$tb" 'BEGIN { print b - a }') "
    done
done

echo "$pairs pairs, medians from the start of the program:"
for moment in mapped painted; do
    printf '  %-8s A %6.2f ms  B %6.2f ms  B - A within the pairs %+.2f ms\n' "$moment" \
        "$(median <<<"${times[a.$moment]}")" "$(median <<<"${times[b.$moment]}")" \
        "$(median <<<"${times[difference.$moment]}")"
done
