// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

// Longest decimal text of an int32: "-2147483648".
inline constexpr int kMaxDecimalLength = 11;

// Writes the decimal text of `value` (minus sign for negative values, no plus
// sign, no leading zeros, no grouping) to `out` and returns the end.
char* writeDecimal(char* out, std::int32_t value);

// The decimal text of `value`.
std::string decimalText(std::int32_t value);
