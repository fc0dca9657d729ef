// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Linked into the test programs of the sanitizer build. A library that is
// loaded and unloaded again while a program runs (Qt's Wayland platform loads
// the graphics driver that way and unloads it at the end) is gone by the time
// LeakSanitizer reports: a block it kept shows as "<unknown module>", and no
// suppression by library name can match it. This dlclose() leaves every
// library loaded until the program ends. Defined in the program and exported
// from it, it comes before the C library's in the search for the symbol, for
// every library of the process.
extern "C" int dlclose(void*)
{
    return 0;
}
