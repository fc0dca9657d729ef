// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The smallest Qt Widgets program that shows a window with a line of text:
// the floor for any window that draws text, since it reads the system's font
// configuration and loads a font, which an empty window never does.

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Text"));
    window.setWindowTitle("Text");
    window.show();
    return application.exec();
}
