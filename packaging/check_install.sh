#!/usr/bin/env bash
# Installs a built Suchbaum into an empty folder and checks what a desktop
# needs: the program, its German desktop entry and its icon. Then starts the
# installed program without a display server (offscreen) and expects it to
# keep running until it is stopped.
# Usage: check_install.sh BUILD_FOLDER
set -euo pipefail

build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "FAIL: $*"
    exit 1
}

program=$prefix/bin/suchbaum
entry=$prefix/share/applications/suchbaum.desktop
icon=$prefix/share/icons/hicolor/scalable/apps/suchbaum.svg

[ -x "$program" ] || fail "no program at bin/suchbaum"
[ -f "$entry" ] || fail "no desktop entry at share/applications/suchbaum.desktop"
[ -f "$icon" ] || fail "no icon at share/icons/hicolor/scalable/apps/suchbaum.svg"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entry" || fail "the desktop entry is not valid"
else
    echo "note: desktop-file-validate is not installed; the entry's syntax is not checked"
fi
grep -qx 'Exec=suchbaum' "$entry" || fail "the entry does not start suchbaum"
grep -qx 'Icon=suchbaum' "$entry" || fail "the entry does not name the icon"
grep -qx 'Name=Suchbaum' "$entry" || fail "the entry's name is not Suchbaum"
grep -q '^Comment=.*Suchbaum aus ganzen Zahlen' "$entry" || fail "the entry's comment is not the German one"
grep -q '<svg' "$icon" || fail "the icon is no SVG picture"

status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$program" || status=$?
[ "$status" -eq 124 ] || fail "the installed program ended with status $status instead of running"

echo "installed program, desktop entry and icon are in place; the program starts"
