#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the test command as a new user would on a fresh machine: builds a
# minimal Debian (13, trixie, unless told otherwise) with debootstrap, clones
# the committed state of this repository into it and runs `bash scripts/test`
# there as root, which installs every package it needs from bare. Prints the
# result and the time taken; exits with the test command's status.
#
# Usage: tools/fresh_machine/test.sh [OPTION...] [REF]
#   REF            the branch, tag or commit to test (default: main), taken
#                  from the repository this script lives in; only what is
#                  committed is tested
#   --release R    the Debian release: 13 (trixie, the default), 12
#                  (bookworm) or testing (an early warning: what fails there
#                  is written down, it blocks nothing)
#   --passes LIST  the passes of the test command to run, blank-separated
#                  (default: all three; see scripts/test)
#   --package      afterwards installs the .deb that the test command built
#                  with apt on a second fresh root of the same release and
#                  waits for its window (packaging/check_on_fresh_debian.sh)
#   --root FOLDER  where the Debian root goes (default: a new folder under
#                  /var/tmp). A folder that holds a root already is used as it
#                  is, without debootstrap and with the packages it has: fast
#                  for a second try, but no longer a fresh machine
#   --keep         keeps the root afterwards (default: deletes it, unless it
#                  was there before), to look into it or to run again
#   --mirror URL   the Debian archive (default: $DEBIAN_MIRROR or
#                  http://deb.debian.org/debian)
#   --first-display N
#                  the first X display number the root's tests try (default:
#                  400); roots tested side by side share the host's abstract
#                  X sockets, so each needs a range of its own
#   -h, --help     shows this text
#
# Needs root, debootstrap, git and the Debian archive. Takes long: the package
# downloads and three builds (normal, sanitizers, fuzzers) on the machine's
# cores; run it in the background with a log, e.g.
#   nice -n 10 tools/fresh_machine/test.sh >fresh.log 2>&1 &
#
# The tests need /proc, /sys, /dev, /dev/pts and /dev/shm in the root; they
# are mounted for the run and unmounted again however it ends. Processes
# left running in the root are ended first, and the root is deleted only
# once nothing is mounted in it.
set -euo pipefail
# One brace group: bash reads all of it before it runs any, so that a change
# to this file during a run (a checkout, a pull) cannot reach the running one.
{

usage() {
    sed -n '/^# Runs the test command/,/^set -euo/p' "$0" | sed '$d; s/^# \{0,1\}//'
}

root=
keep=
ref=main
release=13
package=
passes=
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
first_display=400
while (($#)); do
    case $1 in
    --root)
        root=${2:?--root needs a folder}
        shift 2
        ;;
    --keep)
        keep=1
        shift
        ;;
    --release)
        release=${2:?--release needs 13, 12 or testing}
        shift 2
        ;;
    --package)
        package=1
        shift
        ;;
    --passes)
        passes=${2?--passes needs a list}
        shift 2
        ;;
    --mirror)
        mirror=${2:?--mirror needs a URL}
        shift 2
        ;;
    --first-display)
        first_display=${2:?--first-display needs a number}
        shift 2
        ;;
    -h | --help)
        usage
        exit 0
        ;;
    -*)
        echo "fresh_machine/test.sh: unknown option $1" >&2
        usage >&2
        exit 2
        ;;
    *)
        ref=$1
        shift
        ;;
    esac
done

# shellcheck source=tools/fresh_machine/releases.sh
source "$(dirname "${BASH_SOURCE[0]}")/releases.sh"
suite=$(debian_suite "$release") || {
    echo "fresh_machine/test.sh: unknown release $release (13, 12 or testing)" >&2
    exit 2
}
name="Debian $release"
case $first_display in
'' | *[!0-9]*)
    echo "fresh_machine/test.sh: --first-display needs a number, not $first_display" >&2
    exit 2
    ;;
esac

if [ "$(id -u)" -ne 0 ]; then
    echo "fresh_machine/test.sh: needs root (debootstrap, chroot, mount)" >&2
    exit 2
fi
for tool in debootstrap git chroot mount umount; do
    if ! command -v "$tool" >/dev/null; then
        echo "fresh_machine/test.sh: $tool is not installed" >&2
        exit 2
    fi
done

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
repository=$(cd "$here" && cd "$(git rev-parse --git-common-dir)" && pwd)
commit=$(git -C "$repository" rev-parse --verify --quiet "$ref^{commit}") || {
    echo "fresh_machine/test.sh: $ref names no commit in $repository" >&2
    exit 2
}

root_was_there=
if [ -z "$root" ]; then
    root=$(mktemp -d /var/tmp/suchbaum-fresh.XXXXXX)
elif [ -x "$root/usr/bin/apt-get" ]; then
    root_was_there=1
fi
mkdir -p "$root"
root=$(cd "$root" && pwd)
if [ "$root" = / ]; then
    echo "fresh_machine/test.sh: the root cannot be /" >&2
    exit 2
fi

clock() { date -u +%H:%M:%S; }
started=$SECONDS
minutes() {
    local seconds=$1
    printf '%d min %02d s' $((seconds / 60)) $((seconds % 60))
}

mounted=()
# Ends what still runs inside the root (daemons a test left behind), which
# would keep its mounts busy, then unmounts in reverse order.
# shellcheck disable=SC2317,SC2329 # called from the trap
release_root() {
    local proc pid i
    for proc in /proc/[0-9]*; do
        pid=${proc#/proc/}
        if [ "$(readlink "$proc/root" 2>/dev/null)" = "$root" ]; then
            kill -KILL "$pid" 2>/dev/null || true
        fi
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" || true
    done
    mounted=()
}

# shellcheck disable=SC2317,SC2329
finish() {
    local status=$?
    release_root
    if [ -n "$keep" ] || [ -n "$root_was_there" ]; then
        echo "the root stays in $root"
    elif findmnt --list --noheadings --output TARGET | grep -q "^$root/"; then
        echo "something is still mounted in $root; not deleting it" >&2
    else
        rm -rf --one-file-system "$root"
    fi
    return "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

mount_in_root() {
    local target=$root$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
}

echo "=== fresh $name ($suite) in $root ($(clock))"
if [ ! -x "$root/usr/bin/apt-get" ]; then
    make_debian_root "$suite" "$root" "$mirror"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
prepared=$SECONDS
echo "the root is ready after $(minutes $((prepared - started)))"

mount_in_root /proc -t proc proc
mount_in_root /sys --bind /sys
mount --make-rslave "$root/sys"
mount_in_root /dev --bind /dev
mount --make-rslave "$root/dev"
mount_in_root /dev/pts --bind /dev/pts
mount_in_root /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs

checkout=$root/root/suchbaum
rm -rf "$checkout"
git clone --quiet --no-checkout "$repository" "$checkout"
git -C "$checkout" -c advice.detachedHead=false checkout --quiet "$commit"
command="bash scripts/test${passes:+ $passes}"
echo "=== $command on $ref ($commit) ($(clock))"

# The root shares the host's abstract socket names: its virtual X displays
# take numbers from $first_display (400) up, apart from those the host's own
# tests take.
# In the background, so that a signal to this script ends the wait at once;
# the trap then ends what runs in the root.
status=0
chroot "$root" env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root LANG=C.UTF-8 TERM="${TERM:-dumb}" SUCHBAUM_FIRST_DISPLAY="$first_display" \
    bash -c "cd /root/suchbaum && $command" </dev/null &
wait $! || status=$?

tested=$SECONDS
echo
if [ "$status" -eq 0 ]; then
    echo "=== PASSED: $command on a fresh $name ($ref, $commit)"
else
    echo "=== FAILED with status $status: $command on a fresh $name ($ref, $commit)"
fi
echo "the root took $(minutes $((prepared - started))), the test command $(minutes $((tested - prepared)))," \
    "all $(minutes $((tested - started)))"

if [ "$status" -eq 0 ] && [ -n "$package" ]; then
    echo
    echo "=== the package built there, installed on a second fresh $name ($(clock))"
    deb=$(find "$checkout/build/package_check" -maxdepth 1 -name 'suchbaum_*.deb' 2>/dev/null | head -n 1)
    if [ -z "$deb" ]; then
        echo "=== FAILED: the test command left no package in build/package_check"
        status=1
    else
        bash "$here/packaging/check_on_fresh_debian.sh" --release "$release" "$deb" || status=$?
        echo "the package check took $(minutes $((SECONDS - tested)))"
    fi
fi
exit "$status"
}
