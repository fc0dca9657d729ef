// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/visible_frames.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive,
                                            QPalette::Disabled};

// The roles the window's face, text, fields, buttons and selections take.
constexpr QPalette::ColorRole kShownRoles[] = {QPalette::Window,
                                               QPalette::WindowText,
                                               QPalette::Base,
                                               QPalette::Text,
                                               QPalette::Button,
                                               QPalette::ButtonText,
                                               QPalette::Highlight,
                                               QPalette::HighlightedText,
                                               QPalette::Light,
                                               QPalette::Dark,
                                               QPalette::Mid,
                                               QPalette::Midlight,
                                               QPalette::Shadow,
                                               QPalette::BrightText,
                                               QPalette::PlaceholderText};

// WCAG 2.1's relative luminance of one sRGB channel.
double linearChannel(double value)
{
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& color)
{
    return 0.2126 * linearChannel(color.redF()) + 0.7152 * linearChannel(color.greenF()) +
           0.0722 * linearChannel(color.blueF());
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    const auto channel = [share](int a, int b) {
        return static_cast<int>(std::lround(a + (b - a) * share));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// Black or white, whichever stands out more from `face`.
QColor farthestFrom(const QColor& face)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(face, black) >= contrastRatio(face, white) ? black : white;
}

// The colour nearest to `start` on its way to black or white from which
// `derive` makes a frame that stands out from `face`; the far end itself when
// none does.
template <typename Derive> QColor nearestVisible(QColor start, const QColor& face, Derive derive)
{
    const QColor end = farthestFrom(face);
    constexpr int kSteps = 32;
    for (int step = 0; step < kSteps; ++step) {
        const QColor candidate = mixed(start, end, double(step) / kSteps);
        if (contrastRatio(derive(candidate), face) >= kFrameColorContrast)
            return candidate;
    }
    return end;
}

} // namespace

double contrastRatio(const QColor& first, const QColor& second)
{
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor fusionOutline(const QColor& window)
{
    return window.darker(140);
}

QColor fusionFocusOutline(const QColor& highlight)
{
    QColor outline = highlight.darker(125);
    if (outline.value() > 160)
        outline.setHsl(outline.hue(), outline.saturation(), 160);
    return outline;
}

bool hasFusionColors(const QPalette& palette, const QPalette& fusion)
{
    // Fusion's dark palette (Qt 6.8's, under a dark colour scheme) hides its
    // frames as any dark palette does.
    if (relativeLuminance(palette.color(QPalette::Active, QPalette::Window)) < 0.5)
        return false;
    for (const QPalette::ColorGroup group : kGroups) {
        for (const QPalette::ColorRole role : kShownRoles) {
            if (palette.color(group, role) != fusion.color(group, role))
                return false;
        }
    }
    return true;
}

QPalette withVisibleFrames(const QPalette& palette, const QPalette& fusion)
{
    if (hasFusionColors(palette, fusion))
        return palette;
    QPalette result = palette;
    for (const QPalette::ColorGroup group : kGroups) {
        const QColor face = palette.color(group, QPalette::Window);
        const QColor window = nearestVisible(face, face, fusionOutline);
        const QColor highlight =
            nearestVisible(palette.color(group, QPalette::Highlight), face, fusionFocusOutline);
        result.setColor(group, QPalette::Window, window);
        result.setColor(group, QPalette::Highlight, highlight);
    }
    return result;
}
