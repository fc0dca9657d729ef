// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The insert field's text is UTF-16 and is read as it is. It must insert what
// the same text converted to UTF-8 by Qt inserts, and fail on the same token
// with the same message: Qt's conversion is the oracle.

#include "input/number_list.h"
#include "input/parse_integer.h"

#include "tree/search_tree.h"
#include "tree/traversal_listing.h"

#include <QString>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// What a list insert left: the tree in pre-order, and the error, if any.
struct Outcome {
    std::string preorder;
    std::string error;

    bool operator==(const Outcome&) const = default;
};

template <typename Text> Outcome insertInto(TNode*& tree, const Text& text)
{
    Outcome outcome;
    try {
        insertNumberList(text, tree);
    } catch (const EConvertError& error) {
        outcome.error = error.what();
    }
    PlainTextHolder out;
    listPreorder(tree, out);
    outcome.preorder = out.text();
    return outcome;
}

// Both ways into two trees that start out alike.
void expectSameAsUtf8(const std::u16string& text, const std::u16string& before = {})
{
    TNode* fromUtf16 = nullptr;
    TNode* fromUtf8 = nullptr;
    const QString qtext = QString::fromStdU16String(text);
    insertInto(fromUtf16, before);
    insertInto(fromUtf8, QString::fromStdU16String(before).toStdString());
    const Outcome utf16 = insertInto(fromUtf16, text);
    const Outcome utf8 = insertInto(fromUtf8, qtext.toStdString());
    EXPECT_EQ(utf16, utf8) << qtext.toStdString();
    releaseSubtree(fromUtf16);
    releaseSubtree(fromUtf8);
}

TEST(NumberListUtf16, ReadsAsItsUtf8Form)
{
    const std::u16string cases[] = {
        u"4 5 3 2 1",
        u"   4     5  3 ",
        u"$10 -0x1 +7 007 X7fffffff",
        u"2147483647 -2147483648 0 -0",
        u"2147483648",
        u"-2147483649",
        u"12345678901",
        u"00000000001",
        u"+ - -- +-1 $",
        u"1 2 3x 4",
        u"1\t2 3",
        u"1 ä 2",
        u"1 2€ 3",
        u"5 \U0001F600 6",
        u"7 8\xD800 9",
        u"7 \xDC00"
        u"8 9",
        u"\xD800",
        u"1\xD800\xD800\xDC00 2",
        u"\x0661\x0662 3", // Arabic-Indic digits are no digits here
        u"\xFF11 4",       // nor are fullwidth ones
    };
    for (const std::u16string& text : cases)
        expectSameAsUtf8(text);
}

TEST(NumberListUtf16, SeededRandomTextsReadAsTheirUtf8Form)
{
    // Pieces that lists are made of, and ones that break them.
    const std::u16string pieces[] = {u" ",          u"  ",         u"0",  u"1", u"7",
                                     u"9",          u"-",          u"+",  u"$", u"x",
                                     u"X",          u"0x",         u"f",  u"A", u"2147483647",
                                     u"2147483648", u"4294967295", u"\t", u"ä", u"\U0001F600",
                                     u"\xD800",     u"\xDC00"};
    std::mt19937 random(20261215);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 24);
    for (int round = 0; round < 3000; ++round) {
        std::u16string before;
        std::u16string text;
        for (int i = length(random); i > 0; --i)
            before += pieces[pick(random) % 8] + u" ";
        for (int i = length(random); i > 0; --i)
            text += pieces[pick(random)];
        expectSameAsUtf8(text, before);
        if (HasFailure())
            return;
    }
}

// Long lists take the list insert's radix sort; read either way, they give
// the same tree.
TEST(NumberListUtf16, ALongListReadsAsItsUtf8Form)
{
    std::mt19937 random(7);
    std::u16string text;
    for (int i = 0; i < 50'000; ++i) {
        text += QString::number(static_cast<std::int32_t>(random())).toStdU16String();
        text += i % 7 == 0 ? u"   " : u" ";
    }
    expectSameAsUtf8(text);
    expectSameAsUtf8(text + u" 12 zwölf 13");
}

} // namespace
