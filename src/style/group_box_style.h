// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>
#include <QStyle>

class QPainter;
class QStyleOptionGroupBox;
class QWidget;

// A group box as Fusion placed and drew it up to Qt 6.4: the title (after
// the check box, if any) in the top left corner, and the frame starting just
// below it. Qt 6.8's Fusion runs the frame through the middle of the title
// row instead; the application's style gives every box this one look,
// whichever Qt it runs on. `style` answers the metrics (the indicator's size,
// the title's mnemonic) and draws the frame, the title, the focus frame and
// the check box.

// Where `part` of the box lies: SC_GroupBoxFrame, SC_GroupBoxContents,
// SC_GroupBoxLabel or SC_GroupBoxCheckBox.
QRect groupBoxPartRect(const QStyle& style, const QStyleOptionGroupBox& box,
                       QStyle::SubControl part, const QWidget* widget);

// The box's size around contents of `contentsSize`.
QSize groupBoxSize(const QStyle& style, const QStyleOptionGroupBox& box, QSize contentsSize,
                   const QWidget* widget);

// Draws the frame, the title and the check box that `box` asks for.
void drawGroupBox(const QStyle& style, const QStyleOptionGroupBox& box, QPainter& painter,
                  const QWidget* widget);
