#include "application_style.h"
#include "display_check.h"
#include "font_configuration.h"
#include "main_window.h"
#include "qt_translation.h"
#include "tree/search_tree.h"

#include <QApplication>

#include <cstdio>
#include <future>
#include <string>
#include <system_error>

namespace {

// The display check mostly waits for the display server to answer; it runs
// beside the reading of the font configuration, which keeps the processor
// busy meanwhile.
std::future<std::string> startDisplayCheck(int argc, const char* const* argv)
{
    auto check = [argc, argv] { return missingDisplayReason(argc, argv); };
    try {
        return std::async(std::launch::async, check);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, check);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    std::future<std::string> displayCheck = startDisplayCheck(argc, argv);
    loadFontConfiguration();
    if (std::string reason = displayCheck.get(); !reason.empty()) {
        std::fprintf(stderr, "suchbaum: %s\n", reason.c_str());
        return 1;
    }

    QApplication application(argc, argv);
    // Ties the window to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("suchbaum"));
    applyApplicationStyle(application);
    installQtGermanTexts(application);

    TForm1 window;
    window.show();
    int status = application.exec();

    clearTree();
    return status;
}
