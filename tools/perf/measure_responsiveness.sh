#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Uses suchbaum as a person would, on a virtual X display with no window
# manager, with a million random numbers, and reports for each step how long
# the window takes to answer again: from the synthetic input (xdotool) until
# the program has handled it and its event loop is idle (answer_time pings
# the window until a ping comes straight back).
#
# The session: click into the insert field, select all, paste the numbers
# from the clipboard, "einfügen", choose Inorder, "Ausgeben", pick the top
# node in the drawing, "Ausgeben" again, "Baum löschen", and a click into the
# box that shows the empty tree.
#
# It runs in three modes: "plain", without an accessibility bus; "a11y", with
# one, where the session bus says that a screen reader is on and the program
# has joined the accessibility bus; and "reader", where in addition a stand-in
# for a screen reader has asked for the events a screen reader listens to, so
# the program sends them (they are logged in reader-events.log). Screenshots
# after each "Ausgeben" and at the end go into the output folder.
#
# Usage: measure_responsiveness.sh [--size N] BUILD_FOLDER [OUTPUT_FOLDER [MODE...]]
#   MODE is "plain", "a11y" or "reader"; all three run when none is given.
#   --size N pastes N random numbers from the whole 32-bit range (for
#   10^7, a 115 MB text) instead of 10^6 numbers from 0 to 999999.
#   NUMBER_COUNT (environment) changes the count of numbers from 0 to 999999.
#   NUMBERS_FILE (environment) gives the numbers to paste instead.
#   PROFILE_STEP (environment) names a click step whose release is sampled
#   with perf into MODE-profile.data.
set -euo pipefail

# --- one session, inside its own X display (and session bus) --------------
if [ "${1:-}" = "--session" ]; then
    mode=$2 bin=$3 out=$4 numbers=$5
    results=$out/$mode.tsv
    : >"$results"
    unset QT_QPA_PLATFORM WAYLAND_DISPLAY QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON

    # onAccessibilityBus ADDRESS PID: whether process PID has a connection
    # on the bus at ADDRESS.
    onAccessibilityBus() {
        local name
        for name in $(dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus \
            /org/freedesktop/DBus org.freedesktop.DBus.ListNames | tr -s ' ' '\n' | grep '^:'); do
            if dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus \
                /org/freedesktop/DBus org.freedesktop.DBus.GetConnectionUnixProcessID \
                string:"$name" 2>/dev/null | grep -qw "$2"; then
                return 0
            fi
        done
        return 1
    }

    pids=()
    # shellcheck disable=SC2317,SC2329 # called from the trap
    cleanup() {
        local pid
        for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
        wait 2>/dev/null || true
    }
    trap cleanup EXIT

    if [ "$mode" != plain ]; then
        # shellcheck source=tests/support/accessibility_bus.sh
        source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/accessibility_bus.sh"
        start_accessibility_bus "$out/a11y-bus.log"
        pids+=("$accessibility_bus_pid")
    fi
    if [ "$mode" = reader ]; then
        "$bin/screen_reader_stand_in" >"$out/$mode-events.log" 2>&1 &
        pids+=($!)
        for _ in $(seq 100); do
            grep -q ready "$out/$mode-events.log" && break
            sleep 0.1
        done
    fi

    "$bin/suchbaum" >"$out/$mode-suchbaum.log" 2>&1 &
    app=$!
    pids+=("$app")
    window=$(xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)

    if [ "$mode" != plain ]; then
        # The program must have joined the accessibility bus: its process
        # owns a connection there.
        address=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress | tr -d ' ')
        joined=no
        for _ in $(seq 50); do
            if onAccessibilityBus "$address" "$app"; then
                joined=yes
                break
            fi
            sleep 0.1
        done
        if [ "$joined" != yes ]; then
            echo "measure_responsiveness: suchbaum did not join the accessibility bus" >&2
            exit 1
        fi
        echo "suchbaum (pid $app) is on the accessibility bus $address" >&2
    fi

    "$bin/clipboard_owner" "$numbers" >"$out/$mode-clipboard.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        grep -q ready "$out/$mode-clipboard.log" && break
        sleep 0.1
    done

    # Points in the window's client area: the middle of a control, and the
    # top node of the drawing (the box starts at y 136; the top node's
    # centre lies 20 below that, in the middle of the box's width).
    declare -A point=(
        [Edit1]="76 50" [Button1]="181 52" [Inorder]="262 57" [Button2]="272 92"
        [TopNode]="334 156" [Button5]="522 88"
    )

    # measure ACTION...: the ACTION's time until the window answers, in ms.
    measure() {
        local answer
        answer=$("$bin/answer_time" "$window" "$@")
        echo "${answer%% ms*}"
    }
    record() {
        printf '%s\t%s ms\t%s\n' "$1" "$2" "$3" | tee -a "$results" >&2
    }
    # A click is two steps for the program: the press, and the release. Each
    # is timed until the window answers; the step's time is their sum.
    click() {
        local name=$1 target=$2 press release
        # The pointer comes to rest first, so hover repaints are not counted.
        # shellcheck disable=SC2086
        xdotool mousemove --window "$window" ${point[$target]}
        press=$(measure xdotool mousedown 1)
        local profiler=
        if [ "$name" = "${PROFILE_STEP:-}" ]; then
            perf record -q -g -F 499 -p "$app" -o "$out/$mode-profile.data" 2>/dev/null &
            profiler=$!
            sleep 1
        fi
        release=$(measure xdotool mouseup 1)
        if [ -n "$profiler" ]; then
            kill -INT "$profiler"
            wait "$profiler" || true
        fi
        record "$name" "$(awk -v a="$press" -v b="$release" 'BEGIN { printf "%.1f", a + b }')" "press $press ms, release $release ms"
    }
    key() {
        record "$1" "$(measure xdotool key --delay 0 "$2")" ""
    }
    # expectText SCREENSHOT NAME X Y: whether the field NAME, whose top-left
    # corner lies at X,Y in the client area, shows any text.
    expectText() {
        local darkest
        darkest=$(convert "$1" -crop "100x13+$((left + $3 + 4))+$((top + $4 + 4))" \
            -format '%[fx:minima]' info:)
        if ! awk -v d="$darkest" 'BEGIN { exit !(d < 0.5) }'; then
            echo "measure_responsiveness: $2 shows no text in $1; a step went astray" >&2
            exit 1
        fi
    }
    read -r left top <<<"$(xwininfo -id "$window" |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
             END { print x, y }')"

    click "Klick in Edit1" Edit1
    key "Alles auswählen (Strg+A)" ctrl+a
    key "Einfügen (Strg+V)" ctrl+v
    click "einfügen" Button1
    click "Inorder wählen" Inorder
    click "Ausgeben" Button2
    import -window root "$out/$mode-ausgeben.png"
    expectText "$out/$mode-ausgeben.png" Edit2 312 80
    click "Knoten wählen" TopNode
    click "Ausgeben (noch einmal)" Button2
    import -window root "$out/$mode-ausgeben-2.png"
    expectText "$out/$mode-ausgeben-2.png" Edit2 312 80
    expectText "$out/$mode-ausgeben-2.png" Edit3 16 80
    click "Baum löschen" Button5
    # A click into the box draws the tree again: now an empty box.
    click "Klick in die Box" TopNode
    import -window root "$out/$mode-ende.png"
    # Every click went in only if the box is now white around the top node.
    darkest=$(convert "$out/$mode-ende.png" -crop "60x30+$((left + 304))+$((top + 141))" \
        -format '%[fx:minima]' info:)
    if [ "$darkest" != 1 ]; then
        echo "measure_responsiveness: the box still shows a tree at the end; a step went astray" >&2
        exit 1
    fi
    exit 0
fi

# --- the whole measurement ---------------------------------------------------
size=
if [ "${1:-}" = --size ]; then
    size=${2:?--size needs a count}
    shift 2
fi
if [ $# -lt 1 ]; then
    echo "usage: measure_responsiveness.sh [--size N] BUILD_FOLDER [OUTPUT_FOLDER [MODE...]]" >&2
    exit 2
fi
bin=$(cd "$1" && pwd)/bin
out=${2:-$(mktemp -d)}
mkdir -p "$out"
out=$(cd "$out" && pwd)
shift $(($# >= 2 ? 2 : 1))
modes=("$@")
if [ ${#modes[@]} -eq 0 ]; then modes=(plain a11y reader); fi

# Random numbers from 0 to 999999, always the same ones, unless a size or a
# file of numbers is given.
numbers=$out/numbers.txt
if [ -n "${NUMBERS_FILE:-}" ]; then
    cp "$NUMBERS_FILE" "$numbers"
elif [ -n "$size" ]; then
    # Two 16-bit halves each: awk's rand() has fewer bits than 32.
    awk -v count="$size" 'BEGIN {
    srand(8)
    for (i = 0; i < count; ++i)
        printf "%s%d", (i ? " " : ""), int(rand() * 65536) * 65536 + int(rand() * 65536) - 2147483648
}' >"$numbers"
else
    awk -v count="${NUMBER_COUNT:-1000000}" 'BEGIN {
    srand(8)
    for (i = 0; i < count; ++i) printf "%s%d", (i ? " " : ""), int(rand() * 1000000)
}' >"$numbers"
fi
echo "$(wc -c <"$numbers") bytes of numbers in $numbers" >&2

self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
for mode in "${modes[@]}"; do
    echo "== $mode" >&2
    session=(bash "$self" --session "$mode" "$bin" "$out" "$numbers")
    if [ "$mode" != plain ]; then session=(dbus-run-session -- "${session[@]}"); fi
    xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24 -nolisten tcp -noreset" \
        "${session[@]}"
done

# One table: a row per step, a column per mode.
echo
printf '| step |'
for mode in "${modes[@]}"; do printf ' %s |' "$mode"; done
printf '\n|---|'
for mode in "${modes[@]}"; do printf -- '---|'; done
printf '\n'
cut -f1 "$out/${modes[0]}.tsv" | while IFS= read -r name; do
    printf '| %s |' "$name"
    for mode in "${modes[@]}"; do
        printf ' %s |' "$(awk -F'\t' -v n="$name" '$1 == n { print $2 }' "$out/$mode.tsv")"
    done
    printf '\n'
done
echo
echo "Screenshots and logs: $out" >&2
