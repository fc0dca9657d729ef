#include "app/application_font.h"

#include "view/window_font.h"

#include <QApplication>

#include <array>

namespace {

// The classes whose windows keep the desktop's font: menus and message boxes.
constexpr std::array kDesktopFontClasses = {"QMenu", "QMessageBox"};

} // namespace

void useWindowFontByDefault()
{
    std::array<QFont, kDesktopFontClasses.size()> desktopFonts;
    for (std::size_t i = 0; i < kDesktopFontClasses.size(); ++i)
        desktopFonts[i] = QApplication::font(kDesktopFontClasses[i]);

    // Without marks of its own, so that a font set for a class still wins
    // over it.
    QFont font = windowFont();
    font.setResolveMask(0);
    // Setting the default font forgets the fonts set for classes.
    QApplication::setFont(font);
    for (std::size_t i = 0; i < kDesktopFontClasses.size(); ++i)
        QApplication::setFont(desktopFonts[i], kDesktopFontClasses[i]);
}
