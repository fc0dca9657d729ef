// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/page_advice.h"
#include "tree/traversal_listing.h"
#include "widgets/line_field/line_field.h"

#include <algorithm>
#include <cstddef>

// The text of a LineField as a TextHolder, for the traversal listings. Reading
// and writing each cost one conversion of the text, nothing more: the field
// shows a new text from its start without laying it out. A listing is written
// straight into the field's new text, in UTF-16, with no copy between.
class LineFieldText : public TextHolder {
public:
    explicit LineFieldText(LineField& field) : field_(field) {}

    std::string text() const override { return field_.text().toStdString(); }
    void setText(std::string text) override
    {
        field_.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

    void appendWritten(std::size_t length, const TextWriter& writer) override
    {
        const QString old = field_.text();
        QString text(old.size() + static_cast<qsizetype>(length), Qt::Uninitialized);
        const std::size_t bytes = static_cast<std::size_t>(text.size()) * sizeof(QChar);
        adviseHugePages(text.data(), bytes);
        const PagePreparation prepared(text.data(), bytes);
        std::copy(old.cbegin(), old.cend(), text.begin());
        writer.write(reinterpret_cast<char16_t*>(text.data()) + old.size());
        field_.setText(text); // shared, not copied
    }

private:
    LineField& field_;
};
