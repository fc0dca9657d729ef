// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_node.h"

#include <cstddef>
#include <string>
#include <utility>

// Writes a text whose length is known beforehand, in narrow characters or in
// UTF-16 ones (the listings write ASCII only), so that a holder can have it
// written straight into the buffer it keeps.
class TextWriter {
public:
    virtual void write(char* out) const = 0;
    virtual void write(char16_t* out) const = 0;

protected:
    ~TextWriter() = default;
};

// A holder of one text that can be read and replaced: the output field.
class TextHolder {
public:
    virtual ~TextHolder() = default;
    virtual std::string text() const = 0;
    virtual void setText(std::string text) = 0;

    // Appends the `length` characters that `writer` writes. This one reads
    // the text, appends and writes it back once; a holder that keeps its own
    // buffer lets the writer write into it instead, with no copy between.
    // If memory runs out, throws std::bad_alloc and keeps the text.
    virtual void appendWritten(std::size_t length, const TextWriter& writer);

    // appendWritten() with `write(out)` called for one of the two kinds of
    // characters: `write` is a generic callable taking a pointer.
    template <typename Write> void append(std::size_t length, Write write)
    {
        struct Writer final : TextWriter {
            explicit Writer(Write& write) : write_(write) {}
            void write(char* out) const override { write_(out); }
            void write(char16_t* out) const override { write_(out); }
            Write& write_;
        };
        appendWritten(length, Writer(write));
    }
};

// A TextHolder that keeps its text in memory.
class PlainTextHolder : public TextHolder {
public:
    explicit PlainTextHolder(std::string text = {}) : text_(std::move(text)) {}
    std::string text() const override { return text_; }
    void setText(std::string text) override { text_ = std::move(text); }
    void appendWritten(std::size_t length, const TextWriter& writer) override;

private:
    std::string text_;
};

// Append, for every node under `link` in the named order, one blank and the
// decimal text of its value to the text of `out`. Text already in `out` stays
// in front. An empty tree leaves `out` untouched. The holder is read at most
// once and written once: the length of the listing is counted first, and the
// listing is then written straight into the holder's buffer
// (TextHolder::appendWritten). The cost is linear in the size of the tree.
void listInorder(const TNode* link, TextHolder& out);
void listPreorder(const TNode* link, TextHolder& out);
void listPostorder(const TNode* link, TextHolder& out);
