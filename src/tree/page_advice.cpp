// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/page_advice.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <system_error>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
// Smaller buffers come from the heap's arenas, which they share with others.
constexpr std::size_t kAdviseFrom = 4 * kHugePage;
// A helper is worth starting for buffers of this size on.
constexpr std::size_t kPrepareFrom = 32 * kHugePage;
// The helper prepares this much at a time, and looks at its stop sign between.
constexpr std::uintptr_t kPreparePiece = 4 * kHugePage;

// The whole huge pages of [data, data + bytes), as addresses [first, last);
// empty (first >= last) when there are none.
struct HugePages {
    std::uintptr_t first;
    std::uintptr_t last;
};

HugePages wholeHugePages(void* data, std::size_t bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    return {(start + kHugePage - 1) & ~(kHugePage - 1), (start + bytes) & ~(kHugePage - 1)};
}

} // namespace

void adviseHugePages(void* data, std::size_t bytes) noexcept
{
#ifdef MADV_HUGEPAGE
    if (data == nullptr || bytes < kAdviseFrom)
        return;
    const auto [first, last] = wholeHugePages(data, bytes);
    if (first < last)
        // Advice only: where the kernel declines, the buffer takes small pages.
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

PagePreparation::PagePreparation([[maybe_unused]] void* data, [[maybe_unused]] std::size_t bytes,
                                 [[maybe_unused]] From from) noexcept
{
#ifdef MADV_POPULATE_WRITE
    if (data == nullptr || bytes < kPrepareFrom)
        return;
    // Whole pieces only, from the first huge page boundary on: the pages
    // before it fill in as the caller writes them.
    const HugePages pages = wholeHugePages(data, bytes);
    if (pages.first >= pages.last)
        return;
    try {
        helper_ = std::thread([this, pages, from] {
            const std::uintptr_t count =
                (pages.last - pages.first + kPreparePiece - 1) / kPreparePiece;
            for (std::uintptr_t i = 0; i < count && !stop_.load(std::memory_order_relaxed); ++i) {
                const std::uintptr_t piece = from == From::Start ? i : count - 1 - i;
                const std::uintptr_t begin = pages.first + piece * kPreparePiece;
                const std::uintptr_t end = std::min(begin + kPreparePiece, pages.last);
                // Fails where the kernel cannot prepare pages (an older kernel,
                // or no memory left): the caller's writes fault them in as usual.
                if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) != 0)
                    return;
            }
        });
    } catch (const std::system_error&) {
        // No thread to be had: the pages come as the caller writes them.
    }
#endif
}

PagePreparation::~PagePreparation()
{
    stop_.store(true, std::memory_order_relaxed);
    if (helper_.joinable())
        helper_.join();
}
