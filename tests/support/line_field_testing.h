// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

class QAccessibleEvent;

// Hooks into the line fields for tests and fuzzers; the program itself never
// includes this header.
struct LineFieldTesting {
    // Called with the length of every new text a field is about to build; a
    // check that throws std::bad_alloc stands for the memory running out
    // there. nullptr (the default) checks nothing.
    using AllocationCheck = void (*)(qsizetype length);
    static void setAllocationCheck(AllocationCheck check);

    // The fields report their changes, caret moves and selections to Qt's
    // accessibility while it is active. An observer set here gets the events
    // instead, whether a screen reader listens or not. nullptr (the default)
    // goes back to Qt's accessibility.
    using AccessibilityObserver = void (*)(QAccessibleEvent* event);
    static void setAccessibilityObserver(AccessibilityObserver observer);
};
