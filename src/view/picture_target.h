// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "view/drawing_surface.h"
#include "view/drawn_circle.h"

// Where a drawing pass goes: the surface it draws on and the record it adds
// the circles it draws to. Both belong to the picture, which outlives it.
struct PictureTarget {
    DrawingSurface& surface;
    DrawnCircles& circles;
};
