// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

// Asks the kernel to back the untouched buffer [data, data + bytes) with huge
// pages where it can. A buffer of tens of megabytes that is written once from
// start to end (a sort's keys, a slab of nodes, a listing's text) then costs
// one page fault per 2 MB instead of one per 4 KB; on a virtual machine those
// faults are most of the time such a buffer takes. Buffers below a few huge
// pages, and systems without transparent huge pages, are left as they are.
// Only the buffer's whole huge pages are affected; nothing is moved or freed.
void adviseHugePages(void* data, std::size_t bytes) noexcept;
