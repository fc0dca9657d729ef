// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/tree_description.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

TEST(TreeDescription, SaysSizeHeightAndPick)
{
    struct Case {
        TreeShape shape;
        std::optional<std::int32_t> picked;
        const char* text;
    };
    const Case cases[] = {
        {{0, 0}, std::nullopt, "Der Baum ist leer"},
        {{0, 0}, 5, "Der Baum ist leer"},
        {{5, 3}, std::nullopt, "5 Knoten, Höhe 3"},
        {{5, 3}, 3, "5 Knoten, Höhe 3, gewählt: 3"},
        {{1, 0},
         std::numeric_limits<std::int32_t>::min(),
         "1 Knoten, Höhe 0, gewählt: -2147483648"},
        {{1'000'000, 999'999}, std::nullopt, "1000000 Knoten, Höhe 999999"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describeTree(c.shape, c.picked), QString::fromUtf8(c.text));
}

} // namespace
