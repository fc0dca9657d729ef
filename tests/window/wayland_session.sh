#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the window on a real Wayland compositor, weston's headless back end,
# through Qt's Wayland platform: at output scale 1 and 2, the session test
# (the worked tree inserted and a node picked, in window_tests; at output
# scale 1 also with QT_SCALE_FACTOR=1.25), and then the program itself, which
# must start natively, show its window and keep running, and say nothing.
# Every step runs, whatever an earlier one gave, and every failure is named
# at the end. Each step ends within SUCHBAUM_WAIT_SECONDS, and the whole
# session within SUCHBAUM_SESSION_SECONDS (840 s unless set; below CTest's
# limit for it): a step that hangs is ended and named, and once the session's
# time is up the steps left are named as not run.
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

session_deadline=$((SECONDS + ${SUCHBAUM_SESSION_SECONDS:-840}))
# The seconds a step may take: SUCHBAUM_WAIT_SECONDS, or what is left of the
# session's time if that is less; none once it is up.
step_seconds() {
    local left=$((session_deadline - SECONDS))
    if ((left > SUCHBAUM_WAIT_SECONDS)); then left=$SUCHBAUM_WAIT_SECONDS; fi
    if ((left < 0)); then left=0; fi
    echo "$left"
}

failures=()
failed() {
    failures+=("$1")
    echo "FAILED: $1"
}

# bounded WHAT COMMAND...: runs COMMAND, ending it (TERM, then KILL 10 s
# later) when it outlasts its step; a failure or an ending names WHAT.
bounded() {
    local what=$1 limit status=0
    shift
    limit=$(step_seconds)
    if ((limit == 0)); then
        failed "$what: not run, the session's time was up"
        return 1
    fi
    timeout --kill-after=10 "$limit" "$@" || status=$?
    case $status in
    0) return 0 ;;
    124 | 137) failed "$what: still running after $limit s, ended" ;;
    *) failed "$what: ended with status $status" ;;
    esac
    return 1
}

# A line of WAYLAND_DEBUG's protocol log: "[  1234.567]  -> wl_surface@3.commit()";
# a newer libwayland (1.23 on Debian 13) names the queue and writes an object as
# "wl_surface#3": "[1234567.890] {Default Queue}  -> wl_surface#3.commit()";
# libwayland 1.26 stamps the line with the time of day: "[02:21:58.562364] ".
protocol_line='^\[ *[0-9][0-9:]*\.[0-9]*\] '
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
backend=(--backend=headless)
if weston --help 2>&1 | grep -q 'headless-backend\.so'; then
    backend=(--backend=headless-backend.so)
fi
# weston 16's headless back end has no seat unless asked for one, and
# without a seat's keyboard focus no window ever becomes active; older ones
# do not know the option.
if weston --help 2>&1 | grep -q -- '--fake-seat'; then
    backend+=(--fake-seat)
fi

export XDG_RUNTIME_DIR=$runtime
unset DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export QT_QPA_PLATFORM=wayland
# Qt 6.8's Unix services ask the session bus for a desktop portal at start;
# the call's watcher frees itself only once the answer is handled, which a
# short test program does not wait for, and LeakSanitizer counts it. The
# headless session has no portal to ask.
export QT_NO_XDG_DESKTOP_PORTAL=1

# The program at the compositor's current scale: it must show its window,
# keep running and say nothing but protocol lines.
run_program() {
    local scale=$1 limit
    limit=$(step_seconds)
    if ((limit == 0)); then
        failed "the program at output scale $scale: not run, the session's time was up"
        return
    fi
    # The client's side of the protocol (WAYLAND_DEBUG) goes to the log with
    # what the program says; it tells when the window has its first picture.
    # The program has the step's time to show its window, and ten seconds
    # more to end once told to.
    WAYLAND_DEBUG=client timeout --kill-after=10 "$((limit + 10))" "$program" \
        2>"$runtime/program.log" &
    program_pid=$!
    if ! SUCHBAUM_WAIT_SECONDS=$limit wait_for "the program's window" shows_window; then
        failed "the program at output scale $scale showed no window"
        kill "$program_pid" 2>/dev/null || true
        wait "$program_pid" 2>/dev/null || true
        program_pid=
        cat "$runtime/program.log"
        return
    elif ! kill -0 "$program_pid" 2>/dev/null; then
        local status=0
        wait "$program_pid" || status=$?
        program_pid=
        failed "the program at output scale $scale ended with status $status"
        cat "$runtime/program.log"
        return
    fi
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=
    if grep -v "$protocol_line" "$runtime/program.log" >"$runtime/program-said.log"; then
        failed "the program at output scale $scale said more than protocol lines"
        echo "the program said:"
        cat "$runtime/program-said.log"
    fi
}

for scale in 1 2; do
    echo "--- output scale $scale: weston"
    socket=suchbaum-test-$scale
    # weston lives as long as the session may; it is ended after its scale.
    timeout --kill-after=10 "$((session_deadline - SECONDS + 10))" \
        weston "${backend[@]}" --socket="$socket" --scale="$scale" \
        --width=1600 --height=1200 --idle-time=0 >"$runtime/weston-$scale.log" 2>&1 &
    weston_pid=$!
    if ! SUCHBAUM_WAIT_SECONDS=$(step_seconds) wait_for "weston's socket" test -S "$runtime/$socket"; then
        failed "weston did not start at output scale $scale"
        cat "$runtime/weston-$scale.log"
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
        weston_pid=
        continue
    fi
    export WAYLAND_DISPLAY=$socket

    echo "--- output scale $scale: the session test"
    SUCHBAUM_EXPECT_PLATFORM=wayland SUCHBAUM_EXPECT_RATIO=$scale \
        bounded "the session test at output scale $scale" \
        "$tests" --gtest_filter='NativeSession.*' --gtest_brief=1 || true
    if [ "$scale" = 1 ]; then
        # A fractional scale on top, as Qt's own scaling gives it.
        echo "--- output scale 1 with QT_SCALE_FACTOR=1.25: the session test and the captions"
        SUCHBAUM_EXPECT_PLATFORM=wayland SUCHBAUM_EXPECT_RATIO=1.25 QT_SCALE_FACTOR=1.25 \
            bounded "the session test and the captions at 125 %" \
            "$tests" --gtest_filter='NativeSession.*:Captions.*' --gtest_brief=1 || true
    fi

    echo "--- output scale $scale: the program"
    run_program "$scale"

    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    weston_pid=
done

if ((${#failures[@]} > 0)); then
    echo
    echo "${#failures[@]} of the Wayland session's steps failed:"
    printf '  %s\n' "${failures[@]}"
    exit 1
fi
echo "the window ran natively on Wayland at scale 1 and 2"
