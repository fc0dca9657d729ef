#include "support/tree_checks.h"

#include "support/fuzz_check.h"
#include "tree/traversal_listing.h"

#include <utility>

namespace {

// The nodes in pre-order, or stops when the links hold more nodes than the
// model has values (a cycle or a node linked twice).
std::vector<const TNode*> preorderNodes(const TNode* top, std::size_t limit)
{
    std::vector<const TNode*> nodes;
    std::vector<const TNode*> pending;
    if (top != nullptr)
        pending.push_back(top);
    while (!pending.empty()) {
        const TNode* node = pending.back();
        pending.pop_back();
        nodes.push_back(node);
        FUZZ_REQUIRE(nodes.size() <= limit, "the tree holds more nodes than values");
        if (node->right != nullptr)
            pending.push_back(node->right);
        if (node->left != nullptr)
            pending.push_back(node->left);
    }
    return nodes;
}

// The values in in-order, walked without recursion.
std::vector<std::int32_t> inorderValues(const TNode* top)
{
    std::vector<std::int32_t> values;
    std::vector<const TNode*> pending;
    while (top != nullptr || !pending.empty()) {
        while (top != nullptr) {
            pending.push_back(top);
            top = top->left;
        }
        top = pending.back();
        pending.pop_back();
        values.push_back(top->value);
        top = top->right;
    }
    return values;
}

} // namespace

std::string listingText(const std::vector<std::int32_t>& values)
{
    std::string text;
    for (std::int32_t value : values) {
        text += ' ';
        text += std::to_string(value);
    }
    return text;
}

const TNode* nodeHolding(const TNode* top, std::int32_t value)
{
    while (top != nullptr && top->value != value)
        top = value < top->value ? top->left : top->right;
    return top;
}

void checkTree(const TNode* top, const ReferenceTree& model,
               const std::map<std::int32_t, const TNode*>& nodeOf)
{
    const std::vector<std::int32_t> inorder = model.inorder();
    const std::vector<std::int32_t> preorder = model.preorder();
    const std::vector<std::int32_t> postorder = model.postorder();

    const std::vector<const TNode*> nodes = preorderNodes(top, inorder.size());
    FUZZ_REQUIRE(nodes.size() == inorder.size(), "the tree lost or gained a value");
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        FUZZ_REQUIRE(nodes[i]->value == preorder[i], "the tree has another shape");
        auto recorded = nodeOf.find(nodes[i]->value);
        FUZZ_REQUIRE(recorded != nodeOf.end() && recorded->second == nodes[i],
                     "a value moved to another node");
    }
    // Pre-order and in-order together fix the shape of a binary tree.
    FUZZ_REQUIRE(inorderValues(top) == inorder, "the tree is out of order");
    for (std::size_t i = 1; i < inorder.size(); ++i)
        FUZZ_REQUIRE(inorder[i - 1] < inorder[i], "the values are not ascending and unique");

    const std::pair<void (*)(const TNode*, TextHolder&), const std::vector<std::int32_t>*>
        listings[] = {
            {&listInorder, &inorder}, {&listPreorder, &preorder}, {&listPostorder, &postorder}};
    for (const auto& [list, values] : listings) {
        PlainTextHolder out("|");
        list(top, out);
        FUZZ_REQUIRE(out.text() == "|" + listingText(*values), "a listing differs");
    }
}
