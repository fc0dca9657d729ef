// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a text is no integer. The message names the whole text:
// "'<text>' ist kein gültiger Integerwert". what() ends at the first NUL
// character, as any C string does; message() holds every character.
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(std::string_view text);

    // The whole message (UTF-8), NUL characters of the text included.
    const std::string& message() const noexcept { return message_; }

private:
    std::string message_;
};

// Converts `text` (UTF-8) to a signed 32-bit integer. Accepted: leading
// blanks (the space character only), at most one sign, then either decimal
// digits 0-9 within the int32 range, or a hexadecimal number after one of the
// prefixes $, x, X, 0x, 0X with at most 8 digits after its leading zeros, read
// as 32 bits two's complement (a minus sign negates it). Nothing may follow.
// Any other text throws EConvertError.
std::int32_t parseInteger(std::string_view text);

// Like parseInteger(), but gives no value instead of throwing.
std::optional<std::int32_t> tryParseInteger(std::string_view text);
