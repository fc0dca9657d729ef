// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into the test programs of the sanitizer build. A library that is
// loaded and unloaded again while a program runs (Qt's Wayland platform loads
// the graphics driver that way and unloads it when the display closes) takes
// its global variables with it: a block that only they pointed to looks
// leaked to LeakSanitizer at the end, and the report names no library
// ("<unknown module>"), so no suppression could tell it from a leak of ours.
// This dlclose() leaves every library loaded until the program ends, so
// LeakSanitizer sees what they still hold. Defined in the program and
// exported from it, it comes before the C library's in the search for the
// symbol, for every library of the process.
extern "C" int dlclose(void*)
{
    return 0;
}
