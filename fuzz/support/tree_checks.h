#pragma once

#include "support/reference_tree.h"
#include "tree/tree_node.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The listing text of `values`: one blank before each decimal number.
std::string listingText(const std::vector<std::int32_t>& values);

// The node of the tree under `top` that holds `value`, or nullptr; walks
// without recursion.
const TNode* nodeHolding(const TNode* top, std::int32_t value);

// Compares the program's tree under `top` with `model` and stops the fuzzer
// at the first difference: the in-order values (ascending, each once), the
// shape (the pre-order values), the three listings, and that every value is
// still held by the node recorded for it in `nodeOf`.
void checkTree(const TNode* top, const ReferenceTree& model,
               const std::map<std::int32_t, const TNode*>& nodeOf);
