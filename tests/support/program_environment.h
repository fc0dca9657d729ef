// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/accessible_interfaces.h"
#include "app/application_font.h"
#include "app/font_configuration.h"
#include "app/qt_translation.h"
#include "style/application_style.h"

#include <QApplication>

// The GUI tests run in the program's environment, in two halves around the
// making of the QApplication.

// Before the QApplication: no display (unless one is asked for), and the
// font configuration read as the program reads it.
inline void prepareProgramEnvironment()
{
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
