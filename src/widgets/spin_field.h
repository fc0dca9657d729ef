// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

// A number field with up and down buttons. Unlike QSpinBox it takes any text:
// typing is not limited to the range. When the field loses the focus, an
// integer outside the range becomes the nearer bound; text that is no integer
// stays as it is. The buttons and the arrow keys step by 1 within the range.
// Screen readers meet it as a SpinFieldAccessible and are told of every
// change of its value.
class SpinField : public QAbstractSpinBox {
    Q_OBJECT

public:
    SpinField(std::int32_t minValue, std::int32_t maxValue, QWidget* parent = nullptr);

    std::int32_t minValue() const { return minValue_; }
    std::int32_t maxValue() const { return maxValue_; }

    // The integer that the text holds now, also outside the range, or the
    // minimum when the text is no integer.
    std::int32_t value() const;
    void setValue(std::int32_t value);

    void stepBy(int steps) override;

    // The field's text editor, for its MaxLength and for typing.
    using QAbstractSpinBox::lineEdit;

protected:
    StepEnabled stepEnabled() const override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::int32_t clamped(std::int64_t value) const;
    // The text has changed: a new value is told to screen readers.
    void followValue();

    std::int32_t minValue_;
    std::int32_t maxValue_;
    // The value when the text last changed.
    std::int32_t lastValue_ = 0;
};
