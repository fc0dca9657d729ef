// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Coordinates of the tree picture are 32-bit and wrap around the way
// two's-complement 32-bit arithmetic does: the sum is computed exactly in
// 64 bits and reduced modulo 2^32. Both conversions are well defined, so no
// signed overflow can happen, and a position pushed past the int32 range by
// a large spread comes out exactly where the 32-bit machine would put it.
constexpr std::int32_t wrapToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}
