// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_node.h"

// The one tree of the program. Empty at start; owned by the tree module.
extern TNode* root;

// Non-owning link to the node that the last picking pass found under the
// click point. The drawing pass sets it; the box click command empties it, and
// so does every function of the tree that frees the node it points to.
extern TNode* selectedNode;
