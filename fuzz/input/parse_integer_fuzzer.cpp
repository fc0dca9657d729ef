// Compares parseInteger() with the simple reference reading of the number
// syntax on every input: both must accept or reject, with the same value, and
// a rejection must name the whole text in its message.

#include "input/parse_integer.h"
#include "support/fuzz_check.h"
#include "support/reference_integer.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<std::int32_t> expected = referenceInteger(text);

    const std::optional<std::int32_t> tried = tryParseInteger(text);
    FUZZ_REQUIRE(tried.has_value() == expected.has_value(), "tryParseInteger accepts differently");
    if (expected)
        FUZZ_REQUIRE(*tried == *expected, "tryParseInteger gives another value");

    try {
        const std::int32_t value = parseInteger(text);
        FUZZ_REQUIRE(expected.has_value(), "parseInteger accepts a text that is no integer");
        FUZZ_REQUIRE(value == *expected, "parseInteger gives another value");
    } catch (const EConvertError& error) {
        FUZZ_REQUIRE(!expected.has_value(), "parseInteger rejects an integer");
        // what() is a C string: a text with a NUL byte shows only up to it.
        const std::string message = "'" + std::string(text) + "' ist kein gültiger Integerwert";
        FUZZ_REQUIRE(std::strcmp(error.what(), message.c_str()) == 0,
                     "the conversion error names another text");
    }
    return 0;
}
