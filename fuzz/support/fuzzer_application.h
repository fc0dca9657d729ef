// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The fuzzer's application: made on the first call (from
// LLVMFuzzerInitialize, on the main thread), the same one on every later call.
//
// libFuzzer ends the process with exit() and never returns to a main() of
// ours, yet the application has to end as at the end of main(): its
// destructor gives back the font cache and FreeType's faces, which Qt keeps
// per thread. Never ended, Qt 6.11 loses them during exit() and LeakSanitizer
// reports them; ended from an exit handler, it ends after Qt's own static
// objects and crashes. A thread-local object of the main thread is destroyed
// first thing in exit(), before the exit handlers and every static object,
// and after any thread-local object made while it was being constructed: the
// application ends while all of Qt still stands.
template <typename Application> Application& fuzzerApplication()
{
    thread_local Application application;
    return application;
}
