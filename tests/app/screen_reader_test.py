# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Uses suchbaum with the screen reader Orca, as a blind user would, and
checks what Orca says: the window, its title and the insert button, the short sentence
after an insert, flat review of the box line by line, mouse review over two
circles, the flat-review click on a circle and a delete; "Ausgeben" with no
order and with "Inorder" chosen; each step of the spin field "Breite"; and
the error box for a pasted token with a NUL character in it. Orca speaks German
here (LANGUAGE=de); its speech goes into its debug log, not to a speaker.
The whole conversation is written to OUTPUT_FOLDER/transcript.txt.

Usage (inside accessibility_session.sh): screen_reader_test.py PROGRAM OUTPUT_FOLDER"""

import importlib.util
import os
import re
import select
import shutil
import subprocess
import sys
import time

import pyatspi

from a11y_desktop import (TIMEOUT, Failure, centre, end_process, find, key, move_pointer,
                          start_program, text_of, type_text, wait_until, xdotool)

HERE = os.path.dirname(os.path.abspath(__file__))
SPEECH = re.compile(r" - SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\s*[\[{]")
# What Orca logs as it enters its event loop: "Starting registry" in Orca 43,
# "Starting Atspi main event loop" in Orca 48.
STARTED = re.compile(r" - ORCA: Starting (?:registry|Atspi main event loop)\b")

# The tree of seven numbers and where the drawing puts their centres in the
# box with the spread 0.
NUMBERS = "50 30 70 20 40 60 80"
CENTRES = {50: (334, 20), 30: (260, 50), 70: (408, 50),
           20: (223, 80), 40: (297, 80), 60: (371, 80), 80: (445, 80)}


class Orca:
    """Orca running headless; what it says is read back from its log."""

    def __init__(self, output):
        self.log_path = os.path.join(output, "orca-debug.log")
        settings_folder = os.path.join(output, "orca-settings")
        # Nothing of an earlier run: neither its log nor the settings it saved.
        shutil.rmtree(settings_folder, ignore_errors=True)
        if os.path.exists(self.log_path):
            os.remove(self.log_path)
        environment = dict(os.environ, LANGUAGE="de")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", os.path.join(HERE, "orca_headless.py"), settings_folder,
             self.log_path],
            stdout=open(os.path.join(output, "orca.out"), "w"), stderr=subprocess.STDOUT,
            env=environment)
        self.transcript = []
        wait_until(lambda: self.process.poll() is not None or STARTED.search(self.log()),
                   "Orca to start")
        if self.process.poll() is not None:
            raise Failure("Orca ended with status %d as it started (see orca.out)"
                          % self.process.returncode)
        self.wait_quiet()
        self.transcript.append(("Orca startet", self.utterances()))

    def log(self):
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as log:
                return log.read()
        except FileNotFoundError:
            return ""

    def utterances(self):
        return [m.group(1) for m in map(SPEECH.search, self.log().splitlines()) if m]

    def wait_quiet(self, quiet=1.0):
        """Waits until Orca has said nothing new for `quiet` seconds."""
        deadline = time.monotonic() + TIMEOUT
        count, since = len(self.utterances()), time.monotonic()
        while time.monotonic() - since < quiet:
            if time.monotonic() > deadline:
                raise Failure("Orca does not stop talking")
            time.sleep(0.1)
            now = len(self.utterances())
            if now != count:
                count, since = now, time.monotonic()

    def step(self, title, action, expected, what):
        """Does the action, waits until Orca says something that matches the
        pattern `expected` (or, for a list of patterns, each of them), lets it
        finish, and writes all it said under the title into the transcript.
        Returns the utterance that matches the (first) pattern.

        Orca may say more after the match; the pause that ends the step grows
        with how long the answer took, since on a loaded machine the pauses
        within one answer grow alike."""
        start = len(self.utterances())
        began = time.monotonic()
        action()
        patterns = [expected] if isinstance(expected, str) else expected

        def said():
            heard = self.utterances()[start:]
            found = [next((u for u in heard if re.search(p, u)), None) for p in patterns]
            return found[0] if all(u is not None for u in found) else None

        try:
            match = wait_until(said, what)
        finally:
            self.wait_quiet(max(1.0, (time.monotonic() - began) / 2))
            self.transcript.append((title, self.utterances()[start:]))
        return match

    def stop(self):
        end_process(self.process, "Orca")


def values_in(line):
    """The numbers of the circles that a flat-review line names, in order."""
    return [int(v) for v in re.findall(r"(?:^|\s)(-?\d+), (?:Wurzel|linkes|rechtes)", line)]


def main(program, output):
    # The pointer rests outside the window until mouse review is tried.
    move_pointer(0, 0)
    orca = Orca(output)
    process = None
    try:
        started = {}

        def start():
            started["program"] = start_program(program, os.path.join(output, "suchbaum.log"))

        orca.step("suchbaum startet", start, r"Knoten einfügen", "the window and the focused field")
        process, _app, window = started["program"]
        run(orca, window)
    finally:
        if process is not None:
            end_process(process, "suchbaum")
        orca.stop()
        with open(os.path.join(output, "transcript.txt"), "w") as transcript:
            for title, utterances in orca.transcript:
                transcript.write("%s\n" % title)
                for utterance in utterances:
                    transcript.write("    %s\n" % utterance)
        print(open(os.path.join(output, "transcript.txt")).read())


def run(orca, window):
    box = find(window, pyatspi.ROLE_CANVAS, "Baum")
    delete_field = find(window, pyatspi.ROLE_TEXT, "Knoten löschen")
    insert_field = find(window, pyatspi.ROLE_TEXT, "Knoten einfügen")

    # "Speak title" finds the caption only in a window that is a frame.
    orca.step("Titel sprechen (Einfügen+KP_Enter)", lambda: key("Insert+KP_Enter"), r"^Form1\b",
              "the window title")
    orca.step("Strg+A und die Zahlen tippen",
              lambda: (key("ctrl+a"), type_text(NUMBERS)), r".", "the typed numbers echoed")
    wait_until(lambda: text_of(insert_field) == NUMBERS, "the numbers in the insert field")
    orca.step("Tab", lambda: key("Tab"), r"Knoten löschen", "the delete field")
    orca.step("Tab zu \"einfügen\"", lambda: key("Tab"), r"\beinfügen\b", "the insert button")
    orca.step("Enter", lambda: key("Return"), r"\b7 Knoten\b", "the new tree announced")

    # Flat review: from the focus down to the hint above the box, then the
    # box line by line. Orca 51 first reads the box's own name, "Baum", as a
    # line; Orca 43 and 48 go from the hint straight to the first circle.
    orca.step("Flache Ansicht an (KP_Subtract)", lambda: key("KP_Subtract"), r".",
              "flat review entered")
    for _ in range(15):
        line = orca.step("nächste Zeile (KP_Page_Up)", lambda: key("KP_Page_Up"), r".",
                         "the next line")
        if "Zum Aktualisieren in die Box klicken" in line:
            break
    else:
        raise Failure("flat review never reached the hint above the box")
    rows = []
    while len(rows) < 3:
        line = orca.step("nächste Zeile (KP_Page_Up)", lambda: key("KP_Page_Up"), r".",
                         "the next line")
        if values_in(line):
            rows.append(values_in(line))
        elif rows or len(orca.transcript) > 40:
            raise Failure("flat review line %r is not a row of circles" % line)
    if rows != [[50], [30, 70], [20, 40, 60, 80]]:
        raise Failure("flat review read the rows %r" % rows)

    # Mouse review over two circles, at the centres where they are drawn.
    box_x, box_y, _w, _h = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    for value, name in ((30, r"^30, linkes Kind von 50\b"), (70, r"^70, rechtes Kind von 50\b")):
        x, y = CENTRES[value]
        orca.step("Maus über %d" % value, lambda: move_pointer(box_x + x, box_y + y), name,
                  "mouse review of %d" % value)

    # The flat-review click on 40, the second circle of the last line reviewed.
    # Orca 43 moves on from that line's first circle; Orca 48 first takes the
    # review to the circle that mouse review spoke last (70) and moves on from
    # there, through the next line's first circle.
    for _ in range(4):
        orca.step("nächstes Element (KP_Right)", lambda: key("KP_Right"), r".", "the next item")
        if any(re.match(r"40, rechtes Kind von 30\b", said) for said in orca.transcript[-1][1]):
            break
    else:
        raise Failure("flat review never reached 40")
    focus = pyatspi.findDescendant(window, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))
    # The click moves the pointer onto 40, so mouse review speaks it as well.
    orca.step("Klick der flachen Ansicht (KP_Divide)", lambda: key("KP_Divide"),
              [r"gewählt: 40", r"^40, rechtes Kind von 30, Blatt"],
              "the pick of 40 announced and 40 under the pointer")
    wait_until(lambda: text_of(delete_field) == "40", "40 in the delete field")
    if not focus.getState().contains(pyatspi.STATE_FOCUSED):
        raise Failure("the flat-review click took the focus from %r" % focus.name)

    orca.step("Flache Ansicht aus (KP_Subtract)", lambda: key("KP_Subtract"), r".",
              "flat review left")
    orca.step("Tab zu \"löschen\"", lambda: key("Tab"), r"\blöschen\b", "the delete button")
    orca.step("Enter", lambda: key("Return"), r"\b40 gelöscht\b", "the deletion announced")

    def shown():
        box.clearCache()
        return [circle.name for circle in box]

    wait_until(lambda: not any(name.startswith("40,") for name in shown()), "40 gone from the box")

    listing(orca, window)
    spread(orca)
    nul_token(orca, window)


def listing(orca, window):
    """ "Ausgeben" before and after an order is chosen; the focus is on "löschen"."""
    orca.step("Tab zu \"Ausgeben\"", lambda: key("Tab"), r"\bAusgeben\b", "the listing button")
    orca.step("Enter ohne Baumdurchlauf", lambda: key("Return"), r"\bKein Baumdurchlauf gewählt\b",
              "that no order is chosen")
    # The radio group is no Tab stop until an item is chosen: a click
    # chooses "Inorder", as the flat-review click does.
    inorder = find(window, pyatspi.ROLE_RADIO_BUTTON, "Inorder")
    x, y = centre(inorder)
    orca.step("Klick auf \"Inorder\"", lambda: (move_pointer(x, y), xdotool("click", "1")),
              r"\bInorder\b", "Inorder chosen")
    wait_until(lambda: inorder.getState().contains(pyatspi.STATE_CHECKED), "Inorder checked")
    orca.step("Umschalt+Tab zur Ausgabe", lambda: key("shift+Tab"), r"\bAusgabe\b",
              "the output field")
    orca.step("Umschalt+Tab zu \"Ausgeben\"", lambda: key("shift+Tab"), r"\bAusgeben\b",
              "the listing button")
    orca.step("Enter mit Inorder", lambda: key("Return"), r"\bInorder: 20 30 50 60 70 80\.?$",
              "the listing")


def spread(orca):
    """Every step of "Breite" is spoken, also after the first."""
    for _ in range(8):
        # Orca names the control that has the focus, ending with a period.
        orca.step("Tab", lambda: key("Tab"), r"\.$", "the next control")
        if any(re.match(r"Breite\b", said) for said in orca.transcript[-1][1]):
            break
    else:
        raise Failure("Tab never reached \"Breite\"")
    for name, value in (("Up", 1), ("Up", 2), ("Up", 3), ("Down", 2)):
        orca.step(name, lambda: key(name), r"(^|\s)%d\b" % value, "the value %d spoken" % value)


def nul_token(orca, window):
    """A pasted token with a NUL in it: the error box is spoken whole."""
    owner_program = os.environ.get("SUCHBAUM_CLIPBOARD_OWNER")
    if not owner_program:
        raise Failure("SUCHBAUM_CLIPBOARD_OWNER names no clipboard owner")
    insert_field = find(window, pyatspi.ROLE_TEXT, "Knoten einfügen")
    token = os.path.join(os.path.dirname(orca.log_path), "nul-token.txt")
    with open(token, "wb") as out:
        out.write(b"7 1\x002 6")
    owner = subprocess.Popen([owner_program, token], stdout=subprocess.PIPE, text=True)
    try:
        if not select.select([owner.stdout], [], [], TIMEOUT)[0]:
            raise Failure("timed out after %.0f s waiting for the clipboard owner's \"ready\""
                          % TIMEOUT)
        if owner.stdout.readline().strip() != "ready":
            raise Failure("the clipboard owner did not start")
        x, y = centre(insert_field)
        orca.step("Klick ins Einfügefeld", lambda: (move_pointer(x, y), xdotool("click", "1")),
                  r"Knoten einfügen", "the insert field")
        orca.step("Strg+A, Strg+V", lambda: key("ctrl+a", "ctrl+v"), r".", "the paste")
        wait_until(lambda: text_of(insert_field).startswith("7 1"), "the pasted token")
        orca.step("Tab", lambda: key("Tab"), r"Knoten löschen", "the delete field")
        orca.step("Tab zu \"einfügen\"", lambda: key("Tab"), r"\beinfügen\b", "the insert button")
        orca.step("Enter", lambda: key("Return"), r"'1\u24002' ist kein gültiger Integerwert\.",
                  "the whole error message")
        orca.step("Escape", lambda: key("Escape"), r"\beinfügen\b", "the insert button again")
    finally:
        end_process(owner, "the clipboard owner")


if __name__ == "__main__":
    if importlib.util.find_spec("orca") is None:
        print("skipped: orca is not installed")
        sys.exit(77)
    try:
        main(*sys.argv[1:3])
    except Failure as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
