# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the end-to-end accessibility tests share: starting suchbaum and
finding it on the accessibility bus, real keyboard and mouse input through
xdotool, and reading the circles of the box as a client sees them.

Every wait is for a condition, with a generous time limit: a loaded machine
may take seconds for a step that takes milliseconds when idle. The limit is
SUCHBAUM_WAIT_SECONDS (environment), which accessibility_session.sh sets."""

import os
import re
import subprocess
import time

import gi
import pyatspi
from gi.repository import Atspi, GLib

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402

TIMEOUT = float(os.environ["SUCHBAUM_WAIT_SECONDS"])

# A call over the bus gives up after 0.8 s unless told otherwise (15 s while
# the program starts), which a loaded machine exceeds: the call then fails
# with a time-out where nothing is wrong.
Atspi.set_timeout(int(TIMEOUT * 1000), int(TIMEOUT * 1000))


class Failure(Exception):
    """A check of the test did not hold."""


def wait_until(condition, what, timeout=TIMEOUT):
    """Calls condition until it returns a true value, and returns that. A
    condition that raises Failure ends the wait at once."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = condition()
        except Failure:
            raise
        except Exception:  # the object may be changing under the call
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))
        time.sleep(0.1)


def xdotool(*arguments):
    try:
        subprocess.run(["xdotool", *arguments], check=True, timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        raise Failure("timed out after %.0f s waiting for xdotool %s"
                      % (TIMEOUT, " ".join(arguments))) from None


def end_process(process, what):
    """Ends a process the test started, waiting for it as long as any wait;
    kills it if it does not end by then."""
    process.terminate()
    try:
        process.wait(timeout=TIMEOUT)
    except subprocess.TimeoutExpired:
        print("%s did not end within %.0f s of being asked to; killed" % (what, TIMEOUT))
        process.kill()
        process.wait()


def key(*names):
    """Presses and releases each key in turn, as a person does.

    A key of the number pad on its own is pressed by its key code at its
    first level, with no modifier, through the accessibility bus's device
    controller. xdotool picks the modifiers for a key symbol from the key's
    type, and with Debian testing's X server it presses the number pad's
    operators (KP_Subtract, KP_Divide) together with Alt, so that Orca does
    not hear its flat-review keys."""
    for name in names:
        if name.startswith("KP_"):
            code = _first_level_keycode(name)
            pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_PRESS)
            # Held as long as xdotool holds a key: Orca takes a release that
            # comes before it has handled the press for another key's.
            time.sleep(0.05)
            pyatspi.Registry.generateKeyboardEvent(code, None, pyatspi.KEY_RELEASE)
        else:
            xdotool("key", "--delay", "50", name)


_keymap = []


def _first_level_keycode(name):
    """The key code that gives the key symbol `name` at the first level."""
    if not _keymap:
        _keymap.append(Gdk.Keymap.get_for_display(Gdk.Display.open(os.environ["DISPLAY"])))
    found, keys = _keymap[0].get_entries_for_keyval(Gdk.keyval_from_name(name))
    codes = [k.keycode for k in keys if k.group == 0 and k.level == 0] if found else []
    if not codes:
        raise Failure("the keyboard has no key for %s" % name)
    return codes[0]


def type_text(text):
    xdotool("type", "--delay", "20", text)


def move_pointer(x, y):
    """Moves the pointer to the screen point x, y."""
    xdotool("mousemove", "--sync", str(x), str(y))


def start_program(program, log_path):
    """Starts suchbaum; returns its process and its application and window
    on the accessibility bus, once its window is active there."""
    log = open(log_path, "w")
    process = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT)

    def application():
        if process.poll() is not None:
            raise Failure("suchbaum ended with status %d as it started (see %s)"
                          % (process.returncode, log_path))
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == process.pid:
                return app
        return None

    app = wait_until(application, "suchbaum on the accessibility bus")

    def active_window():
        for window in app:
            if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
                return window
        return None

    window = wait_until(active_window, "the active window of suchbaum")
    return process, app, window


class EventLog:
    """What the program tells its clients over the bus, in the order it came:
    each new description of the box named "Baum", and each announcement (a
    notification shown). Every command that draws ends with an announcement,
    so the descriptions that come before it are those of that command."""

    DESCRIPTION = "object:property-change:accessible-description"
    SHOWN = "object:state-changed:showing"

    def __init__(self):
        self.events = []
        # The program sends only the events that some client listens for.
        for kind in (self.DESCRIPTION, self.SHOWN):
            pyatspi.Registry.registerEventListener(self._heard, kind)

    def _heard(self, event):
        try:
            if event.type == self.DESCRIPTION and event.source.name == "Baum":
                self.events.append(("description", event.source.description))
            elif (event.type == self.SHOWN and event.detail1
                  and event.source.getRole() == pyatspi.ROLE_NOTIFICATION):
                self.events.append(("announcement", event.source.name))
        except Exception:  # the source may be gone already
            pass

    def pump(self):
        """Takes in the events that have arrived."""
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def command(self, act, what):
        """Runs act, which starts a command that draws, and returns the box's
        descriptions told up to the command's announcement. What came before,
        up to the client's last call to the program, is left out."""
        self.pump()
        start = len(self.events)

        def announcement():
            self.pump()
            return next((i for i in range(start, len(self.events))
                         if self.events[i][0] == "announcement"), None)

        act()
        wait_until(lambda: announcement() is not None, "the announcement of %s" % what)
        return [text for kind, text in self.events[start:announcement()] if kind == "description"]


def find(root, role, name):
    """The descendant of root with that role and name."""
    found = pyatspi.findDescendant(
        root, lambda o: o is not None and o.getRole() == role and o.name == name)
    if found is None:
        raise Failure("no %s named %r" % (role, name))
    return found


def text_of(obj):
    return obj.queryText().getText(0, -1)


def do_action(obj, name):
    actions = obj.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if name not in names:
        raise Failure("%r has no action %r, only %r" % (obj.name, name, names))
    actions.doAction(names.index(name))


def extents(obj):
    box = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def centre(obj):
    x, y, width, height = extents(obj)
    return x + width // 2, y + height // 2


class Circle:
    """One child of the box, as its accessible object describes it."""

    NAME = re.compile(r"^(-?\d+)\b")
    PARENT = re.compile(r"\b(linkes|rechtes) Kind von (-?\d+)\b")
    LEVEL = re.compile(r"\bTiefe (\d+)\b")

    def __init__(self, obj):
        self.obj = obj
        self.name = obj.name
        self.description = obj.description
        self.extents = extents(obj)
        self.selected = obj.getState().contains(pyatspi.STATE_SELECTED)
        value = self.NAME.match(self.name)
        level = self.LEVEL.search(self.description)
        if not value or not level:
            raise Failure("circle %r (%r) names no value or level"
                          % (self.name, self.description))
        self.value = int(value.group(1))
        self.level = int(level.group(1))
        parent = self.PARENT.search(self.name)
        self.side = parent.group(1) if parent else None
        self.parent_value = int(parent.group(2)) if parent else None
        self.left = self.right = None

    def __repr__(self):
        return "Circle(%r, %r, %r)" % (self.name, self.description, self.extents)


def circles_of(box):
    """The circles the box shows now, in the order of its children."""
    box.clearCache()
    return [Circle(child) for child in box]


def rebuild_tree(circles):
    """Links the circles into the tree they describe, through the parent and
    side that each one names, and returns the top circle. Checks that the
    links and the levels agree."""
    by_value = {}
    for circle in circles:
        if circle.value in by_value:
            raise Failure("two circles show %d" % circle.value)
        by_value[circle.value] = circle
    tops = [c for c in circles if c.parent_value is None]
    if len(tops) != 1 or tops[0].level != 0:
        raise Failure("not exactly one top circle at level 0: %r" % tops)
    for circle in circles:
        if circle.parent_value is None:
            continue
        parent = by_value.get(circle.parent_value)
        if parent is None:
            raise Failure("%r names a parent that is not shown" % circle)
        if parent.level != circle.level - 1:
            raise Failure("%r hangs below %r but not one level lower" % (circle, parent))
        attribute = "left" if circle.side == "linkes" else "right"
        if getattr(parent, attribute) is not None:
            raise Failure("%r has two %s children" % (parent, attribute))
        setattr(parent, attribute, circle)
    return tops[0]


def preorder(circle):
    if circle is None:
        return []
    return [circle.value] + preorder(circle.left) + preorder(circle.right)
