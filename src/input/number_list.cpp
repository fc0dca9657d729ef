// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/number_list.h"

#include "input/parse_integer.h"
#include "tree/sequence_insert.h"

#include <new>
#include <optional>
#include <span>
#include <vector>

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
            const std::optional<std::int32_t> value = tryParseInteger(token);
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
