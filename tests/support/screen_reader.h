// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QObject>
#include <QString>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <ostream>
#include <vector>

// Failed comparisons print texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// One accessibility event as a screen reader receives it, copied out of the
// event while it exists.
struct ReceivedEvent {
    QAccessible::Event type;
    QObject* object;
    QString inserted;
    QString removed;
    int position = -1;
    // For a ValueChanged event: the value that a screen reader reads when it
    // is told (the bus carries no value with the event).
    double value = 0;
};

// Turns accessibility on, as the platform does when a screen reader starts,
// and records every event that the program sends while it is alive.
class ScreenReader {
public:
    ScreenReader()
    {
        instance_ = this;
        previousHandler_ = QAccessible::installUpdateHandler(&ScreenReader::receive);
        platform()->setActive(true);
    }

    ~ScreenReader()
    {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(previousHandler_);
        instance_ = nullptr;
    }

    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // The events about `object` of the given type, in the order sent.
    std::vector<ReceivedEvent> eventsOf(const QObject* object, QAccessible::Event type) const
    {
        std::vector<ReceivedEvent> found;
        for (const ReceivedEvent& event : events)
            if (event.object == object && event.type == type)
                found.push_back(event);
        return found;
    }

    std::vector<ReceivedEvent> events;

private:
    static QPlatformAccessibility* platform()
    {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static void receive(QAccessibleEvent* event)
    {
        ReceivedEvent received{event->type(), event->object(), {}, {}, -1};
        switch (event->type()) {
        case QAccessible::TextInserted: {
            auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
            received.inserted = insert->textInserted();
            received.position = insert->changePosition();
            break;
        }
        case QAccessible::TextRemoved: {
            auto* remove = static_cast<QAccessibleTextRemoveEvent*>(event);
            received.removed = remove->textRemoved();
            received.position = remove->changePosition();
            break;
        }
        case QAccessible::TextUpdated: {
            auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            received.inserted = update->textInserted();
            received.removed = update->textRemoved();
            received.position = update->changePosition();
            break;
        }
        case QAccessible::ValueChanged:
            if (QAccessibleInterface* source = event->accessibleInterface())
                if (QAccessibleValueInterface* value = source->valueInterface())
                    received.value = value->currentValue().toDouble();
            break;
        case QAccessible::TextCaretMoved:
            received.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
            break;
        default:
            break;
        }
        if (instance_)
            instance_->events.push_back(received);
    }

    static inline ScreenReader* instance_ = nullptr;
    QAccessible::UpdateHandler previousHandler_ = nullptr;
};

// The accessible interface of `object`; Qt keeps it alive as long as the object.
inline QAccessibleInterface* accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}
