// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every malloc(), calloc(), realloc() and operator new of the program that
// compiles failing_allocations.cpp goes through a counter, which makes one
// chosen allocation fail. Only the thread that armed it counts, and only the
// allocations of the program's own code and of the Qt strings and arrays it
// uses: the rest of Qt does not expect an allocation to fail. While it is not
// armed, an allocation costs one test more than usual.
namespace failing_allocations {

// From now on, counts the calling thread's allocations from 1 and makes the
// `failing`-th fail (none when `failing` is 0).
void arm(long failing);

// Stops counting; returns how many allocations were made while armed,
// including the one that failed.
long disarm();

// Whether the chosen allocation came and failed since the last arm().
bool failed();

} // namespace failing_allocations
