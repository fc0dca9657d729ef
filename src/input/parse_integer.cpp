// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/parse_integer.h"

namespace {

std::string conversionErrorMessage(std::string_view text)
{
    std::string message;
    message.reserve(text.size() + 40);
    message += '\'';
    message += text;
    message += "' ist kein gültiger Integerwert";
    return message;
}

bool isDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads hexadecimal digits up to the end of `digits`: at least one, at most 8
// after the leading zeros.
std::optional<std::uint32_t> readHex(std::string_view digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t value = 0;
    int significant = 0;
    for (char c : digits) {
        int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        if (significant > 0 || digit != 0) {
            if (++significant > 8)
                return std::nullopt;
        }
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Reads decimal digits up to the end of `digits` as a magnitude of at most
// `limit`.
std::optional<std::uint32_t> readDecimal(std::string_view digits, std::uint32_t limit)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (!isDecimalDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<std::int32_t> tryParseInteger(std::string_view text)
{
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);

    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    std::optional<std::uint32_t> magnitude;
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
        magnitude = readHex(rest.substr(1));
    } else if (rest.starts_with("0x") || rest.starts_with("0X")) {
        magnitude = readHex(rest.substr(2));
    } else {
        magnitude = readDecimal(rest, negative ? 2147483648u : 2147483647u);
    }
    if (!magnitude)
        return std::nullopt;

    // Negating in unsigned arithmetic keeps -2147483648 and hexadecimal
    // values with the top bit set well defined.
    std::uint32_t bits = negative ? 0u - *magnitude : *magnitude;
    return static_cast<std::int32_t>(bits);
}

EConvertError::EConvertError(std::string_view text)
    : std::runtime_error(conversionErrorMessage(text)), message_(conversionErrorMessage(text))
{
}

std::int32_t parseInteger(std::string_view text)
{
    if (auto value = tryParseInteger(text))
        return *value;
    throw EConvertError(text);
}
