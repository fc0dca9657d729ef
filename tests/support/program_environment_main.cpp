#include "app/application_font.h"
#include "app/application_style.h"
#include "app/font_configuration.h"
#include "app/qt_translation.h"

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
