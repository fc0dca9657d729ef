// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tree/program_tree.h"

TNode* root = nullptr;
TNode* selectedNode = nullptr;
