// Feeds arbitrary bytes to the insert command's text handling: the whole
// input as one command, then, on the tree that leaves, the part after its
// first line feed as a second command. Each command must insert exactly
// the tokens before its first bad one (tokens are separated by runs of
// blanks), stop there with the conversion error naming that token, and leave
// the tree as insertValue() would have built it from the same numbers.

#include "input/number_list.h"
#include "input/parse_integer.h"
#include "support/fuzz_check.h"
#include "support/reference_integer.h"
#include "support/reference_tree.h"
#include "support/tree_checks.h"
#include "tree/search_tree.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The blank-separated tokens of `text`, split by hand.
std::vector<std::string_view> tokensOf(std::string_view text)
{
    std::vector<std::string_view> tokens;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ') {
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

    void command(std::string_view text)
    {
        std::optional<std::string> badToken;
        for (std::string_view token : tokensOf(text)) {
            const std::optional<std::int32_t> value = referenceInteger(token);
            if (!value) {
                badToken = std::string(token);
                break;
            }
            if (model_.insert(*value))
                pendingNew_.push_back(*value);
        }

        std::optional<std::string> thrown;
        try {
            insertNumberList(text, tree_);
        } catch (const EConvertError& error) {
            thrown = error.what();
        }
        FUZZ_REQUIRE(thrown.has_value() == badToken.has_value(),
                     "the command stops where no bad token is, or goes on past one");
        // what() is a C string: a token with a NUL byte shows only up to it.
        if (badToken)
            FUZZ_REQUIRE(*thrown == ("'" + *badToken + "' ist kein gültiger Integerwert").c_str(),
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
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ListRun run;
    run.command(input);
    if (const std::size_t lineFeed = input.find('\n'); lineFeed != std::string_view::npos)
        run.command(input.substr(lineFeed + 1));
    return 0;
}
