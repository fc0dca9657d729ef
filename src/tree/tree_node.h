// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// One node of the search tree. The value is set when the node is created and
// never changes; `left` holds the smaller values, `right` the larger ones.
struct TNode {
    std::int32_t value;
    TNode* left;
    TNode* right;
};
