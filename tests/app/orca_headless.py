# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Runs the screen reader Orca with no speech synthesiser, writing what it
would say into its debug log ("SPEECH OUTPUT: '...'" lines, which Orca logs
before it hands text to a speech server).

Orca's own launcher refuses to start while any process of the user named
"orca" runs; this one starts Orca's main loop directly, so a test's Orca does
not meet the user's or another test's.

Usage: orca_headless.py SETTINGS_FOLDER DEBUG_LOG"""

import sys

from orca import debug

settings_folder, debug_log = sys.argv[1:3]
debug.debugLevel = debug.LEVEL_ALL
debug.eventDebugLevel = debug.LEVEL_OFF
# Line by line, so that a test can follow the log while Orca runs.
debug.debugFile = open(debug_log, "w", buffering=1)

from orca import settings  # noqa: E402 (after the debug set-up, as in Orca's launcher)

settings.speechFactoryModules = []
settings.speechServerFactory = None
settings.enableBraille = False
settings.enableMouseReview = True

from orca import orca  # noqa: E402
from orca import settings_manager  # noqa: E402 (after orca, which imports its modules in order)

# The settings manager's calls are named in snake case in newer Orcas (48 on
# Debian 13) and in camel case in older ones (43 on Debian 12); the names
# tell which Orca this is, whatever its distribution calls its version.
if hasattr(settings_manager, "get_manager"):
    manager = settings_manager.get_manager()
    manager.activate(settings_folder, {})
    sys.path.insert(0, manager.get_prefs_dir())
else:
    manager = settings_manager.getManager()
    manager.activate(settings_folder, {})
    sys.path.insert(0, manager.getPrefsDir())
sys.exit(orca.main())
