#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs TESTS (desktop_colors_tests) on a virtual X display of its own, under a
# desktop colour scheme written into a home of its own, as a user's desktop
# holds it:
#   kde FILE     FILE as kdeglobals, on a KDE desktop (Qt reads it itself)
#   qt6ct FILE   FILE as qt6ct's colour scheme, through its platform theme
#   gtk THEME    GTK's theme THEME, through Qt's GTK 3 platform theme
#   portal SCHEME  the desktop portal's colour scheme SCHEME (prefer-dark,
#                prefer-light), as GNOME's setting that the portal's GTK
#                back end reads, through Qt's portal platform theme
# Nothing of the caller's own desktop reaches the tests. Exits 77 (skipped)
# when Xvfb, the session bus or the platform theme is not installed.
# Usage: desktop_colors.sh TESTS QT_PLUGIN_DIR KIND SCHEME
set -euo pipefail

tests=$1
plugins=$2
kind=$3
scheme=$4

for tool in xvfb-run dbus-run-session; do
    if ! command -v "$tool" >/dev/null; then
        echo "skipped: $tool is not installed"
        exit 77
    fi
done
needs_plugin() {
    if [ ! -e "$plugins/platformthemes/$1" ]; then
        echo "skipped: Qt's platform theme $1 is not installed"
        exit 77
    fi
}
case $kind in
kde) ;;
qt6ct) needs_plugin libqt6ct.so ;;
gtk) needs_plugin libqgtk3.so ;;
portal)
    needs_plugin libqxdgdesktopportal.so
    for service in xdg-desktop-portal xdg-desktop-portal-gtk; do
        if [ ! -x "/usr/libexec/$service" ]; then
            echo "skipped: $service is not installed"
            exit 77
        fi
    done
    ;;
*)
    echo "unknown kind of scheme: $kind" >&2
    exit 2
    ;;
esac

# shellcheck source=tests/support/virtual_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/virtual_display.sh"
run_on_virtual_display "-screen 0 1280x1024x24" bash "$0" "$@"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE GTK_THEME XDG_CURRENT_DESKTOP \
    XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_SESSION_VERSION KDE_FULL_SESSION \
    GNOME_DESKTOP_SESSION_ID WAYLAND_DISPLAY QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_CONFIG_HOME"

case $kind in
kde)
    cp "$scheme" "$XDG_CONFIG_HOME/kdeglobals"
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
    ;;
qt6ct)
    mkdir -p "$XDG_CONFIG_HOME/qt6ct"
    printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\nstyle=Fusion\n' \
        "$scheme" >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
    export QT_QPA_PLATFORMTHEME=qt6ct
    ;;
gtk)
    mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
    printf '[Settings]\ngtk-theme-name=%s\n' "$scheme" >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
    export QT_QPA_PLATFORMTHEME=gtk3
    ;;
portal)
    # GLib's key file back end holds the setting in the home; the portal,
    # started by the session bus, takes the environment from here.
    mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings" "$XDG_CONFIG_HOME/xdg-desktop-portal"
    printf "[org/gnome/desktop/interface]\ncolor-scheme='%s'\n" "$scheme" \
        >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
    printf '[preferred]\ndefault=gtk\n' >"$XDG_CONFIG_HOME/xdg-desktop-portal/portals.conf"
    export GSETTINGS_BACKEND=keyfile QT_QPA_PLATFORMTHEME=xdgdesktopportal
    ;;
esac

# A session bus of its own, as a desktop has (Qt's platform themes listen on
# it for changes of the desktop's settings), that starts only the services
# the scheme asks for: the desktop portal and its GTK back end for the
# portal's scheme, nothing else (the document portal would mount a file
# system into the home).
services=$home/services
mkdir -p "$services"
if [ "$kind" = portal ]; then
    for service in org.freedesktop.portal.Desktop org.freedesktop.impl.portal.desktop.gtk; do
        cp "/usr/share/dbus-1/services/$service.service" "$services/"
    done
fi
cat >"$home/session.conf" <<END
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$home</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
END
dbus-run-session --config-file="$home/session.conf" -- "$tests"
