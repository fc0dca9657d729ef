#include "app/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool installQtGermanTexts(QCoreApplication& application)
{
    return installQtGermanTexts(application, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

bool installQtGermanTexts(QCoreApplication& application, const QString& folder)
{
    // Owned by the application, so that it stays installed while Qt may ask it.
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_de"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}
