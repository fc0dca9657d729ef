#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs a suchbaum .deb with apt into a fresh, minimal Debian made by
# debootstrap (13, trixie, unless told otherwise: a package is built for the
# release it was built on), then starts the installed program there on a
# virtual X display and waits for its window "Form1". Needs root, debootstrap
# and the Debian archive; takes a few minutes, so the test command does not
# run it: tools/fresh_machine/test.sh --package and .ci/run do.
# Usage: check_on_fresh_debian.sh [--release 13|12|testing] PACKAGE.deb [FOLDER]
#   FOLDER  where the root goes; one that holds a root already is used as it
#           is and kept, a new one is deleted afterwards
set -euo pipefail

release=13
if [ "${1:-}" = --release ]; then
    release=${2:?--release needs 13, 12 or testing}
    shift 2
fi
deb=$(realpath "${1:?which package?}")
root=${2:-}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
# shellcheck source=tools/fresh_machine/releases.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/fresh_machine/releases.sh"
suite=$(debian_suite "$release") || {
    echo "check_on_fresh_debian.sh: unknown release $release (13, 12 or testing)" >&2
    exit 2
}

made_root=
if [ -z "$root" ]; then
    root=$(mktemp -d /var/tmp/suchbaum-package.XXXXXX)
    made_root=1
fi
if [ ! -x "$root/usr/bin/apt-get" ]; then
    make_debian_root "$suite" "$root" "$mirror"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount -t proc proc "$root/proc"
# shellcheck disable=SC2317,SC2329 # called from the trap
finish() {
    umount "$root/proc" || umount --lazy "$root/proc" || true
    if [ -n "$made_root" ] && ! findmnt --list --noheadings --output TARGET | grep -q "^$root/"; then
        rm -rf --one-file-system "$root"
    fi
}
trap finish EXIT
cp "$deb" "$root/tmp/"
cp "$(dirname "${BASH_SOURCE[0]}")/../tests/support/waiting.sh" "$root/tmp/"

in_debian() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"
}
in_debian apt-get update -qq
in_debian env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "/tmp/$(basename "$deb")" xvfb xauth x11-utils >/dev/null
# The root shares the host's abstract socket names: its display takes a number
# from 450 up, apart from those the host's own tests take.
# shellcheck disable=SC2016 # the script runs in the root's shell
in_debian env NAME="Debian $release" xvfb-run -a -n 450 -s "-screen 0 1024x768x24 -noreset" bash -c '
    source /tmp/waiting.sh
    suchbaum &
    pid=$!
    # Also true once suchbaum has ended, which ends the wait at once.
    shows_form1() {
        xwininfo -root -tree | grep -q "\"Form1\"" || ! kill -0 "$pid" 2>/dev/null
    }
    if wait_for "the window Form1" shows_form1 && kill "$pid" 2>/dev/null; then
        echo "suchbaum shows its window Form1 on a fresh $NAME"
        exit 0
    fi
    kill "$pid" 2>/dev/null || true
    echo "FAIL: suchbaum showed no window on a fresh $NAME"
    exit 1'
