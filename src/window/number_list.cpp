#include "number_list.h"

#include "parse_integer.h"
#include "tree/sequence_insert.h"

void insertNumberList(std::string_view text, TNode*& link)
{
    SequenceInserter inserter(link);
    std::size_t position = 0;
    while (true) {
        position = text.find_first_not_of(' ', position);
        if (position == std::string_view::npos)
            return;
        std::size_t end = text.find(' ', position);
        if (end == std::string_view::npos)
            end = text.size();
        inserter.insert(parseInteger(text.substr(position, end - position)));
        position = end;
    }
}
