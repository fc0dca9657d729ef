# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# The Debian releases a fresh machine can be made of, shared by
# tools/fresh_machine/test.sh and packaging/check_on_fresh_debian.sh, which
# source this file.

# debian_suite RELEASE: the suite of a release number (13, 12) or "testing".
debian_suite() {
    case $1 in
    13 | trixie) echo trixie ;;
    12 | bookworm) echo bookworm ;;
    testing) echo testing ;;
    *) return 1 ;;
    esac
}

# make_debian_root SUITE FOLDER MIRROR: a minimal Debian of that suite, with
# the package sources an installed one has: the release, its updates (a
# stable release only) and its security archive.
make_debian_root() {
    local suite=$1 root=$2 mirror=$3
    local security_mirror=${mirror%/debian}/debian-security
    debootstrap --variant=minbase "$suite" "$root" "$mirror"
    {
        echo "deb $mirror $suite main"
        if [ "$suite" != testing ]; then
            echo "deb $mirror $suite-updates main"
        fi
        echo "deb $security_mirror $suite-security main"
    } >"$root/etc/apt/sources.list"
    if [ "$suite" = testing ]; then
        # A mirror that is a snapshot serves testing's Release files past the
        # week they are valid for, and apt then refuses them. For this early
        # warning only, the date is not checked; the signatures still are.
        echo 'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99snapshot-mirror"
    fi
}
