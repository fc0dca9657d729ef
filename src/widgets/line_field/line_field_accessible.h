// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/editable_text_accessible.h"
#include "widgets/line_field/line_field.h"

// A LineField as screen readers see it: an editable text, read and edited
// through LineField's public functions. An edit is the user's edit: it can
// be undone, and when memory runs out the field keeps its text and the error
// box says so.
class LineFieldAccessible : public EditableTextOf<LineField> {
public:
    explicit LineFieldAccessible(LineField* field);

    void setText(QAccessible::Text type, const QString& text) override;

protected:
    LineField* editor() const override;
    QRect characterRectAt(qsizetype position) const override;
    qsizetype positionAt(QPoint point) const override;
    void replace(qsizetype start, qsizetype end, const QString& text) override;
};
