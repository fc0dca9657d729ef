#pragma once

// Makes the window's font the application's default font, while Qt's menus
// and message boxes keep the fonts the desktop gives them.
//
// Qt builds some controls inside others and lays them out in the default
// font before the outer control hands on its own: the spin field's line edit
// does. With the desktop's font as the default, the window would load that
// font too while it is built, and work out its fallbacks, only to drop it.
// Call once the QApplication exists and before the window is built.
void useWindowFontByDefault();
