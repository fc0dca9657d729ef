// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/spin_field.h"

#include "input/parse_integer.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

#include <algorithm>

SpinField::SpinField(std::int32_t minValue, std::int32_t maxValue, QWidget* parent)
    : QAbstractSpinBox(parent), minValue_(minValue), maxValue_(maxValue)
{
    setValue(0);
    lastValue_ = value();
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinField::followValue);
}

void SpinField::followValue()
{
    const std::int32_t current = value();
    if (current == lastValue_)
        return;
    lastValue_ = current;
    // A screen reader speaks the new value, whatever changed the text.
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, current);
        QAccessible::updateAccessibility(&event);
    }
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

namespace {

// The label of a menu item, without the shortcut that follows a tab.
QString itemLabel(const QAction& action)
{
    return action.text().section(u'\t', 0, 0);
}

void relabel(QAction& action, const QString& label)
{
    const qsizetype tab = action.text().indexOf(u'\t');
    action.setText(tab < 0 ? label : label + action.text().mid(tab));
}

} // namespace

void SpinField::contextMenuEvent(QContextMenuEvent* event)
{
    // The text field's own menu and the two step items, as Qt builds them,
    // with Qt's translated texts. In German, Qt leaves "Löschen" without an
    // accelerator and gives "Alles auswählen" the A of "Ausschneiden"; both
    // get a key of their own here, so that every item answers to its letter.
    const QPointer<QMenu> menu = lineEdit()->createStandardContextMenu();
    if (!menu)
        return;
    const QString deleteLabel = QCoreApplication::translate("QLineEdit", "Delete");
    const QString selectAllLabel = QCoreApplication::translate("QLineEdit", "Select All");
    for (QAction* action : menu->actions()) {
        if (itemLabel(*action) == deleteLabel && deleteLabel == u"Löschen")
            relabel(*action, QStringLiteral("&Löschen"));
        else if (itemLabel(*action) == selectAllLabel && selectAllLabel == u"Alles auswählen")
            relabel(*action, QStringLiteral("Alles aus&wählen"));
    }
    menu->addSeparator();
    const StepEnabled enabled = stepEnabled();
    QAction* up = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "&Step up"));
    up->setEnabled(enabled & StepUpEnabled);
    QAction* down = menu->addAction(QCoreApplication::translate("QAbstractSpinBox", "Step &down"));
    down->setEnabled(enabled & StepDownEnabled);

    const QPointer<SpinField> alive = this;
    const QPoint position = event->reason() == QContextMenuEvent::Mouse
                                ? event->globalPos()
                                : mapToGlobal(rect().center());
    const QAction* chosen = menu->exec(position);
    // The menu belongs to the text field; the field may be gone by now.
    delete menu.data();
    if (alive && chosen == up)
        stepBy(1);
    else if (alive && chosen == down)
        stepBy(-1);
    event->accept();
}

std::int32_t SpinField::clamped(std::int64_t value) const
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, minValue_, maxValue_));
}
