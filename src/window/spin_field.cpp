#include "spin_field.h"

#include "input/parse_integer.h"

#include <QLineEdit>

#include <algorithm>

SpinField::SpinField(std::int32_t minValue, std::int32_t maxValue, QWidget* parent)
    : QAbstractSpinBox(parent), minValue_(minValue), maxValue_(maxValue)
{
    setValue(0);
}

std::int32_t SpinField::value() const
{
    return tryParseInteger(text().toStdString()).value_or(minValue_);
}

void SpinField::setValue(std::int32_t value)
{
    lineEdit()->setText(QString::number(value));
}

void SpinField::stepBy(int steps)
{
    setValue(clamped(std::int64_t{value()} + steps));
    selectAll();
}

QAbstractSpinBox::StepEnabled SpinField::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    std::int32_t current = value();
    StepEnabled enabled = StepNone;
    if (current < maxValue_)
        enabled |= StepUpEnabled;
    if (current > minValue_)
        enabled |= StepDownEnabled;
    return enabled;
}

void SpinField::focusOutEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusOutEvent(event);
    // Text that is no integer is left alone; an integer is brought into range.
    std::optional<std::int32_t> current = tryParseInteger(text().toStdString());
    if (current && (*current < minValue_ || *current > maxValue_))
        setValue(clamped(*current));
}

std::int32_t SpinField::clamped(std::int64_t value) const
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, minValue_, maxValue_));
}
