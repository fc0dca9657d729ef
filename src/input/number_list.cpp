// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/number_list.h"

#include "input/parse_integer.h"
#include "tree/list_insert.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <string>

namespace {

// Reads a token at `next` that is a plain decimal number of at most ten
// digits with an optional sign, as tryParseInteger() reads it, and moves
// `next` past it. Gives nothing for any other token, which then goes to
// tryParseInteger(), and leaves `next` where it was.
std::optional<std::int32_t> readPlainDecimal(const char16_t*& next, const char16_t* end)
{
    const char16_t* scan = next;
    const bool negative = *scan == u'-';
    if (*scan == u'-' || *scan == u'+')
        ++scan;
    const char16_t* const digits = scan;
    std::int64_t magnitude = 0;
    for (; scan != end && scan - digits < 11; ++scan) {
        const auto digit = static_cast<std::uint32_t>(*scan) - std::uint32_t{'0'};
        if (digit > 9)
            break;
        magnitude = magnitude * 10 + digit;
    }
    const std::ptrdiff_t count = scan - digits;
    if (count == 0 || count > 10 || (scan != end && *scan != u' '))
        return std::nullopt;
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    next = scan;
    return static_cast<std::int32_t>(value);
}

// UTF-16 to UTF-8, with a surrogate that has no partner written as '?'.
std::string utf8(std::u16string_view token)
{
    std::string result;
    result.reserve(token.size() * 3);
    for (std::size_t i = 0; i < token.size(); ++i) {
        char32_t code = token[i];
        if (code >= 0xD800 && code < 0xE000) {
            const bool paired = code < 0xDC00 && i + 1 < token.size() && token[i + 1] >= 0xDC00 &&
                                token[i + 1] < 0xE000;
            if (!paired) {
                result += '?';
                continue;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (token[++i] - 0xDC00);
        }
        if (code < 0x80) {
            result += static_cast<char>(code);
        } else if (code < 0x800) {
            result += static_cast<char>(0xC0 | (code >> 6));
            result += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            result += static_cast<char>(0xE0 | (code >> 12));
            result += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | (code >> 18));
            result += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return result;
}

// Room for every number `text` can hold, one per two characters. Only the
// part the numbers fill is ever touched, so the rest costs no memory.
void reserveForNumbers(ValueList& numbers, std::u16string_view text)
{
    try {
        // A list of random 32-bit numbers has one per 11.5 characters, one of
        // small numbers more: the pages for one per 8 are made ready ahead.
        numbers.reserve(std::min(text.size() / 2 + 1, ValueList::kMaxLength), text.size() / 8);
    } catch (const std::bad_alloc&) {
        // The list grows as the numbers come.
    }
}

} // namespace

void insertNumberList(std::u16string_view text, TNode*& link)
{
    // The numbers are read first and go into the tree as one list, which
    // costs a sort instead of a search for each. The numbers before a bad
    // token go in before the error leaves.
    ValueList numbers;
    std::optional<std::string> badToken;
    try {
        reserveForNumbers(numbers, text);
        const char16_t* next = text.data();
        const char16_t* const end = next + text.size();
        for (;;) {
            while (next != end && *next == u' ')
                ++next;
            if (next == end)
                break;
            const char16_t* const start = next;
            // Most tokens are plain decimal numbers, read as they are scanned.
            std::optional<std::int32_t> value = readPlainDecimal(next, end);
            if (!value) {
                while (next != end && *next != u' ')
                    ++next;
                std::string text8 =
                    utf8(std::u16string_view(start, static_cast<std::size_t>(next - start)));
                value = tryParseInteger(text8);
                if (!value) {
                    badToken = std::move(text8);
                    break;
                }
            }
            if (numbers.size() == ValueList::kMaxLength)
                insertList(link, std::move(numbers)); // the rest is a list of its own
            numbers.push_back(*value);
        }
    } catch (const std::bad_alloc&) {
        // No room for the rest of the list: the numbers read so far go in,
        // and the error leaves after them.
        insertList(link, std::move(numbers));
        throw;
    }
    insertList(link, std::move(numbers));
    if (badToken)
        throw EConvertError(*badToken);
}
