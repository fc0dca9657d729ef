// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The insert field's text is UTF-16 and is read as it is. It must insert what
// the same text gives read token by token, each token converted to UTF-8 by Qt
// (support/reference_utf8.h) and read by tryParseInteger(), one insertValue()
// after the other; and fail on the same token with the same message.

#include "input/number_list.h"
#include "input/parse_integer.h"
#include "support/reference_utf8.h"

#include "tree/search_tree.h"
#include "tree/traversal_listing.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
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

std::string preorderOf(const TNode* tree)
{
    PlainTextHolder out;
    listPreorder(tree, out);
    return out.text();
}

Outcome listInsert(TNode*& tree, const std::u16string& text)
{
    Outcome outcome;
    try {
        insertNumberList(text, tree);
    } catch (const EConvertError& error) {
        outcome.error = error.message();
    }
    outcome.preorder = preorderOf(tree);
    return outcome;
}

// The reference: the blank-separated tokens one after the other.
Outcome tokenByToken(TNode*& tree, const std::u16string& text)
{
    Outcome outcome;
    const QStringList tokens = QString::fromStdU16String(text).split(u' ', Qt::SkipEmptyParts);
    for (const QString& token : tokens) {
        const std::string utf8 = referenceUtf8(token);
        const std::optional<std::int32_t> value = tryParseInteger(utf8);
        if (!value) {
            outcome.error = EConvertError(utf8).message();
            break;
        }
        tree = insertValue(tree, *value);
    }
    outcome.preorder = preorderOf(tree);
    return outcome;
}

// Both ways into two trees that start out alike.
void expectSameAsTokenByToken(const std::u16string& text, const std::u16string& before = {})
{
    TNode* read = nullptr;
    TNode* expected = nullptr;
    listInsert(read, before);
    tokenByToken(expected, before);
    EXPECT_EQ(listInsert(read, text), tokenByToken(expected, text))
        << QString::fromStdU16String(text).toStdString();
    releaseSubtree(read);
    releaseSubtree(expected);
}

TEST(NumberListUtf16, ReadsAsTokenByToken)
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
        expectSameAsTokenByToken(text);
}

TEST(NumberListUtf16, SeededRandomTextsReadAsTokenByToken)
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
        expectSameAsTokenByToken(text, before);
        if (HasFailure())
            return;
    }
}

// Long lists take the list insert's radix sort; they give the same tree.
TEST(NumberListUtf16, ALongListReadsAsTokenByToken)
{
    std::mt19937 random(7);
    std::u16string text;
    for (int i = 0; i < 50'000; ++i) {
        text += QString::number(static_cast<std::int32_t>(random())).toStdU16String();
        text += i % 7 == 0 ? u"   " : u" ";
    }
    expectSameAsTokenByToken(text);
    expectSameAsTokenByToken(text + u" 12 zwölf 13");
}

} // namespace
