// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_shape.h"

#include <QString>

#include <cstdint>
#include <optional>

// What the drawing says to someone who cannot see it, for example
// "5 Knoten, Höhe 3, gewählt: 3", or "Der Baum ist leer".
QString describeTree(const TreeShape& shape, std::optional<std::int32_t> picked);
