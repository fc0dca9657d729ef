#include "input/number_list.h"

#include "input/parse_integer.h"
#include "tree/sequence_insert.h"

#include <array>
#include <span>

void insertNumberList(std::string_view text, TNode*& link)
{
    SequenceInserter inserter(link);
    // Converted numbers wait here and go into the tree a batch at a time,
    // which lets the tree fetch the nodes of several searches in parallel.
    // Every number before a bad token goes in before the error leaves.
    std::array<std::int32_t, 256> pending;
    std::size_t pendingCount = 0;
    const auto insertPending = [&] {
        inserter.insert(std::span<const std::int32_t>(pending.data(), pendingCount));
        pendingCount = 0;
    };

    std::size_t position = 0;
    while ((position = text.find_first_not_of(' ', position)) != std::string_view::npos) {
        std::size_t end = text.find(' ', position);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view token = text.substr(position, end - position);
        const std::optional<std::int32_t> value = tryParseInteger(token);
        if (!value) {
            insertPending();
            throw EConvertError(token);
        }
        pending[pendingCount++] = *value;
        if (pendingCount == pending.size())
            insertPending();
        position = end;
    }
    insertPending();
}
