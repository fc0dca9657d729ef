#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A second, deliberately simple reading of the accepted number syntax, kept
// apart from parseInteger() so that the fuzzers can compare the two:
//   1. any number of leading blanks (the space character only);
//   2. then at most one sign, + or -;
//   3. then either decimal digits 0-9 (leading zeros allowed) whose signed
//      value lies in -2147483648..2147483647;
//   4. or one of the prefixes $, x, X, 0x, 0X followed by hexadecimal digits,
//      at most 8 of them after the leading zeros, read as 32 bits two's
//      complement; a minus sign negates that 32-bit value;
//   5. and nothing after the number.
// Gives no value for any other text.
std::optional<std::int32_t> referenceInteger(std::string_view text);
