#include "support/reference_integer.h"

#include <string>

namespace {

int digitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// The digits after their leading zeros; empty when every digit is a zero.
std::string_view withoutLeadingZeros(std::string_view digits)
{
    std::size_t first = digits.find_first_not_of('0');
    return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

// Every character a digit of `base`, and at least one.
bool allDigits(std::string_view digits, int base)
{
    if (digits.empty())
        return false;
    for (char c : digits)
        if (digitValue(c, base) < 0)
            return false;
    return true;
}

std::int64_t valueOf(std::string_view digits, int base)
{
    std::int64_t value = 0;
    for (char c : digits)
        value = value * base + digitValue(c, base);
    return value;
}

// Two's complement of the low 32 bits, written out instead of relying on a cast.
std::int64_t asSigned32(std::int64_t value)
{
    value &= 0xFFFFFFFFLL;
    return value >= 0x80000000LL ? value - 0x100000000LL : value;
}

} // namespace

std::optional<std::int32_t> referenceInteger(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;

    bool minus = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        minus = text[at] == '-';
        ++at;
    }
    std::string_view rest = text.substr(at);

    std::size_t prefix = 0;
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        prefix = 2;
    else if (rest.starts_with("$") || rest.starts_with("x") || rest.starts_with("X"))
        prefix = 1;

    if (prefix > 0) {
        std::string_view digits = rest.substr(prefix);
        if (!allDigits(digits, 16))
            return std::nullopt;
        std::string_view significant = withoutLeadingZeros(digits);
        if (significant.size() > 8)
            return std::nullopt;
        std::int64_t value = asSigned32(valueOf(significant, 16));
        return static_cast<std::int32_t>(minus ? asSigned32(-value) : value);
    }

    if (!allDigits(rest, 10))
        return std::nullopt;
    std::string_view significant = withoutLeadingZeros(rest);
    if (significant.size() > 10)
        return std::nullopt;
    std::int64_t value = valueOf(significant, 10);
    if (minus)
        value = -value;
    if (value < -2147483648LL || value > 2147483647LL)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}
