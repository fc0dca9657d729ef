// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/list_insert.h"
#include "tree/tree_node.h"

#include <cstdint>
#include <span>
#include <utility>

// `values` as the list that the insert command reads from its text, in the
// same order.
inline ValueList valueListOf(std::span<const std::int32_t> values)
{
    ValueList list;
    list.reserve(values.size(), values.size());
    for (std::int32_t value : values)
        list.push_back(value);
    return list;
}

// Inserts `values` into the tree under `link` as one list, by the list insert
// that the insert command runs.
inline void insertAsList(TNode*& link, std::span<const std::int32_t> values)
{
    insertList(link, valueListOf(values));
}
