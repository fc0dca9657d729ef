#pragma once

#include <QString>

class QCoreApplication;

// Gives Qt's own texts (the fields' context menus, key names, standard dialog
// buttons) in German, whatever language the desktop is set to: the window is
// German by design. Loads qtbase_de.qm from `folder`, by default Qt's
// translations folder, into `application`. Returns false and leaves Qt's
// English texts in place when the file is missing or cannot be read.
bool installQtGermanTexts(QCoreApplication& application);
bool installQtGermanTexts(QCoreApplication& application, const QString& folder);
