#!/usr/bin/env bash
# Times the start-up of suchbaum to its first shown window against a minimal
# Qt program that shows an empty window, and one that shows a line of text
# (the floor for any window with text: it reads the font configuration):
# whole processes, on a virtual X display. Each run ends as soon as the
# window is mapped.
#
# The load of a shared machine drifts within seconds, so the three programs
# take turns run by run, and the summary compares medians.
# Usage: measure_startup.sh BUILD_FOLDER [RUNS]
set -euo pipefail

bin=$(cd "$1" && pwd)/bin
runs=${2:-60}

if [ -z "${SUCHBAUM_UNDER_XVFB:-}" ]; then
    export SUCHBAUM_UNDER_XVFB=1
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -noreset" bash "$0" "$@"
fi

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
programs=(empty_window text_window suchbaum)
names=("empty Qt window" "Qt window with text" "suchbaum")

# Prints the milliseconds that one start of PROGRAM takes to its first window.
time_start() {
    local start=$EPOCHREALTIME
    "$bin/wait_for_window" "$bin/$1" 2>/dev/null || {
        echo "measure_startup: $1 showed no window" >&2
        exit 1
    }
    local end=$EPOCHREALTIME
    echo "$(((${end/./} - ${start/./}) / 10))" # hundredths of a millisecond
}

for program in "${programs[@]}"; do
    for _ in 1 2 3; do time_start "$program" >/dev/null; done
done

declare -A times
for ((run = 0; run < runs; run++)); do
    for program in "${programs[@]}"; do
        times[$program]+="$(time_start "$program") "
    done
done

median() { tr ' ' '\n' | grep . | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) / 100 }'; }

echo "$runs runs each, taking turns; medians:"
declare -A medians
for i in "${!programs[@]}"; do
    medians[${programs[$i]}]=$(median <<<"${times[${programs[$i]}]}")
    printf '  %-20s %6.1f ms\n' "${names[$i]}" "${medians[${programs[$i]}]}"
done
awk -v s="${medians[suchbaum]}" -v e="${medians[empty_window]}" -v t="${medians[text_window]}" \
    'BEGIN { printf "suchbaum / empty Qt window:     %.2f\nsuchbaum / Qt window with text: %.2f\n", s / e, s / t }'
