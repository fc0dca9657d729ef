// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/accessible_interfaces.h"
#include "app/application_font.h"
#include "app/display_check.h"
#include "app/font_configuration.h"
#include "app/qt_translation.h"
#include "app/window_size.h"
#include "style/application_style.h"
#include "tree/search_tree.h"
#include "window/main_window.h"

#include <QApplication>

#include <future>
#include <system_error>
#include <type_traits>

namespace {

// Runs `work` on a thread of its own, or, where no thread can be started,
// when its result is asked for.
template <typename Work> std::future<std::invoke_result_t<Work>> startBeside(Work work)
{
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Reading the font configuration keeps a processor busy for a while, and
    // no font is asked for before the window is built: it runs beside the
    // display check, which mostly waits for the server, and Qt's own start.
    std::future<void> fontConfiguration = startBeside(loadFontConfiguration);

    // Without a display, or without the platform plugin for it, the program
    // says so plainly instead of Qt aborting.
    DisplayCheck displayCheck;
    QApplication application(argc, argv);
    displayCheck.passed();
    fontConfiguration.get();
    // Ties the window to the installed desktop entry and its icon, which are
    // named after the application id.
    QGuiApplication::setDesktopFileName(QStringLiteral(SUCHBAUM_APP_ID));
    applyApplicationStyle(application);
    installQtGermanTexts(application);
    useWindowFontByDefault();
    installAccessibleInterfaces();

    TForm1 window;
    keepSizeWhenShown(window);
    window.show();
    int status = application.exec();

    clearTree();
    return status;
}
