// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

// Gives the window, once it is first painted, the size it had before it was
// shown, if the window system made it another. With Qt's own scaling
// (QT_SCALE_FACTOR) on Wayland, the compositor's size in its pixels comes
// back rounded: 669 by 433 turned into 668 by 433 at 125 % and 670 by 434 at
// 200 %; asked once more after the first paint, it keeps it. Later sizes
// are the user's and stay. Call before the window is shown.
void keepSizeWhenShown(QWidget& window);
