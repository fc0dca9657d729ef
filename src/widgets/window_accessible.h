// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>

class Announcer;

// A top-level window as a screen reader meets it: a frame named by its
// caption, so that "speak title" says it. Beside its controls it holds the
// notification of its Announcer, when it has one, as its last child.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    Announcer* announcer() const;
};
