// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Decodes the input into operations on the program's tree (insert, sequence
// and list insert, delete, find, clear, and inserts whose node allocation
// fails), applies each to the tree and to a plain reference tree built one
// value after the other, and compares the two after every operation: values,
// order, shape, listings, node identity, and one "asfASF" notice for each
// deletion of a node with two children.

#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/reference_tree.h"
#include "support/tree_checks.h"
#include "support/value_lists.h"
#include "tree/search_tree.h"
#include "tree/sequence_insert.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <new>
#include <set>
#include <span>
#include <vector>

namespace {

// Allocations that succeed before the installed failing allocator throws.
int allocationsBeforeFailure = 0;

TNode* failingAllocator(std::int32_t value)
{
    if (allocationsBeforeFailure-- <= 0)
        throw std::bad_alloc();
    return allocateNode(value);
}

class TreeRun {
public:
    TreeRun()
    {
        setNoticeHook([this](std::string_view message) {
            FUZZ_REQUIRE(message == kSuccessorNotice, "a deletion shows another notice");
            ++notices_;
        });
    }

    ~TreeRun()
    {
        setNoticeHook({});
        setNodeAllocator(nullptr);
        clearTree();
    }

    void run(FuzzInput& input)
    {
        while (!input.empty()) {
            const std::uint8_t kind = input.byte() % 16;
            if (kind < 5)
                insert(input.value());
            else if (kind < 8)
                insertSequence(input, -1);
            else if (kind < 12)
                erase(input.value());
            else if (kind < 14)
                find(input.value());
            else if (kind == 14)
                insertSequence(input, input.byte() % 128);
            else
                clear(input.byte() % 4 == 0);
            checkTree(root, model_, nodeOf_);
        }
    }

private:
    void recordNode(std::int32_t value)
    {
        const TNode* node = nodeHolding(root, value);
        FUZZ_REQUIRE(node != nullptr, "an inserted value is missing");
        nodeOf_[value] = node;
    }

    void insert(std::int32_t value)
    {
        TNode* const top = insertValue(root, value);
        FUZZ_REQUIRE(top == root, "insertValue gives another node than the link holds");
        if (model_.insert(value))
            recordNode(value);
    }

    // Inserts up to 127 values through one SequenceInserter, one by one, or
    // as one list by the list insert of the insert command. With `failAt` of
    // 0 or more, the allocation of the (failAt + 1)-th new node fails: the
    // values before it must be in the tree, nothing else changed, and the
    // same inserter, or the list insert, must take the rest.
    void insertSequence(FuzzInput& input, int failAt)
    {
        const bool asList = input.byte() % 2 == 1;
        const int count = input.byte() % 128;
        std::vector<std::int32_t> values;
        for (int i = 0; i < count; ++i)
            values.push_back(input.value());

        std::size_t failing = values.size();
        std::set<std::int32_t> present;
        for (const auto& entry : nodeOf_)
            present.insert(entry.first);
        int newValues = 0;
        for (std::size_t i = 0; i < values.size() && failing == values.size(); ++i) {
            if (present.insert(values[i]).second && newValues++ == failAt)
                failing = i;
        }

        SequenceInserter inserter(root);
        auto insertAll = [&](std::span<const std::int32_t> part) {
            if (asList) {
                insertAsList(root, part);
            } else {
                for (std::int32_t value : part)
                    inserter.insert(value);
            }
        };
        const std::span<const std::int32_t> all(values);

        if (failAt >= 0) {
            allocationsBeforeFailure = failAt;
            setNodeAllocator(&failingAllocator);
        }
        bool failed = false;
        try {
            insertAll(all);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        setNodeAllocator(nullptr);
        FUZZ_REQUIRE(failed == (failing < values.size()), "an allocation failed unasked or not");
        addToModel(all.first(failing));
        if (!failed)
            return;

        FUZZ_REQUIRE(nodeHolding(root, values[failing]) == nullptr,
                     "a failed insertion left a node");
        checkTree(root, model_, nodeOf_);
        insertAll(all.subspan(failing + 1));
        addToModel(all.subspan(failing + 1));
    }

    void addToModel(std::span<const std::int32_t> values)
    {
        for (std::int32_t value : values)
            if (model_.insert(value))
                recordNode(value);
    }

    void erase(std::int32_t value)
    {
        const int noticesBefore = notices_;
        const int children = model_.erase(value);
        deleteValue(root, value);
        FUZZ_REQUIRE(notices_ - noticesBefore == (children == 2 ? 1 : 0),
                     "not one notice per deletion of a node with two children");
        nodeOf_.erase(value);
    }

    void find(std::int32_t value)
    {
        FUZZ_REQUIRE(findValue(root, value) == (nodeOf_.count(value) == 1), "findValue is wrong");
    }

    // Empties the tree; sometimes with an insertion whose allocation fails first.
    void clear(bool failFirst)
    {
        if (failFirst) {
            allocationsBeforeFailure = 0;
            setNodeAllocator(&failingAllocator);
            std::int32_t absent = 0;
            while (nodeOf_.count(absent) != 0)
                ++absent;
            bool failed = false;
            try {
                insertValue(root, absent);
            } catch (const std::bad_alloc&) {
                failed = true;
            }
            setNodeAllocator(nullptr);
            FUZZ_REQUIRE(failed, "an insertion without memory succeeded");
            checkTree(root, model_, nodeOf_);
        }
        clearTree();
        FUZZ_REQUIRE(root == nullptr, "clearTree leaves a root");
        model_.clear();
        nodeOf_.clear();
    }

    ReferenceTree model_;
    std::map<std::int32_t, const TNode*> nodeOf_;
    int notices_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    TreeRun run;
    run.run(input);
    return 0;
}
