#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs Debian's package checker lintian on a package, with its notes and
# pedantic hints shown, and fails on any error or warning.
# Usage: check_lintian.sh PACKAGE.deb|FOLDER
# A FOLDER must hold exactly one suchbaum_*.deb, as check_package.sh leaves it.
set -euo pipefail

fail() {
    echo "FAIL: $*"
    exit 1
}

deb=$1
if [ -d "$deb" ]; then
    packages=("$deb"/suchbaum_*.deb)
    if [ "${#packages[@]}" -ne 1 ] || [ ! -f "${packages[0]}" ]; then
        fail "$deb does not hold exactly one suchbaum_*.deb"
    fi
    deb=${packages[0]}
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
lintian --display-info --pedantic --display-experimental --fail-on error,warning "$deb" \
    >"$work/tags" 2>"$work/messages" || status=$?
cat "$work/tags"
# Run as root (as the test command runs on a fresh machine), lintian says that
# it is not recommended; that line alone is dropped, anything else it says on
# its error output fails the check.
grep -vxF 'running with root privileges is not recommended!' "$work/messages" >"$work/other" || true
if [ -s "$work/other" ]; then
    cat "$work/other"
    fail "lintian reports problems besides its tags"
fi
if grep -q '^[EW]: ' "$work/tags"; then
    fail "lintian reports errors or warnings"
fi
[ "$status" -eq 0 ] || fail "lintian ended with status $status"
echo "lintian: no error and no warning on $(basename "$deb")"
