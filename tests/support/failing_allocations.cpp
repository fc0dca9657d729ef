// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The C library's allocator, replaced by one that forwards to it: glibc's own
// entry points, or AddressSanitizer's where it takes their place. Nothing
// here may allocate.

#include "failing_allocations.h"

#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

extern "C" {
#if defined(__SANITIZE_ADDRESS__)
void* __interceptor_malloc(std::size_t size);
void* __interceptor_calloc(std::size_t count, std::size_t size);
void* __interceptor_realloc(void* block, std::size_t size);
void __interceptor_free(void* block);
#define SUCHBAUM_REAL(name) __interceptor_##name
#else
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
#define SUCHBAUM_REAL(name) __libc_##name
#endif
}

// Every function of this file lies in a section of its own, so that a stack
// walk can tell its frames from the program's. They run before AddressSanitizer
// has its shadow memory, so they are not instrumented.
#define SUCHBAUM_HOOK                                                                              \
    __attribute__((section("suchbaum_allocation_hook"), noinline,                                  \
                   no_sanitize("address", "undefined")))
extern "C" const char __start_suchbaum_allocation_hook[];
extern "C" const char __stop_suchbaum_allocation_hook[];

namespace {

// Read with the compiler's atomic built-ins: std::atomic's members would be
// instrumented.
bool armed = false;
pthread_t armedThread{};
long counted = 0;
long failing = 0;
bool hasFailed = false;

template <typename T> SUCHBAUM_HOOK T load(const T& value)
{
    return __atomic_load_n(&value, __ATOMIC_SEQ_CST);
}

template <typename T> SUCHBAUM_HOOK void store(T& place, T value)
{
    __atomic_store_n(&place, value, __ATOMIC_SEQ_CST);
}

thread_local bool walking = false;
thread_local bool inOperatorNew = false;

SUCHBAUM_HOOK bool startsWith(const char* text, const char* start)
{
    return text && std::strncmp(text, start, std::strlen(start)) == 0;
}

// Whether an allocation comes from the program's own code: from a frame of
// the executable, reached through nothing but the C and C++ libraries and
// Qt's strings and arrays. Qt's other code (fonts, painting, events) does not
// expect an allocation to fail and is left alone.
SUCHBAUM_HOOK bool fromOwnCode()
{
    void* frames[12];
    walking = true;
    const int count = backtrace(frames, 12);
    walking = false;
    static Dl_info self{};
    if (!self.dli_fbase)
        dladdr(reinterpret_cast<void*>(&fromOwnCode), &self);
    for (int i = 1; i < count; ++i) {
        Dl_info frame{};
        if (!dladdr(frames[i], &frame))
            return false;
        const char* address = static_cast<const char*>(frames[i]);
        if (address >= __start_suchbaum_allocation_hook &&
            address < __stop_suchbaum_allocation_hook)
            continue;
        if (frame.dli_fbase == self.dli_fbase)
            return true;
        const char* file = frame.dli_fname ? std::strrchr(frame.dli_fname, '/') : nullptr;
        file = file ? file + 1 : frame.dli_fname;
        if (startsWith(file, "libc.so") || startsWith(file, "libstdc++") ||
            startsWith(file, "libasan") || startsWith(file, "libubsan"))
            continue;
        if (startsWith(file, "libQt6Core") && (startsWith(frame.dli_sname, "_ZN10QArrayData") ||
                                               startsWith(frame.dli_sname, "_ZN7QString") ||
                                               startsWith(frame.dli_sname, "_ZN10QByteArray") ||
                                               startsWith(frame.dli_sname, "_ZNK7QString")))
            continue;
        return false;
    }
    return false;
}

SUCHBAUM_HOOK bool failsNow()
{
    if (!load(armed) || walking || inOperatorNew ||
        !pthread_equal(pthread_self(), load(armedThread)))
        return false;
    if (!fromOwnCode())
        return false;
    const long number = __atomic_add_fetch(&counted, 1, __ATOMIC_SEQ_CST);
    if (number != load(failing))
        return false;
    store(hasFailed, true);
    return true;
}

SUCHBAUM_HOOK void* allocateOrThrow(std::size_t size)
{
    if (failsNow())
        throw std::bad_alloc();
    inOperatorNew = true;
    void* block = std::malloc(size == 0 ? 1 : size);
    inOperatorNew = false;
    if (!block)
        throw std::bad_alloc();
    return block;
}

SUCHBAUM_HOOK void* allocateOrNull(std::size_t size) noexcept
{
    if (failsNow())
        return nullptr;
    inOperatorNew = true;
    void* block = std::malloc(size == 0 ? 1 : size);
    inOperatorNew = false;
    return block;
}

} // namespace

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer checks at its start that it comes first among the
// libraries; with malloc() defined here the check fails although it does come
// first (readelf -d shows libasan first), so it is left out.
extern "C" SUCHBAUM_HOOK const char* __asan_default_options()
{
    return "verify_asan_link_order=0";
}
#endif

namespace failing_allocations {

void arm(long failingNumber)
{
    store(counted, 0L);
    store(failing, failingNumber);
    store(hasFailed, false);
    store(armedThread, pthread_self());
    store(armed, true);
}

long disarm()
{
    store(armed, false);
    return load(counted);
}

bool failed()
{
    return load(hasFailed);
}

} // namespace failing_allocations

extern "C" {

SUCHBAUM_HOOK void* malloc(std::size_t size)
{
    return failsNow() ? nullptr : SUCHBAUM_REAL(malloc)(size);
}

SUCHBAUM_HOOK void* calloc(std::size_t count, std::size_t size)
{
    return failsNow() ? nullptr : SUCHBAUM_REAL(calloc)(count, size);
}

SUCHBAUM_HOOK void* realloc(void* block, std::size_t size)
{
    return failsNow() ? nullptr : SUCHBAUM_REAL(realloc)(block, size);
}

SUCHBAUM_HOOK void free(void* block)
{
    SUCHBAUM_REAL(free)(block);
}
}

// Through malloc() above, so that AddressSanitizer's own operator new, which
// does not call malloc(), is replaced as well. Each new is counted once.
SUCHBAUM_HOOK void* operator new(std::size_t size)
{
    return allocateOrThrow(size);
}

SUCHBAUM_HOOK void* operator new[](std::size_t size)
{
    return allocateOrThrow(size);
}

SUCHBAUM_HOOK void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size);
}

SUCHBAUM_HOOK void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return allocateOrNull(size);
}

SUCHBAUM_HOOK void operator delete(void* block) noexcept
{
    std::free(block);
}

SUCHBAUM_HOOK void operator delete[](void* block) noexcept
{
    std::free(block);
}

SUCHBAUM_HOOK void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

SUCHBAUM_HOOK void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}
