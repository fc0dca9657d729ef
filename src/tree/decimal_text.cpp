#include "tree/decimal_text.h"

#include <charconv>

char* writeDecimal(char* out, std::int32_t value)
{
    // to_chars writes the shortest form with a leading '-' and no grouping.
    return std::to_chars(out, out + kMaxDecimalLength, value).ptr;
}

std::string decimalText(std::int32_t value)
{
    char buffer[kMaxDecimalLength];
    return std::string(buffer, writeDecimal(buffer, value));
}
