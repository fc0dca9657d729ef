// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Feeds arbitrary bytes to the insert command's text handling, as the
// UTF-16 text of the insert field: the whole input as one command, then, on
// the tree that leaves, the part after its first line feed as a second
// command. Each command must insert exactly the tokens before its first bad
// one (tokens are separated by runs of blanks), stop there with the
// conversion error naming that token as Qt writes it in UTF-8, and leave the
// tree as insertValue() would have built it from the same numbers.

#include "input/number_list.h"
#include "input/parse_integer.h"
#include "support/fuzz_check.h"
#include "support/reference_integer.h"
#include "support/reference_tree.h"
#include "support/reference_utf8.h"
#include "support/tree_checks.h"
#include "tree/search_tree.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool continues(const std::uint8_t* at, const std::uint8_t* end, int count)
{
    for (int i = 1; i <= count; ++i)
        if (at + i >= end || (at[i] & 0xC0) != 0x80)
            return false;
    return true;
}

// The input as the field's text. It is read as UTF-8, so that the seeds and
// the dictionary stay readable, but leniently, so that any UTF-16 text can
// come: the three-byte form of a surrogate gives that surrogate alone, and a
// byte that starts no whole sequence stands for the character of its own
// value.
std::u16string fieldText(const std::uint8_t* data, std::size_t size)
{
    std::u16string text;
    const std::uint8_t* const end = data + size;
    for (const std::uint8_t* at = data; at < end;) {
        const std::uint8_t lead = *at;
        char32_t code = lead;
        int length = 1;
        if (lead >= 0xC0 && lead < 0xE0 && continues(at, end, 1)) {
            code = (lead & 0x1Fu) << 6 | (at[1] & 0x3Fu);
            length = 2;
        } else if (lead >= 0xE0 && lead < 0xF0 && continues(at, end, 2)) {
            code = (lead & 0x0Fu) << 12 | (at[1] & 0x3Fu) << 6 | (at[2] & 0x3Fu);
            length = 3;
        } else if (lead >= 0xF0 && lead < 0xF8 && continues(at, end, 3)) {
            code = (lead & 0x07u) << 18 | (at[1] & 0x3Fu) << 12 | (at[2] & 0x3Fu) << 6 |
                   (at[3] & 0x3Fu);
            length = 4;
            if (code > 0x10FFFF) {
                code = lead;
                length = 1;
            }
        }
        if (code >= 0x10000) {
            text += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            text += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            text += static_cast<char16_t>(code);
        }
        at += length;
    }
    return text;
}

// The blank-separated tokens of `text`, split by hand.
std::vector<std::u16string_view> tokensOf(std::u16string_view text)
{
    std::vector<std::u16string_view> tokens;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == u' ') {
            if (i > start)
                tokens.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return tokens;
}

class ListRun {
public:
    ~ListRun() { releaseSubtree(tree_); }

    void command(std::u16string_view text)
    {
        std::optional<std::string> badToken;
        for (std::u16string_view token : tokensOf(text)) {
            const std::string utf8 =
                referenceUtf8(QStringView(token.data(), static_cast<qsizetype>(token.size())));
            const std::optional<std::int32_t> value = referenceInteger(utf8);
            if (!value) {
                badToken = utf8;
                break;
            }
            if (model_.insert(*value))
                pendingNew_.push_back(*value);
        }

        std::optional<std::string> thrown;
        try {
            insertNumberList(text, tree_);
        } catch (const EConvertError& error) {
            thrown = error.message();
        }
        FUZZ_REQUIRE(thrown.has_value() == badToken.has_value(),
                     "the command stops where no bad token is, or goes on past one");
        if (badToken)
            FUZZ_REQUIRE(*thrown == "'" + *badToken + "' ist kein gültiger Integerwert",
                         "the conversion error names another token");

        for (std::int32_t value : pendingNew_) {
            const TNode* node = nodeHolding(tree_, value);
            FUZZ_REQUIRE(node != nullptr, "a number before the bad token is missing");
            nodeOf_[value] = node;
        }
        pendingNew_.clear();
        checkTree(tree_, model_, nodeOf_);
    }

private:
    TNode* tree_ = nullptr;
    ReferenceTree model_;
    std::map<std::int32_t, const TNode*> nodeOf_;
    std::vector<std::int32_t> pendingNew_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::u16string input = fieldText(data, size);
    ListRun run;
    run.command(input);
    if (const std::size_t lineFeed = input.find(u'\n'); lineFeed != std::u16string::npos)
        run.command(std::u16string_view(input).substr(lineFeed + 1));
    return 0;
}
