// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/line_field/text_rules.h"

#include <QString>

#include <optional>

// The line field's text: replaced in place where it has room and is not
// shared, else rebuilt with room to spare, so that typing goes on in place;
// a whole new text is shared, never copied. Keeps the text's direction up to
// date with each replacement.
class TextBuffer {
public:
    explicit TextBuffer(const QString& text = QString());

    // The whole text (implicitly shared: no deep copy).
    const QString& text() const { return text_; }
    qsizetype size() const { return text_.size(); }
    // The characters in [start, end), clipped to the text; the whole text
    // shared, any other range copied.
    QString range(qsizetype start, qsizetype end) const;
    // Whether the text runs right to left (textRules::TextDirection).
    bool isRightToLeft() const { return direction_.rightToLeft; }

    // The new text for replacing [start, start + removedLength) with
    // `inserted`, or nothing when the replacement can be made in place
    // without allocating. Throws std::bad_alloc; changes nothing.
    std::optional<QString> prepare(qsizetype start, qsizetype removedLength,
                                   const QString& inserted) const;
    // Makes the replacement that prepare() got ready.
    void commit(std::optional<QString> prepared, qsizetype start, qsizetype removedLength,
                const QString& inserted) noexcept;

private:
    friend struct LineFieldTesting;
    // Called with the length of every new text a buffer is about to build
    // (set by tests: tests/support/line_field_testing.h).
    static void (*allocationCheck_)(qsizetype length);

    QString text_;
    textRules::TextDirection direction_;
};
