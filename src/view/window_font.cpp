// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/window_font.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

#include <cmath>

namespace {

struct FontFile {
    const char* path;
    const char* family;
};

// Tried in this order; the first file that registers stands in.
constexpr FontFile kStandInFiles[] = {
    {"/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "Liberation Sans"},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu Sans"},
};

QString registerStandIn()
{
    for (const FontFile& file : kStandInFiles) {
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file.path));
        if (id < 0) {
            continue;
        }
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            return families.front();
        }
    }
    // No file could be registered: let the system's font matching find the
    // first family by name.
    return QString::fromUtf8(kStandInFiles[0].family);
}

const QString& standIn()
{
    static const QString family = [] {
        QString registered = registerStandIn();
        QFont::removeSubstitutions(QString::fromUtf8(kWindowFontFamily));
        QFont::insertSubstitution(QString::fromUtf8(kWindowFontFamily), registered);
        return registered;
    }();
    return family;
}

} // namespace

bool isFractionalRatio(qreal devicePixelRatio)
{
    return devicePixelRatio != std::floor(devicePixelRatio);
}

QFont::HintingPreference windowFontHinting(qreal devicePixelRatio)
{
    // Full hinting fits each glyph and its advance to whole pixels of the
    // font's size. At a whole ratio those pixels map to whole screen pixels.
    // At a fractional one each rounded advance is scaled and rounded again,
    // glyph by glyph, and gaps inside words grow as wide as the blanks
    // between them; light hinting keeps the design's advances, so letters
    // stand evenly, and still fits the glyphs to the pixel rows.
    return isFractionalRatio(devicePixelRatio) ? QFont::PreferVerticalHinting
                                               : QFont::PreferFullHinting;
}

QString windowFontStandIn()
{
    return standIn();
}

QFont windowFont()
{
    standIn();
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    QFont font(QString::fromUtf8(kWindowFontFamily));
    font.setPixelSize(11);
    font.setWeight(QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // Glyphs are drawn solid, pixel for pixel; a fixed hinting keeps them the
    // same whatever the local font configuration asks for.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(windowFontHinting(ratio));
    // Characters stand side by side at their own advances, without kerning,
    // as on the platform the window imitates.
    font.setKerning(false);
    if (isFractionalRatio(ratio)) {
        // The design's advances are up to 3 % wider than the hinted ones the
        // captions' fixed sizes were made for ("Zum Aktualisieren in die Box
        // klicken": 175.8 against 171 pixels in a label 170 wide); 96 % of
        // them keeps every caption within its control.
        font.setLetterSpacing(QFont::PercentageSpacing, kFractionalLetterSpacing);
    }
    return font;
}
