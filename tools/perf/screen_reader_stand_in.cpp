// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Stands in for a screen reader on the accessibility bus: asks the registry
// for the events a screen reader listens to, so that programs send them, and
// writes one line for each event it receives (member, kind, and the two
// numbers, which for a text change are its start and length).
// Prints "ready" once its listeners are registered.
// Usage: screen_reader_stand_in

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QObject>

#include <cstdio>

namespace {

const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
const QString kRegistryPath = QStringLiteral("/org/a11y/atspi/registry");

class EventLog : public QObject {
    Q_OBJECT

public slots:
    void received(const QDBusMessage& message)
    {
        const QList<QVariant> arguments = message.arguments();
        std::printf("%s %s %lld %lld\n", qPrintable(message.member()),
                    arguments.size() > 0 ? qPrintable(arguments.at(0).toString()) : "",
                    arguments.size() > 1 ? arguments.at(1).toLongLong() : 0LL,
                    arguments.size() > 2 ? arguments.at(2).toLongLong() : 0LL);
        std::fflush(stdout);
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    const QDBusReply<QString> address =
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
            QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    if (!address.isValid()) {
        std::fprintf(stderr, "screen_reader_stand_in: no accessibility bus\n");
        return 2;
    }
    QDBusConnection bus = QDBusConnection::connectToBus(address.value(), QStringLiteral("a11y"));
    if (!bus.isConnected()) {
        std::fprintf(stderr, "screen_reader_stand_in: cannot join the accessibility bus\n");
        return 2;
    }

    EventLog log;
    for (const char* kind : {"Object", "Window", "Focus"}) {
        bus.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.") + kind, QString(),
                    &log, SLOT(received(QDBusMessage)));
    }
    for (const char* event : {"object:", "window:", "focus:"}) {
        QDBusMessage call = QDBusMessage::createMethodCall(kRegistry, kRegistryPath, kRegistry,
                                                           QStringLiteral("RegisterEvent"));
        call << QString::fromLatin1(event) << QStringList() << QString();
        const QDBusMessage reply = bus.call(call);
        if (reply.type() == QDBusMessage::ErrorMessage) {
            std::fprintf(stderr, "screen_reader_stand_in: %s\n", qPrintable(reply.errorMessage()));
            return 2;
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}

#include "screen_reader_stand_in.moc"
