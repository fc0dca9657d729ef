// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/visible_frames.h"

#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ContrastCase {
    const char* first;
    const char* second;
    double ratio;
};

// Pairs whose ratio WCAG 2.1's formula gives, worked out by hand.
const ContrastCase kContrasts[] = {
    {"#000000", "#ffffff", 21.0},  {"#ffffff", "#000000", 21.0},  {"#777777", "#777777", 1.0},
    {"#767676", "#ffffff", 4.542}, {"#777777", "#ffffff", 4.478}, {"#ff0000", "#ffffff", 3.998},
    {"#0000ff", "#ffffff", 8.592}, {"#2a2e32", "#fcfcfc", 13.33},
};

TEST(ContrastRatio, AsWcagDefinesIt)
{
    for (const ContrastCase& pair : kContrasts) {
        EXPECT_NEAR(contrastRatio(QColor(pair.first), QColor(pair.second)), pair.ratio, 0.005)
            << pair.first << " against " << pair.second;
    }
}

// Fusion's own palette keeps Fusion's own frames, the soft grey ones that
// stand out less than 3:1.
TEST(VisibleFrames, FusionsOwnPaletteStaysAsItIs)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QPalette palette = fusion->standardPalette();
    EXPECT_TRUE(hasFusionColors(palette, palette));
    EXPECT_EQ(withVisibleFrames(palette, palette), palette);
}

// Under any other palette only the window and highlight colours handed to
// Fusion move; a highlight whose focus frame stands out already stays.
TEST(VisibleFrames, OnlyWhatTheFramesNeedMoves)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette black(QColor(Qt::black), QColor(Qt::black));
    black.setColor(QPalette::WindowText, Qt::white);
    black.setColor(QPalette::Highlight, Qt::yellow);
    ASSERT_FALSE(hasFusionColors(black, fusion->standardPalette()));
    const QPalette frames = withVisibleFrames(black, fusion->standardPalette());
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
        const QColor face = black.color(group, QPalette::Window);
        EXPECT_GE(contrastRatio(fusionOutline(frames.color(group, QPalette::Window)), face),
                  kFrameColorContrast);
    }
    EXPECT_EQ(frames.color(QPalette::Highlight), QColor(Qt::yellow));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Base, QPalette::Text, QPalette::Button})
        EXPECT_EQ(frames.color(role), black.color(role));
}

} // namespace
