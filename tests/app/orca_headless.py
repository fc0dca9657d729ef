# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs the screen reader Orca with no speech synthesiser, writing what it
would say into its debug log ("SPEECH OUTPUT: '...'" lines, which Orca logs
before it hands text to a speech server).

Orca's own launcher refuses to start while any process of the user named
"orca" runs; this one starts Orca's main loop directly, so a test's Orca does
not meet the user's or another test's.

Orca up to 48 (43 on Debian 12, 48 on Debian 13) keeps its preferences in a
settings module and a folder of settings files; Orca 51 keeps them in
GSettings (schema org.gnome.Orca), which here is GLib's memory back end, so
that nothing of the user's desktop settings is read or changed.

Usage: orca_headless.py SETTINGS_FOLDER DEBUG_LOG"""

import importlib.util
import os
import sys

# Before anything loads Gio, which picks its settings back end once.
os.environ["GSETTINGS_BACKEND"] = "memory"

from orca import debug  # noqa: E402

settings_folder, debug_log = sys.argv[1:3]
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
# Line by line, so that a test can follow the log while Orca runs.
debug.debugFile = open(debug_log, "w", buffering=1)


def start_with_gsettings():
    """Orca 51: the preferences set in GSettings, under Orca's default
    profile; no speech server, so the speech goes to the log only."""
    from gi.repository import Gio

    def settings(schema, part):
        return Gio.Settings.new_with_path("org.gnome.Orca." + schema,
                                          "/org/gnome/orca/default/%s/" % part)

    speech = settings("Speech", "speech")
    speech.set_boolean("enable", True)
    speech.set_string("speech-server-factory", "")
    settings("Braille", "braille").set_boolean("enabled", False)
    settings("MouseReview", "mouse-review").set_boolean("enabled", True)
    Gio.Settings.sync()

    from orca import speech_manager
    # With no factory named, Orca tries these in turn (speech-dispatcher and
    # Spiel); none is to speak here.
    speech_manager.SPEECH_FACTORY_MODULES.clear()

    from orca import orca
    return orca.main()


def start_with_settings_module():
    """Orca 43 and 48: the settings module, then the settings manager."""
    from orca import settings  # (after the debug set-up, as in Orca's launcher)

    settings.speechFactoryModules = []
    settings.speechServerFactory = None
    settings.enableBraille = False
    settings.enableMouseReview = True

    from orca import orca
    from orca import settings_manager  # (after orca, which imports its modules in order)

    # The settings manager's calls are named in snake case in Orca 48 and in
    # camel case in 43; the names tell which Orca this is, whatever its
    # distribution calls its version.
    if hasattr(settings_manager, "get_manager"):
        manager = settings_manager.get_manager()
        manager.activate(settings_folder, {})
        sys.path.insert(0, manager.get_prefs_dir())
    else:
        manager = settings_manager.getManager()
        manager.activate(settings_folder, {})
        sys.path.insert(0, manager.getPrefsDir())
    return orca.main()


if importlib.util.find_spec("orca.gsettings_registry") is not None:
    sys.exit(start_with_gsettings())
sys.exit(start_with_settings_module())
