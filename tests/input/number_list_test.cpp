// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/number_list.h"
#include "input/parse_integer.h"

#include "tree/search_tree.h"
#include "tree/traversal_listing.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Inserts the numbers of `text` as the insert command does, from the UTF-16
// text that the insert field holds.
void insertText(std::string_view text, TNode*& tree)
{
    insertNumberList(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String(), tree);
}

// Inserts into a tree of its own and lists it in pre-order, which shows both
// the values and the order in which they went in.
class NumberList : public testing::Test {
protected:
    void TearDown() override { releaseSubtree(tree); }

    std::string preorder() const
    {
        PlainTextHolder out;
        listPreorder(tree, out);
        return out.text();
    }

    TNode* tree = nullptr;
};

struct ListCase {
    const char* text;
    const char* preorder;
};

class NumberListInserts : public NumberList, public testing::WithParamInterface<ListCase> {};

TEST_P(NumberListInserts, EveryNumberInOrder)
{
    insertText(GetParam().text, tree);
    EXPECT_EQ(preorder(), GetParam().preorder) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberListInserts,
    testing::Values(ListCase{"4 5 3 2 1", " 4 3 2 1 5"}, ListCase{"4  5", " 4 5"},
                    ListCase{" 4 5", " 4 5"}, ListCase{"4 5   ", " 4 5"},
                    ListCase{"   4     5  3 ", " 4 3 5"}, ListCase{"", ""}, ListCase{"     ", ""},
                    ListCase{"4 4 4", " 4"}, ListCase{"$10 -0x1 +7 007", " 16 -1 7"},
                    ListCase{"2147483647 -2147483648 0", " 2147483647 -2147483648 0"}));

struct BadCase {
    const char* text;
    const char* badToken;
    const char* keptPreorder;
};

class NumberListStops : public NumberList, public testing::WithParamInterface<BadCase> {};

TEST_P(NumberListStops, AtTheFirstBadTokenKeepingWhatWentInBefore)
{
    try {
        insertText(GetParam().text, tree);
        FAIL() << '"' << GetParam().text << "\" was accepted";
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.what(),
                  std::string("'") + GetParam().badToken + "' ist kein gültiger Integerwert");
    }
    EXPECT_EQ(preorder(), GetParam().keptPreorder);
}

INSTANTIATE_TEST_SUITE_P(Texts, NumberListStops,
                         testing::Values(BadCase{"4 a 5", "a", " 4"}, BadCase{"4,5 6", "4,5", ""},
                                         BadCase{"1 4\t5 6", "4\t5", " 1"},
                                         BadCase{"3 2 1 x", "x", " 3 2 1"},
                                         BadCase{"  7   2147483648 8", "2147483648", " 7"},
                                         BadCase{"9 \t", "\t", " 9"}));

TEST_F(NumberList, AddsToATreeThatHoldsNodesAlready)
{
    insertText("4 5 3", tree);
    insertText("2 1 5", tree);
    EXPECT_EQ(preorder(), " 4 3 2 1 5");
}

TEST_F(NumberList, TakesAMillionNumbersInOneText)
{
    std::string text;
    for (int i = 1; i <= 1'000'000; ++i) {
        text += std::to_string(i);
        text += ' ';
    }
    insertText(text, tree);
    PlainTextHolder out;
    listInorder(tree, out);
    EXPECT_EQ(out.text().size(), text.size());
    EXPECT_TRUE(out.text().ends_with(" 999999 1000000"));
}

} // namespace

// Each token goes in as parseInteger() reads it, whichever way the list
// reads it: decimal numbers of every length around the int32 ends, with
// signs and leading zeros, next to texts that are no number.
TEST_F(NumberList, ReadsEachTokenAsParseIntegerDoes)
{
    std::vector<std::string> tokens{
        "0",           "-0",         "+0",          "-",           "+",           "--1",
        "+-1",         "1-",         "2147483647",  "2147483648",  "-2147483648", "-2147483649",
        "4294967296",  "9999999999", "-9999999999", "00000000001", "0000000000",  "02147483647",
        "+2147483647", "12a",        "1.5",         "$7fffffff",   "0x80000000",  "-x10"};
    std::mt19937 random(4);
    for (int i = 0; i < 2000; ++i) {
        std::string token = i % 3 == 0 ? "-" : i % 3 == 1 ? "+" : "";
        const int digits = std::uniform_int_distribution<int>(1, 12)(random);
        for (int d = 0; d < digits; ++d)
            token += static_cast<char>('0' + std::uniform_int_distribution<int>(0, 9)(random));
        tokens.push_back(token);
    }
    for (const std::string& token : tokens) {
        releaseSubtree(tree);
        const std::optional<std::int32_t> expected = tryParseInteger(token);
        try {
            insertText(token, tree);
            ASSERT_TRUE(expected) << token << " was accepted";
            ASSERT_NE(tree, nullptr);
            EXPECT_EQ(tree->value, *expected) << token;
        } catch (const EConvertError&) {
            EXPECT_FALSE(expected) << token << " was refused";
        }
    }
}
