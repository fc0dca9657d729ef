// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <bit>
#include <cstdint>
#include <string>

// Longest decimal text of an int32: "-2147483648".
inline constexpr int kMaxDecimalLength = 11;

// Writes the decimal text of `value` (minus sign for negative values, no plus
// sign, no leading zeros, no grouping) to `out` and returns the end.
char* writeDecimal(char* out, std::int32_t value);
char16_t* writeDecimal(char16_t* out, std::int32_t value);

// The number of characters writeDecimal() writes for `value`.
inline int decimalLength(std::int32_t value)
{
    static constexpr std::uint32_t kPowersOfTen[] = {
        1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
    const std::uint32_t magnitude =
        value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    // log10 from the number of bits (1233 / 4096 is just above log10(2)),
    // then one correction.
    const int estimate = (std::bit_width(magnitude | 1u) * 1233) >> 12;
    const int digits = estimate + 1 - ((magnitude | 1u) < kPowersOfTen[estimate] ? 1 : 0);
    return digits + (value < 0 ? 1 : 0);
}

// The decimal text of `value`.
std::string decimalText(std::int32_t value);
