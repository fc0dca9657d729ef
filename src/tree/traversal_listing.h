#pragma once

#include "tree/tree_node.h"

#include <string>

// A holder of one text that can be read and replaced: the output field.
class TextHolder {
public:
    virtual ~TextHolder() = default;
    virtual std::string text() const = 0;
    virtual void setText(std::string text) = 0;
};

// A TextHolder that keeps its text in memory.
class PlainTextHolder : public TextHolder {
public:
    explicit PlainTextHolder(std::string text = {}) : text_(std::move(text)) {}
    std::string text() const override { return text_; }
    void setText(std::string text) override { text_ = std::move(text); }

private:
    std::string text_;
};

// Append, for every node under `link` in the named order, one blank and the
// decimal text of its value to the text of `out`. Text already in `out` stays
// in front. An empty tree leaves `out` untouched. The holder is read once and
// written once, so the cost is linear in the size of the tree.
void listInorder(const TNode* link, TextHolder& out);
void listPreorder(const TNode* link, TextHolder& out);
void listPostorder(const TNode* link, TextHolder& out);
