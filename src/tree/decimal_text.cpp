// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/decimal_text.h"

#include <algorithm>
#include <charconv>

char* writeDecimal(char* out, std::int32_t value)
{
    // to_chars writes the shortest form with a leading '-' and no grouping.
    return std::to_chars(out, out + kMaxDecimalLength, value).ptr;
}

char16_t* writeDecimal(char16_t* out, std::int32_t value)
{
    char buffer[kMaxDecimalLength];
    return std::copy(buffer, writeDecimal(buffer, value), out);
}

std::string decimalText(std::int32_t value)
{
    char buffer[kMaxDecimalLength];
    return std::string(buffer, writeDecimal(buffer, value));
}
