// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/number_list.h"

#include "input/parse_integer.h"
#include "tree/sequence_insert.h"

#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace {

// The value of a token that is a plain decimal number of at most ten digits
// with an optional sign, as tryParseInteger() reads it; nothing for any other
// token, which then goes to tryParseInteger(). Most tokens of a long list are
// such numbers, and this is faster.
std::optional<std::int32_t> plainDecimal(std::string_view token)
{
    std::size_t i = 0;
    const bool negative = !token.empty() && token[0] == '-';
    if (!token.empty() && (token[0] == '-' || token[0] == '+'))
        i = 1;
    const std::size_t digits = token.size() - i;
    if (digits == 0 || digits > 10)
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < token.size(); ++i) {
        const unsigned digit = static_cast<unsigned char>(token[i]) - unsigned{'0'};
        if (digit > 9)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

} // namespace

void insertNumberList(std::string_view text, TNode*& link)
{
    // The numbers are read first and go into the tree as one list, which
    // costs a sort instead of a search for each. The numbers before a bad
    // token go in before the error leaves.
    std::vector<std::int32_t> numbers;
    std::optional<std::string_view> badToken;
    try {
        std::size_t position = 0;
        while ((position = text.find_first_not_of(' ', position)) != std::string_view::npos) {
            std::size_t end = text.find(' ', position);
            if (end == std::string_view::npos)
                end = text.size();
            const std::string_view token = text.substr(position, end - position);
            std::optional<std::int32_t> value = plainDecimal(token);
            if (!value)
                value = tryParseInteger(token);
            if (!value) {
                badToken = token;
                break;
            }
            numbers.push_back(*value);
            position = end;
        }
    } catch (const std::bad_alloc&) {
        // No room for the rest of the list: the numbers read so far go in,
        // and the error leaves after them.
        SequenceInserter(link).insert(numbers);
        throw;
    }
    SequenceInserter(link).insert(numbers);
    if (badToken)
        throw EConvertError(*badToken);
}
