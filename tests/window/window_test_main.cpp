#include "window/application_font.h"
#include "window/application_style.h"
#include "window/font_configuration.h"
#include "window/qt_translation.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // The window tests drive the real window without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    loadFontConfiguration();
    QApplication application(argc, argv);
    applyApplicationStyle(application);
    // Qt's own texts in German, as the program shows them.
    installQtGermanTexts(application);
    useWindowFontByDefault();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
