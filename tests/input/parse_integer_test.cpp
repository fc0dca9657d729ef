// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/parse_integer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Accepted {
    const char* text;
    std::int32_t value;
};

class ParseIntegerAccepts : public testing::TestWithParam<Accepted> {};

TEST_P(ParseIntegerAccepts, GivesTheValue)
{
    EXPECT_EQ(parseInteger(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIntegerAccepts,
    testing::Values(Accepted{"  12", 12}, Accepted{"+12", 12}, Accepted{"-12", -12},
                    Accepted{"007", 7}, Accepted{"$1F", 31}, Accepted{"0x1f", 31},
                    Accepted{"-$10", -16}, Accepted{"$FFFFFFFF", -1},
                    Accepted{"2147483647", 2147483647}, Accepted{"-2147483648", INT32_MIN},
                    Accepted{"0", 0}, Accepted{"-0", 0}, Accepted{"x1f", 31}, Accepted{"X1F", 31},
                    Accepted{"0X1F", 31}, Accepted{"+$7fffffff", 2147483647},
                    Accepted{"$80000000", INT32_MIN}, Accepted{"-$80000000", INT32_MIN},
                    Accepted{"-$FFFFFFFF", 1}, Accepted{"$000000000FFFFFFFF", -1},
                    Accepted{"0x00000000", 0}, Accepted{"000000000002147483647", 2147483647},
                    Accepted{"   -5", -5}));

class ParseIntegerRejects : public testing::TestWithParam<const char*> {};

TEST_P(ParseIntegerRejects, RaisesTheConversionErrorNamingTheWholeText)
{
    std::string text = GetParam();
    try {
        parseInteger(text);
        FAIL() << '"' << text << "\" was accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.what(), "'" + text + "' ist kein gültiger Integerwert");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseIntegerRejects,
    testing::Values("", " ", "12 ", "1 2", "--1", "-", "+", "$", "0x", "2147483648", "$100000000",
                    "+2147483648", "$0000000100000000", "-$100000000", "-2147483649", "+-1", "- 1",
                    "abc", "1,5", "1\t2", "\t1", "12a", "$G", "0x-1", "$-1", "00x1", "0xx1", "1e3",
                    "99999999999999999999", "x", "0X", "$1FFFFFFFF",
                    // Digits and blanks of other scripts count as other characters.
                    "\xd9\xa1",     // ARABIC-INDIC DIGIT ONE
                    "\xef\xbc\x91", // FULLWIDTH DIGIT ONE
                    "\xc2\xa0"
                    "1",             // NO-BREAK SPACE before 1
                    "1\xe2\x80\x83", // EM SPACE after 1
                    "\xe2\x88\x92"
                    "1" // MINUS SIGN
                    ));

TEST(ParseInteger, ErrorMessageKeepsTheTextExactlyAsGiven)
{
    try {
        parseInteger("  a b ");
        FAIL();
    } catch (const EConvertError& error) {
        EXPECT_STREQ(error.what(), "'  a b ' ist kein gültiger Integerwert");
    }
}

TEST(TryParseInteger, GivesNoValueWhereParseIntegerThrows)
{
    EXPECT_EQ(tryParseInteger("-$10"), -16);
    EXPECT_EQ(tryParseInteger("-"), std::nullopt);
    EXPECT_EQ(tryParseInteger(""), std::nullopt);
}

} // namespace
