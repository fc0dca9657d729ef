# SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Uses suchbaum through the accessibility bus alone, as a client program
for a blind user would: inserts numbers through the insert button, rebuilds
the drawn tree from the box's accessible objects and compares it with a
search tree built here and with the program's own pre-order listing, and
picks circles through their action "Klicken". Each command tells the box's
new description once, or not at all when it reads as before.

Usage (inside accessibility_session.sh): accessible_tree_test.py PROGRAM OUTPUT_FOLDER"""

import os
import random
import sys

import pyatspi

from a11y_desktop import (EventLog, Failure, circles_of, do_action, end_process, find, key,
                          preorder, rebuild_tree, start_program, text_of, type_text, wait_until)

FIRST_ROW, ROW_SPACING, HIT_HALF_SIZE = 20, 30, 10


class Node:
    def __init__(self, value):
        self.value, self.left, self.right = value, None, None


def search_tree(numbers):
    """The unbalanced search tree of the numbers, duplicates dropped."""
    root = None
    for value in numbers:
        link, parent = root, None
        while link is not None and link.value != value:
            parent, link = link, (link.left if value < link.value else link.right)
        if link is not None:
            continue
        if parent is None:
            root = Node(value)
        elif value < parent.value:
            parent.left = Node(value)
        else:
            parent.right = Node(value)
    return root


def expected_circles(root, box_width, box_height):
    """value -> (level, centre x, centre y, parent value, side) of each node
    as the drawing places it with the spread 0, in box coordinates."""
    placed = {}
    pending = [(root, 0, box_width // 2, box_height // 2, None, None)]
    while pending:
        node, level, x, span, parent, side = pending.pop()
        if node is None:
            continue
        span //= 2
        placed[node.value] = (level, x, FIRST_ROW + ROW_SPACING * level, parent, side)
        pending.append((node.left, level + 1, x - span, span, node.value, "linkes"))
        pending.append((node.right, level + 1, x + span, span, node.value, "rechtes"))
    return placed


def check(condition, message):
    if not condition:
        raise Failure(message)


def main(program, output):
    process, _app, window = start_program(program, os.path.join(output, "suchbaum.log"))
    try:
        run(window)
    finally:
        end_process(process, "suchbaum")


def check_told(told, times, what):
    check(len(told) == times, "%s told the description %d times, expected %d: %r"
          % (what, len(told), times, told))


def run(window):
    log = EventLog()
    insert_field = find(window, pyatspi.ROLE_TEXT, "Knoten einfügen")
    delete_field = find(window, pyatspi.ROLE_TEXT, "Knoten löschen")
    listing_field = find(window, pyatspi.ROLE_TEXT, "Ausgabe")
    box = find(window, pyatspi.ROLE_CANVAS, "Baum")

    # Random numbers, always the same ones, with repeats: a tree of eight
    # levels, whose deep levels stand so close that circles share points.
    numbers = random.Random(6).choices(range(-50, 150), k=40)
    tree = search_tree(numbers)
    box_x, box_y, box_width, box_height = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    expected = expected_circles(tree, box_width, box_height)
    check(max(level for level, *_ in expected.values()) <= 8,
          "the test's tree must fit into the box")

    # The insert field has the focus when the window opens.
    text = " ".join(str(n) for n in numbers)
    wait_until(lambda: insert_field.getState().contains(pyatspi.STATE_FOCUSED),
               "the focus in the insert field")
    key("ctrl+a")
    type_text(text)
    wait_until(lambda: text_of(insert_field) == text, "the numbers in the insert field")
    insert_button = find(window, pyatspi.ROLE_PUSH_BUTTON, "einfügen")
    check_told(log.command(lambda: do_action(insert_button, "Press"), "the insert"), 1,
               "the insert")

    circles = wait_until(lambda: (lambda c: len(c) == len(expected) and c)(circles_of(box)),
                         "%d circles in the box" % len(expected))

    # The tree, rebuilt from the names alone, is the search tree of the numbers.
    top = rebuild_tree(circles)
    check(top.value == tree.value, "top circle %r, expected %d" % (top, tree.value))
    for circle in circles:
        level, x, y, parent, side = expected.get(circle.value, (None,) * 5)
        check(level is not None, "%r shows a number not in the tree" % circle)
        check((circle.level, circle.parent_value, circle.side) == (level, parent, side),
              "%r: expected level %s below %s as %s child" % (circle, level, parent, side))
        # Each circle is where it is drawn: its pick square on the screen.
        square = (box_x + x - HIT_HALF_SIZE, box_y + y - HIT_HALF_SIZE,
                  2 * HIT_HALF_SIZE + 1, 2 * HIT_HALF_SIZE + 1)
        check(circle.extents == square, "%r: expected the extents %r" % (circle, square))
        check(not circle.selected, "%r is selected before any pick" % circle)
        check(circle.obj.parent == box, "%r is not a child of the box" % circle)

    # The program's own pre-order listing fixes the same shape.
    do_action(find(window, pyatspi.ROLE_RADIO_BUTTON, "Preorder"), "Toggle")
    do_action(find(window, pyatspi.ROLE_PUSH_BUTTON, "Ausgeben"), "Press")
    listing = wait_until(lambda: text_of(listing_field), "the listing in the output field")
    check([int(n) for n in listing.split()] == preorder(top),
          "listing %r, rebuilt pre-order %r" % (listing, preorder(top)))

    # "Klicken" on a circle does what a press on its centre does: every circle
    # whose square holds the centre turns blue, and the smallest of their
    # numbers goes into the delete field. One circle stands alone, one shares
    # its centre with a neighbour's square.
    def squares_at(circle):
        x, y = circle.extents[0] + HIT_HALF_SIZE, circle.extents[1] + HIT_HALF_SIZE
        return {c.value for c in circles
                if c.extents[0] <= x < c.extents[0] + c.extents[2]
                and c.extents[1] <= y < c.extents[1] + c.extents[3]}

    lone = max((c for c in circles if squares_at(c) == {c.value}), key=lambda c: c.level)
    shared = [c for c in circles if len(squares_at(c)) > 1]
    check(shared, "the test's tree must have circles that share a point")
    focused = pyatspi.findDescendant(window, lambda o: o.getState().contains(pyatspi.STATE_FOCUSED))
    for value in (lone.value, max(c.value for c in shared)):
        # A pick draws a new picture, whose circles are new objects.
        target = next(c for c in circles if c.value == value)
        hit = squares_at(target)
        check_told(log.command(lambda: do_action(target.obj, "Klicken"), "a pick"), 1,
                   "picking %r" % target)
        wait_until(lambda: text_of(delete_field) == str(min(hit)),
                   "%d in the delete field after picking %r" % (min(hit), target))
        circles = wait_until(lambda: (lambda c: len(c) == len(expected) and c)(circles_of(box)),
                             "the circles of the new picture")
        selected = {c.value for c in circles if c.selected}
        check(selected == hit, "after picking %r, selected %r, expected %r"
              % (target, sorted(selected), sorted(hit)))
        check(focused.getState().contains(pyatspi.STATE_FOCUSED),
              "the pick took the focus from %r" % focused.name)
        print("picked %r: delete field %r, selected %r" % (target.name, text_of(delete_field),
                                                             sorted(selected)))

    print("%d circles rebuilt into the tree listed as %r" % (len(circles), listing))

    # The insert after a pick draws the same tree without the pick, the same
    # pick again reads as before; a picked leaf deleted, then deleted once more.
    check_told(log.command(lambda: do_action(insert_button, "Press"), "the insert"), 1,
               "the insert after a pick")
    circles = wait_until(lambda: (lambda c: len(c) == len(expected) and c)(circles_of(box)),
                         "the circles of the new picture")
    rebuild_tree(circles)
    leaf = next(c for c in circles if c.left is None and c.right is None
                and squares_at(c) == {c.value})
    delete_button = find(window, pyatspi.ROLE_PUSH_BUTTON, "löschen")
    for what, times in (("picking %r" % leaf, 1), ("picking %r again" % leaf, 0)):
        check_told(log.command(lambda: do_action(leaf.obj, "Klicken"), what), times, what)
        wait_until(lambda: text_of(delete_field) == str(leaf.value), "%d picked" % leaf.value)
        circles = wait_until(lambda: (lambda c: len(c) == len(expected) and c)(circles_of(box)),
                             "the circles of the new picture")
        leaf = next(c for c in circles if c.value == leaf.value)
    for what, times in (("deleting the picked %d" % leaf.value, 1),
                        ("deleting the absent %d" % leaf.value, 0)):
        check_told(log.command(lambda: do_action(delete_button, "Press"), what), times, what)
    print("each command told the description once, or not at all when it read the same")


if __name__ == "__main__":
    try:
        main(*sys.argv[1:3])
    except Failure as failure:
        print("FAILED: %s" % failure)
        sys.exit(1)
