#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs a built Suchbaum into an empty folder and checks what a desktop
# needs: the program, its German desktop entry and its icon, its AppStream
# metadata for the software centres, its manual pages in English and German,
# and the copyright and changelog. Desktop entry and metadata are checked
# with desktop-file-validate and appstreamcli, the manual pages with man's
# own warnings; any error or warning fails. Then starts the installed program
# without a display server (offscreen) and expects it to keep running until
# it is stopped.
# Usage: check_install.sh BUILD_FOLDER VERSION APPLICATION_ID
set -euo pipefail

build=$1
version=$2
id=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "FAIL: $*"
    exit 1
}

program=bin/suchbaum
entry=share/applications/$id.desktop
icon=share/icons/hicolor/scalable/apps/$id.svg
metainfo=share/metainfo/$id.metainfo.xml
for file in "$program" "$entry" "$icon" "$metainfo" share/man/man1/suchbaum.1.gz \
    share/man/de/man1/suchbaum.1.gz share/doc/suchbaum/copyright \
    share/doc/suchbaum/changelog.gz; do
    [ -f "$prefix/$file" ] || fail "nothing installed at $file"
done
[ -x "$prefix/$program" ] || fail "$program is not executable"
cd "$prefix"

# desktop-file-validate ends with status 0 on warnings, but prints them.
report=$(desktop-file-validate "$entry" 2>&1) || fail "the desktop entry is not valid: $report"
[ -z "$report" ] || fail "desktop-file-validate warns: $report"
grep -qx 'Exec=suchbaum' "$entry" || fail "the entry does not start suchbaum"
grep -qx "Icon=$id" "$entry" || fail "the entry does not name the icon $id"
# Under X11 the window's class is the program's name; this ties it to the entry.
grep -qx 'StartupWMClass=suchbaum' "$entry" || fail "the entry does not claim the window class suchbaum"
grep -qx 'Name=Suchbaum' "$entry" || fail "the entry's name is not Suchbaum"
grep -q '^Comment=.*Suchbaum aus ganzen Zahlen' "$entry" || fail "the entry's comment is not the German one"
grep -q '<svg' "$icon" || fail "the icon is no SVG picture"

# The metadata alone, then together with the desktop entry it launches;
# --strict fails on warnings and notes as well. The metadata names its
# developer as AppStream 1.0 asks, by <developer> with a <name>, in place of
# the deprecated <developer_name>. AppStream before 1.0 (Debian 12) does not
# know that element yet and notes it as an unknown tag: there, and only for
# that element, the note is allowed; any other finding still fails.
appstream_version=$(appstreamcli --version | sed -n 's/^AppStream version: *//p')
appstream_knows_developer() {
    [ "$(printf '%s\n' 1.0 "$appstream_version" | sort -V | head -n 1)" = 1.0 ]
}
validate_metadata() {
    local report findings
    report=$(appstreamcli "$@" --no-net --pedantic --explain --strict 2>&1) && return 0
    if ! appstream_knows_developer; then
        findings=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v ': unknown-tag developer$' || true)
        if [ -z "$findings" ] && grep -q ': unknown-tag developer$' <<<"$report"; then
            return 0
        fi
    fi
    echo "$report"
    return 1
}
validate_metadata validate "$metainfo" || fail "appstreamcli finds faults in $metainfo"
validate_metadata validate-tree . || fail "appstreamcli finds faults in the installed tree"
grep -q '<developer id="[^"]*">' "$metainfo" || fail "the metadata names no developer"
grep -q '<name>Suchbaum-Entwickler</name>' "$metainfo" || fail "the metadata's developer has no name"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $id.desktop"
grep -q "<release version=\"$version\" date=\"[0-9-]*\">" "$metainfo" ||
    fail "the metadata names no release $version"

# man reports what groff finds odd in a page; a clean page renders silently.
for page in share/man/man1/suchbaum.1.gz share/man/de/man1/suchbaum.1.gz; do
    report=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) ||
        fail "man cannot render $page"
    [ -z "$report" ] || fail "man warns about $page: $report"
    title=$(gzip -dc "$page" | grep '^\.TH ' || true)
    [[ "$title" == ".TH SUCHBAUM 1 \""*"\" \"Suchbaum $version\" "* ]] ||
        fail "$page does not carry the version $version: $title"
done

status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$prefix/$program" || status=$?
[ "$status" -eq 124 ] || fail "the installed program ended with status $status instead of running"

echo "installed program, desktop entry, icon, metadata, manual pages, copyright and" \
    "changelog are in place and valid; the program starts"
