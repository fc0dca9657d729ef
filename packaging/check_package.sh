#!/usr/bin/env bash
# Builds the Debian package with CPack and checks its control data and files:
# the package's name, its dependencies (Qt's libraries from dpkg-shlibdeps,
# the display plugins and a font), and the program, desktop entry and icon
# under /usr. Then unpacks it and starts the unpacked program offscreen.
# Usage: check_package.sh BUILD_FOLDER
set -euo pipefail

build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null) ||
    fail "cpack could not build the package"
deb=$(ls "$work"/out/suchbaum_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack wrote no suchbaum_*.deb"
echo "built $(basename "$deb")"

[ "$(dpkg-deb -f "$deb" Package)" = suchbaum ] || fail "the package is not named suchbaum"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n fonts-liberation; do
    grep -q "$needed" <<<"$depends" || fail "the package does not depend on $needed"
done

contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/suchbaum ./usr/share/applications/suchbaum.desktop \
    ./usr/share/icons/hicolor/scalable/apps/suchbaum.svg; do
    grep -q " $file\$" <<<"$contents" || fail "the package lacks $file"
done

dpkg-deb -x "$deb" "$work/root"
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$work/root/usr/bin/suchbaum" || status=$?
[ "$status" -eq 124 ] || fail "the packaged program ended with status $status instead of running"

echo "the package holds the program, its desktop entry and icon, and the program starts"
