#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts suchbaum on a virtual X display, inserts the list the window starts
# with, picks node 3, and saves a screenshot of the window "Form1". With a
# SCALE, the desktop is scaled as by a desktop's scale setting
# (QT_SCALE_FACTOR), and the screenshot has the screen's pixels.
# Usage: screenshot.sh PROGRAM OUTPUT.png [SCALE]
# Exits 77 (skipped) when Xvfb is not installed.
set -euo pipefail

program=$1
output=$2
scale=${3:-1}

for tool in xvfb-run xdotool import convert; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done

# shellcheck source=tests/support/virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/virtual_display.sh"
run_on_virtual_display "-screen 0 2048x1536x24" bash "$0" "$program" "$output" "$scale"
# shellcheck source=tests/support/waiting.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/waiting.sh"

# A logical coordinate in the screen's pixels: scaled, halves rounded up, as
# the program maps its picture.
device() {
    awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", int(v * s + 0.5) }'
}

unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS
if [ "$scale" != 1 ]; then
    export QT_SCALE_FACTOR=$scale
fi
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

# shellcheck disable=SC2317,SC2329 # called by wait_for
finds_the_window() {
    window=$(xdotool search --onlyvisible --name '^Form1$' 2>/dev/null | head -n 1) || true
    if [ -z "$window" ] && ! kill -0 "$pid" 2>/dev/null; then
        echo "the program ended before its window showed"
        exit 1
    fi
    [ -n "$window" ]
}

# Each step waits until the window shows what the step before it did; the
# program may be slow on a loaded machine. The outline of node 3 is blue
# when it is picked, black otherwise, as is that of its neighbour 4: the
# left ends of their circles' middle rows.
box_top=$(device 136)
expected_size="$(device 669)x$(device 433)"
size='' left_of_3='' left_of_4=''
# shellcheck disable=SC2317,SC2329 # called by the conditions below
look() {
    import -window "$window" "$output" || return 1
    size=$(identify -format '%wx%h' "$output")
    left_of_3=$(convert "$output" -format "%[hex:p{$(device 250),$((box_top + $(device 50)))}]" info:)
    left_of_4=$(convert "$output" -format "%[hex:p{$(device 324),$((box_top + $(device 20)))}]" info:)
}
# shellcheck disable=SC2317,SC2329 # called by wait_for
is_at_its_size() { look && [ "$size" = "$expected_size" ]; }
# shellcheck disable=SC2317,SC2329
shows_the_tree() { is_at_its_size && [ "${left_of_3:0:6}" = "000000" ] && [ "${left_of_4:0:6}" = "000000" ]; }
# shellcheck disable=SC2317,SC2329
shows_node_3_picked() { is_at_its_size && [ "${left_of_3:0:6}" = "0000FF" ] && [ "${left_of_4:0:6}" = "000000" ]; }
failed() {
    echo "screenshot is $size; pixel left of 3: $left_of_3, left of 4: $left_of_4"
    echo "$1"
    exit 1
}

wait_for "the window Form1" finds_the_window || exit 1
wait_for "the window at its size" is_at_its_size || failed "the window does not come up at its size"

# Client coordinates: "einfügen" is at 144,40 (75x25), the box starts at y 136
# and node 3 is drawn around 260,50 in it.
xdotool mousemove --window "$window" "$(device 181)" "$(device 52)" click 1
wait_for "the tree" shows_the_tree || failed "the window does not show the tree"
xdotool mousemove --window "$window" "$(device 262)" "$(device 183)" click 1
xdotool mousemove --window "$window" "$(device 640)" "$(device 420)"
if wait_for "the tree with node 3 picked" shows_node_3_picked; then
    echo "saved $output"
    exit 0
fi
failed "the window does not show the tree with node 3 picked"
