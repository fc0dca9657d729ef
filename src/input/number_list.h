// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_node.h"

#include <string_view>

// Inserts the numbers of a blank-separated list into the tree under `link`,
// from left to right. The text is UTF-16, such as a text field's, and is read
// as it is, without a converted copy. A run of blanks separates like one
// blank; blanks at the start and end are ignored. Only the space character
// separates: a tab or a comma stays inside its token.
//
// Each token is converted as parseInteger() converts its UTF-8 form, with a
// surrogate that has no partner read as '?'; the first one that is no
// integer throws EConvertError, which names that form, and ends the list
// there. Numbers inserted before it stay in the tree. A std::bad_alloc from
// the allocation of a node propagates the same way, with the numbers before
// that one in the tree. The numbers go in as one list (see
// tree/list_insert.h): the cost is linear in the length of `text`, plus a
// sort of the numbers and a walk over the part of the tree they fall into.
void insertNumberList(std::u16string_view text, TNode*& link);
