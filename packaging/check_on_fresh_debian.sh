#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs a suchbaum .deb with apt into a fresh, minimal Debian 12 (bookworm)
# made by debootstrap, then starts the installed program there on a virtual X
# display and waits for its window "Form1". Needs root, debootstrap and the
# Debian archive; takes a few minutes, so the test command does not run it.
# Usage: check_on_fresh_debian.sh PACKAGE.deb [FOLDER]
set -euo pipefail

deb=$(realpath "$1")
root=${2:-$(mktemp -d)}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if [ ! -x "$root/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase bookworm "$root" "$mirror"
fi
mount -t proc proc "$root/proc"
trap 'umount "$root/proc"' EXIT
cp "$deb" "$root/tmp/"

in_debian() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"
}
in_debian apt-get update -qq
in_debian env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "/tmp/$(basename "$deb")" xvfb xauth x11-utils
in_debian xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    suchbaum &
    pid=$!
    for _ in $(seq 100); do
        if xwininfo -root -tree | grep -q "\"Form1\""; then
            echo "suchbaum shows its window Form1 on a fresh Debian 12"
            kill "$pid"
            exit 0
        fi
        sleep 0.2
    done
    kill "$pid" || true
    echo "FAIL: suchbaum showed no window"
    exit 1'
