#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the window on a real Wayland compositor, weston's headless back end,
# through Qt's Wayland platform: at output scale 1 and 2, the session test
# (the worked tree inserted and a node picked, in window_tests; at output
# scale 1 also with QT_SCALE_FACTOR=1.25), and then the program itself, which
# must start natively, show its window and keep running, and say nothing.
# Usage: wayland_session.sh WINDOW_TESTS PROGRAM
# Exits 77 (skipped) when weston is not installed.
set -euo pipefail

tests=$1
program=$2

if ! command -v weston >/dev/null; then
    echo "skipped: weston is not installed"
    exit 77
fi

# shellcheck source=tests/support/waiting.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/waiting.sh"

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
program_pid=
cleanup() {
    if [ -n "$program_pid" ]; then kill "$program_pid" 2>/dev/null || true; fi
    if [ -n "$weston_pid" ]; then kill "$weston_pid" 2>/dev/null || true; fi
    wait 2>/dev/null || true
    rm -rf "$runtime"
}
trap cleanup EXIT

# A line of WAYLAND_DEBUG's protocol log: "[  1234.567]  -> wl_surface@3.commit()";
# a newer libwayland (1.23 on Debian 13) names the queue and writes an object as
# "wl_surface#3": "[1234567.890] {Default Queue}  -> wl_surface#3.commit()".
protocol_line='^\[ *[0-9]*\.[0-9]*\] '
object='[@#][0-9]*'
# The program's window is up once it has a title and has handed the
# compositor a picture; or the program has ended, which is checked next.
# shellcheck disable=SC2317,SC2329 # called by wait_for
shows_window() {
    ! kill -0 "$program_pid" 2>/dev/null ||
        { grep -q "xdg_toplevel$object\\.set_title(" "$runtime/program.log" &&
            grep -q "wl_surface$object\\.attach(wl_buffer[@#]" "$runtime/program.log"; }
}

# weston 10 (Debian 12) names its back ends by their module files
# (headless-backend.so), newer ones (14 on Debian 13) by name (headless) and
# take the module file only for the old command lines' sake. Its help lists
# the names this weston knows.
backend=headless
if weston --help 2>&1 | grep -q 'headless-backend\.so'; then
    backend=headless-backend.so
fi

export XDG_RUNTIME_DIR=$runtime
unset DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export QT_QPA_PLATFORM=wayland
# Qt 6.8's Unix services ask the session bus for a desktop portal at start;
# the call's watcher frees itself only once the answer is handled, which a
# short test program does not wait for, and LeakSanitizer counts it. The
# headless session has no portal to ask.
export QT_NO_XDG_DESKTOP_PORTAL=1

for scale in 1 2; do
    socket=suchbaum-test-$scale
    weston --backend="$backend" --socket="$socket" --scale="$scale" \
        --width=1600 --height=1200 --idle-time=0 >"$runtime/weston-$scale.log" 2>&1 &
    weston_pid=$!
    if ! wait_for "weston's socket" test -S "$runtime/$socket"; then
        echo "weston did not start:"
        cat "$runtime/weston-$scale.log"
        exit 1
    fi
    export WAYLAND_DISPLAY=$socket

    echo "--- output scale $scale: the session test"
    SUCHBAUM_EXPECT_PLATFORM=wayland SUCHBAUM_EXPECT_RATIO=$scale \
        "$tests" --gtest_filter='NativeSession.*' --gtest_brief=1
    if [ "$scale" = 1 ]; then
        # A fractional scale on top, as Qt's own scaling gives it.
        echo "--- output scale 1 with QT_SCALE_FACTOR=1.25: the session test and the captions"
        SUCHBAUM_EXPECT_PLATFORM=wayland SUCHBAUM_EXPECT_RATIO=1.25 QT_SCALE_FACTOR=1.25 \
            "$tests" --gtest_filter='NativeSession.*:Captions.*' --gtest_brief=1
    fi

    echo "--- output scale $scale: the program"
    # The client's side of the protocol (WAYLAND_DEBUG) goes to the log with
    # what the program says; it tells when the window has its first picture.
    WAYLAND_DEBUG=client "$program" 2>"$runtime/program.log" &
    program_pid=$!
    if ! wait_for "the program's window" shows_window; then
        cat "$runtime/program.log"
        exit 1
    fi
    if ! kill -0 "$program_pid" 2>/dev/null; then
        wait "$program_pid" || echo "the program ended with $?"
        cat "$runtime/program.log"
        exit 1
    fi
    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    if grep -v "$protocol_line" "$runtime/program.log" >"$runtime/program-said.log"; then
        echo "the program said:"
        cat "$runtime/program-said.log"
        exit 1
    fi

    kill "$weston_pid"
    wait "$weston_pid" 2>/dev/null || true
    weston_pid=
done
echo "the window ran natively on Wayland at scale 1 and 2"
