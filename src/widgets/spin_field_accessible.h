// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/editable_text_accessible.h"

#include <QLineEdit>

class SpinField;

// A SpinField as screen readers see it: a spin box whose value is the number
// its text holds, as SpinField::value() reads it, within the field's range
// and with steps of 1. As Qt's own spin box interface passes its text calls
// to its line edit, its text and editable-text interfaces read and edit the
// text of the field's editor; edits go in as typing does, and the value
// follows.
class SpinFieldAccessible : public EditableTextOf<QLineEdit>, public QAccessibleValueInterface {
public:
    explicit SpinFieldAccessible(SpinField* field);

    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    // Sets the number, brought into the range as a step is.
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

protected:
    QLineEdit* editor() const override;
    // Where the character is drawn as long as the text starts at the
    // editor's left edge: that is, unless it is wider than the editor.
    QRect characterRectAt(qsizetype position) const override;
    qsizetype positionAt(QPoint point) const override;
    void replace(qsizetype start, qsizetype end, const QString& text) override;

private:
    SpinField* field() const;
};
