#pragma once

#include <QImage>
#include <QProxyStyle>

class QApplication;

// Gives the application the same look on every machine: the Fusion style with
// its own palette, whatever desktop theme is installed.
void applyApplicationStyle(QApplication& application);

// Fusion, drawing the frame of a group box from the same picture as Fusion
// does, decoded by libpng: Qt's image reader would look through every image
// format plugin first (loading them all when it reads a picture by name),
// which made the window's first paint wait for three plugin libraries and
// their dependencies.
class ApplicationStyle : public QProxyStyle {
public:
    ApplicationStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

// Fusion's group box frame picture, decoded by libpng straight from Qt's
// resources; null where that fails (the style then leaves the frame to Fusion).
QImage readGroupBoxFramePicture();
