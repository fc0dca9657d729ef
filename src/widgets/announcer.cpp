// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/announcer.h"

#include <QAccessibleObject>
#include <QWidget>

namespace {

// The notification: its name is the sentence. It has no description and no
// children, since Orca reads those out after the name, and no place on the
// screen.
class AnnouncementAccessible : public QAccessibleObject {
public:
    explicit AnnouncementAccessible(Announcer* announcer) : QAccessibleObject(announcer) {}

    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(announcer()->window());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name ? announcer()->sentence() : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QRect rect() const override { return {}; }

private:
    Announcer* announcer() const { return static_cast<Announcer*>(object()); }
};

} // namespace

Announcer::Announcer(QWidget* window) : QObject(window) {}

QWidget* Announcer::window() const
{
    return static_cast<QWidget*>(parent());
}

QAccessibleInterface* Announcer::accessible()
{
    // Qt's cache owns the interface and drops it with this object.
    if (id_ == 0)
        id_ = QAccessible::registerAccessibleInterface(new AnnouncementAccessible(this));
    return QAccessible::accessibleInterface(id_);
}

void Announcer::announce(const QString& sentence)
{
    const bool renamed = sentence != sentence_;
    sentence_ = sentence;
    if (!QAccessible::isActive())
        return;
    // The bus's client library keeps the names it has read (AT-SPI 2.56
    // does); a new sentence is told as a new name before it shows, or the
    // screen reader says the last one it read again.
    if (renamed) {
        QAccessibleEvent nameEvent(accessible(), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&nameEvent);
    }
    QAccessibleEvent event(accessible(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}
