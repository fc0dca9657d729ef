#include "application_style.h"
#include "display_check.h"
#include "font_configuration.h"
#include "main_window.h"
#include "qt_translation.h"
#include "tree/search_tree.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (std::string reason = missingDisplayReason(argc, argv); !reason.empty()) {
        std::fprintf(stderr, "suchbaum: %s\n", reason.c_str());
        return 1;
    }

    loadFontConfiguration();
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
