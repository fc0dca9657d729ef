#include "application_style.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

void applyApplicationStyle(QApplication& application)
{
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        application.setStyle(fusion);
        application.setPalette(fusion->standardPalette());
    }
}
