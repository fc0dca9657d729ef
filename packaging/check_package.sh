#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package with CPack and checks its control data and files:
# the package's name and version, its dependencies (Qt's libraries from
# dpkg-shlibdeps, the display plugins and a font), and the program, desktop
# entry, icon, AppStream metadata, manual pages, copyright and changelog under
# /usr. Then unpacks it and starts the unpacked program offscreen. The package
# is left in PACKAGE_FOLDER, when given, for lintian.
# Usage: check_package.sh BUILD_FOLDER VERSION APPLICATION_ID [PACKAGE_FOLDER]
set -euo pipefail

build=$(cd "$1" && pwd)
version=$2
id=$3
keep=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

if [ -n "$keep" ]; then
    mkdir -p "$keep"
    rm -f "$keep"/suchbaum_*.deb
fi

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null) ||
    fail "cpack could not build the package"
deb=$(find "$work/out" -maxdepth 1 -name 'suchbaum_*.deb' | head -n 1)
[ -n "$deb" ] || fail "cpack wrote no suchbaum_*.deb"
echo "built $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = suchbaum ] || fail "the package is not named suchbaum"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-wayland qt6-translations-l10n fonts-liberation; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed"
done

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/suchbaum ./usr/share/applications/$id.desktop \
    ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/metainfo/$id.metainfo.xml \
    ./usr/share/man/man1/suchbaum.1.gz ./usr/share/man/de/man1/suchbaum.1.gz \
    ./usr/share/doc/suchbaum/copyright ./usr/share/doc/suchbaum/changelog.gz; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done

dpkg-deb -x "$deb" "$work/root"
newest=$(gzip -dc "$work/root/usr/share/doc/suchbaum/changelog.gz" | head -n 1)
[[ "$newest" == "suchbaum ($version) "* ]] ||
    fail "the changelog's newest entry is not for $version: $newest"
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$work/root/usr/bin/suchbaum" || status=$?
[ "$status" -eq 124 ] || fail "the packaged program ended with status $status instead of running"

[ -z "$keep" ] || cp "$deb" "$keep/"
echo "the package holds the program, its desktop entry, icon, metadata, manual pages," \
    "copyright and changelog, and the program starts"
