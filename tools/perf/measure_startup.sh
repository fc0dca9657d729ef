#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Times the start-up of suchbaum against a minimal Qt program that shows an
# empty window, and one that shows a line of text (the floor for any window
# with text: it reads the font configuration), on a virtual X display. Two
# moments are timed, from the start of the program: its first window mapped,
# and its first picture drawn into that window (what a person first sees).
# wait_for_window takes the times itself, so its own connection to the display
# and the end of the killed program are not part of them.
#
# The load of a shared machine drifts within seconds, so the programs take
# turns run by run, and the summary compares medians.
# Usage: measure_startup.sh BUILD_FOLDER [RUNS]
set -euo pipefail

bin=$(cd "$1" && pwd)/bin
runs=${2:-60}

# shellcheck source=tools/perf/start_timing.sh
source "$(dirname "$0")/start_timing.sh"
run_under_xvfb "$0" "$@"

programs=(empty_window text_window suchbaum)
names=("empty Qt window" "Qt window with text" "suchbaum")
moments=(mapped painted)

for program in "${programs[@]}"; do
    for _ in 1 2 3; do time_start "$bin/wait_for_window" "$bin/$program" mapped >/dev/null; done
done

# The order turns as well, so that no program always starts right after the
# same one.
declare -A times
for ((run = 0; run < runs; run++)); do
    for moment in "${moments[@]}"; do
        for ((i = 0; i < ${#programs[@]}; i++)); do
            program=${programs[(run + i) % ${#programs[@]}]}
            times[$program.$moment]+="$(time_start "$bin/wait_for_window" "$bin/$program" "$moment") "
        done
    done
done

echo "$runs runs each, taking turns; medians from the start of the program:"
printf '  %-20s %10s %10s\n' "" "mapped" "painted"
declare -A medians
for i in "${!programs[@]}"; do
    for moment in "${moments[@]}"; do
        medians[${programs[$i]}.$moment]=$(median <<<"${times[${programs[$i]}.$moment]}")
    done
    printf '  %-20s %7.1f ms %7.1f ms\n' "${names[$i]}" "${medians[${programs[$i]}.mapped]}" \
        "${medians[${programs[$i]}.painted]}"
done
for moment in "${moments[@]}"; do
    awk -v s="${medians[suchbaum.$moment]}" -v e="${medians[empty_window.$moment]}" \
        -v t="${medians[text_window.$moment]}" -v m="$moment" \
        'BEGIN { printf "%-8s suchbaum / empty Qt window: %.2f, suchbaum / Qt window with text: %.2f\n", m, s / e, s / t }'
done
