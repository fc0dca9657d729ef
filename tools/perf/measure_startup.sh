#!/usr/bin/env bash
# Times the start-up of suchbaum to its first shown window against a minimal
# Qt program that shows an empty window, and one that shows a line of text
# (the floor for any window with text: it reads the font configuration):
# whole processes, on a virtual X display, with hyperfine. Each run ends as
# soon as the window is mapped.
# Usage: measure_startup.sh BUILD_FOLDER [RUNS]
set -euo pipefail

bin=$(cd "$1" && pwd)/bin
runs=${2:-40}

if [ -z "${SUCHBAUM_UNDER_XVFB:-}" ]; then
    export SUCHBAUM_UNDER_XVFB=1
    exec xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -noreset" bash "$0" "$@"
fi

unset QT_QPA_PLATFORM WAYLAND_DISPLAY
hyperfine ${HYPERFINE_OPTIONS:-} --warmup 5 --runs "$runs" --shell=none \
    --command-name "empty Qt window" "$bin/wait_for_window $bin/empty_window" \
    --command-name "Qt window with text" "$bin/wait_for_window $bin/text_window" \
    --command-name "suchbaum" "$bin/wait_for_window $bin/suchbaum"
