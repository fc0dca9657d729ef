// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/window_accessible.h"

#include "widgets/announcer.h"

#include <QWidget>

WindowAccessible::WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window)
{
}

Announcer* WindowAccessible::announcer() const
{
    return widget()->findChild<Announcer*>(QString(), Qt::FindDirectChildrenOnly);
}

int WindowAccessible::childCount() const
{
    return QAccessibleWidget::childCount() + (announcer() ? 1 : 0);
}

QAccessibleInterface* WindowAccessible::child(int index) const
{
    Announcer* notification = announcer();
    if (notification && index == QAccessibleWidget::childCount())
        return notification->accessible();
    return QAccessibleWidget::child(index);
}

int WindowAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    Announcer* notification = announcer();
    if (notification && child && child->object() == notification)
        return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
}
