#include "widgets/application_title.h"

#include <QCoreApplication>
#include <QFileInfo>

QString applicationTitleFor(const QString& programFile)
{
    QString name = QFileInfo(programFile).fileName();
    qsizetype period = name.indexOf(u'.');
    if (period >= 0)
        name.truncate(period);
    if (name.isEmpty())
        return name;
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle()
{
    return applicationTitleFor(QCoreApplication::applicationFilePath());
}
