// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QObject>
#include <QString>

class QAccessibleInterface;

// Tells a screen reader in a short sentence what a command changed, without
// moving the keyboard focus. Screen readers meet it as a notification of the
// window it belongs to that shows itself with every sentence: Orca speaks a
// notification that shows, whatever has the focus, and keeps it in its list
// of notifications. Nothing is shown on the screen.
class Announcer : public QObject {
    Q_OBJECT

public:
    // `window`: the widget whose window the sentences are about; it owns the
    // announcer.
    explicit Announcer(QWidget* window);

    // Says `sentence`. Without a screen reader, it does nothing.
    void announce(const QString& sentence);

    // The last sentence said.
    QString sentence() const { return sentence_; }

    QWidget* window() const;

    // The notification, made when a screen reader first asks for it.
    QAccessibleInterface* accessible();

private:
    QString sentence_;
    QAccessible::Id id_ = 0;
};
