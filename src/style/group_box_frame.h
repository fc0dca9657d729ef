// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

class QPainter;
class QRect;

// The picture a group box's frame is drawn from: Fusion's, a soft grey line
// with rounded corners around a faint shade, 98 × 38 pixels, made from a
// table of its corners and edges. Qt 6.4's Fusion reads the same picture
// from a resource of its own; that resource belongs to one Qt version, and
// the table gives the same frame on every Qt. The style's tests hold the
// table against Qt's picture wherever Qt still has it.
QImage groupBoxFramePicture();

// Draws the frame into `rect`: the picture's corners (6 × 6 pixels) as they
// are, its edges and middle stretched between them. The picture is made once
// and kept in the pixmap cache.
void drawGroupBoxFrame(QPainter& painter, const QRect& rect);
