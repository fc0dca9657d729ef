// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

// The family that the window and the tree picture ask for.
inline constexpr const char* kWindowFontFamily = "MS Sans Serif";

// The window's font: "MS Sans Serif", 11 pixels high, regular, drawn without
// antialiasing. That family is not installed here; the first call registers a
// fixed free font file (Liberation Sans, with DejaVu Sans as the fallback) and
// substitutes it for "MS Sans Serif", so the font keeps its family name and
// every machine with the same packages draws the same glyphs. The hinting is
// windowFontHinting() for the highest pixel ratio of the screens; at a
// fractional ratio the letters stand at kFractionalLetterSpacing percent of
// their advances.
// Needs a QGuiApplication; call it on the GUI thread.
QFont windowFont();

// The hinting that keeps the window font's letters evenly spaced on a screen
// of this device pixel ratio: full hinting at whole ratios (100 %, 200 %),
// vertical hinting only at fractional ones (125 %, 150 %).
QFont::HintingPreference windowFontHinting(qreal devicePixelRatio);
bool isFractionalRatio(qreal devicePixelRatio);
inline constexpr int kFractionalLetterSpacing = 96;

// The family that stands in for "MS Sans Serif", as registered by windowFont().
QString windowFontStandIn();
