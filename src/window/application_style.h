#pragma once

#include <QProxyStyle>

class QApplication;

// Gives the application the same look on every machine: the Fusion style with
// its own palette, whatever desktop theme is installed. The window's font is
// the default font, so that no control first lays out its text in a font the
// window never shows (the spin field's editor does so while Qt constructs it);
// menus and message boxes keep the font they had. Call before the first
// widget is created.
void applyApplicationStyle(QApplication& application);

// Fusion, drawing the frame of a group box from the same picture as Fusion
// does, read without asking every image plugin whether it can read it: Qt's
// image reader loads them all for the first picture it reads by name, which
// would make the window's first paint wait for three plugin libraries and
// their dependencies.
class ApplicationStyle : public QProxyStyle {
public:
    ApplicationStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
