// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/accessible_interfaces.h"
#include "app/application_font.h"
#include "app/font_configuration.h"
#include "app/qt_translation.h"
#include "style/application_style.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// The GUI tests run in the program's environment, in two halves around the
// making of the QApplication.

// A desktop of the developer's own must not reach the tests: no platform
// theme, style, GTK theme or desktop named from outside, and an empty home,
// so that no colour scheme or theme setting is read. The caches stay where
// they were.
inline void keepOutTheDesktop()
{
    for (const char* name : {"QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "GTK_THEME",
                             "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION",
                             "KDE_SESSION_VERSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID"})
        qunsetenv(name);
    static const QTemporaryDir home;
    if (qEnvironmentVariableIsEmpty("XDG_CACHE_HOME"))
        qputenv("XDG_CACHE_HOME", QFile::encodeName(QDir::homePath() + QStringLiteral("/.cache")));
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));
}

// Before the QApplication: the desktop kept out, no display (unless one is
// asked for), and the font configuration read as the program reads it.
inline void prepareProgramEnvironment()
{
    keepOutTheDesktop();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    loadFontConfiguration();
}

// After it: the program's style, Qt's own texts in German, the window's font
// as the default font, and the accessible interfaces of our widgets.
inline void applyProgramEnvironment(QApplication& application)
{
    applyApplicationStyle(application);
    installQtGermanTexts(application);
    useWindowFontByDefault();
    installAccessibleInterfaces();
}
