// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

// Asks the kernel to back the untouched buffer [data, data + bytes) with huge
// pages where it can. A buffer of tens of megabytes that is written once from
// start to end (a sort's keys, a slab of nodes, a listing's text) then costs
// one page fault per 2 MB instead of one per 4 KB; on a virtual machine those
// faults are most of the time such a buffer takes. Buffers below a few huge
// pages, and systems without transparent huge pages, are left as they are.
// Only the buffer's whole huge pages are affected; nothing is moved or freed.
void adviseHugePages(void* data, std::size_t bytes) noexcept;

// Has the pages of a fresh buffer made ready on a second thread, from the
// buffer's end towards its start, while the caller fills it from the start.
// The kernel clears every page it hands out; for a buffer of hundreds of
// megabytes that is a large part of filling it, and two cores do it in about
// half the time. The helper never writes the buffer itself: the kernel maps
// cleared pages where there are none yet and leaves the others alone, so the
// caller's writes are never disturbed. Buffers below a few huge pages, and
// systems that cannot prepare pages this way, get no helper.
//
// The helper stops at its next piece when the object is destroyed, which
// waits for it; the buffer must live until then.
class PagePreparation {
public:
    // Where the helper starts: at the end, for a buffer that the caller fills
    // whole; or at the start, ahead of the caller, for a buffer of which the
    // caller may fill only a part.
    enum class From { End, Start };

    PagePreparation(void* data, std::size_t bytes, From from = From::End) noexcept;
    ~PagePreparation();
    PagePreparation(const PagePreparation&) = delete;
    PagePreparation& operator=(const PagePreparation&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread helper_;
};
