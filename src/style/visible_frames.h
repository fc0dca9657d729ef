// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QPalette>

// Fusion derives the colour of its frames from the window's colour and the
// colour of its focus frames from the highlight. On a light face that gives a
// soft grey line; on a black face it gives a black one, which nobody sees.
// Under the desktop's own colours the style hands Fusion a palette whose
// window and highlight are moved just far enough towards black or white for
// every frame to stand out from the face by 3:1 (WCAG 2.1's non-text
// contrast), its colour by 4.5:1. Fusion's own light palette is left as it
// is.

// WCAG 2.1's contrast ratio of two opaque colours: from 1 (the same
// luminance) to 21 (black and white).
double contrastRatio(const QColor& first, const QColor& second);

// The least contrast a frame needs against the face it stands on, and the
// contrast the style gives the colour of its frames: the soft edges of a
// round frame (the radio button's circle) stand out less than its colour.
inline constexpr double kFrameContrast = 3.0;
inline constexpr double kFrameColorContrast = 4.5;

// The colours Fusion draws a frame in, from the window's colour, and a focus
// frame in, from the highlight.
QColor fusionOutline(const QColor& window);
QColor fusionFocusOutline(const QColor& highlight);

// `palette`, with the window and highlight colours of each colour group that
// Fusion's frames would hide replaced; the face, text and field colours stay
// the desktop's. Fusion's own light palette (`fusion`) comes back unchanged.
QPalette withVisibleFrames(const QPalette& palette, const QPalette& fusion);

// Whether `palette` holds Fusion's own light colours (`fusion`) in every role
// the window shows.
bool hasFusionColors(const QPalette& palette, const QPalette& fusion);
