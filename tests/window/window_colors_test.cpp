// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The shown window takes a new palette, as when the desktop's colours change
// while the program runs: every control wears it, every frame stands out, and
// the box keeps its own colours.
#include "scheme_window.h"

#include <QPalette>

namespace {

struct SchemeCase {
    const char* name;
    SchemeColors colors;
    QColor button;
};

void PrintTo(const SchemeCase& scheme, std::ostream* out)
{
    *out << scheme.name;
}

const SchemeCase kSchemes[] = {
    {"black_high_contrast",
     {"#000000", "#ffffff", "#000000", "#ffffff", "#ffff00", "#000000"},
     "#000000"},
    // Every role a colour of its own, the button's too.
    {"dark", {"#2a2e32", "#fcfcfc", "#1b1e20", "#eff0f1", "#3daee9", "#ffffff"}, "#31363b"},
    {"white_high_contrast",
     {"#ffffff", "#000000", "#ffffff", "#000000", "#000080", "#ffffff"},
     "#ffffff"},
    // A light desktop whose colours are not Fusion's own.
    {"light", {"#eff0f1", "#232629", "#fcfcfc", "#232629", "#3daee9", "#ffffff"}, "#e3e5e7"},
};

QPalette paletteOf(const SchemeCase& scheme)
{
    const SchemeColors& colors = scheme.colors;
    QPalette palette(scheme.button, colors.window);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, colors.windowText);
        palette.setColor(group, QPalette::ButtonText, colors.windowText);
        palette.setColor(group, QPalette::Base, colors.base);
        palette.setColor(group, QPalette::Text, colors.text);
        palette.setColor(group, QPalette::Highlight, colors.highlight);
        palette.setColor(group, QPalette::HighlightedText, colors.highlightedText);
    }
    return palette;
}

class WindowColors : public SchemeWindowTest, public testing::WithParamInterface<SchemeCase> {
protected:
    void TearDown() override
    {
        SchemeWindowTest::TearDown();
        QApplication::setPalette(before_);
    }

private:
    QPalette before_ = QApplication::palette();
};

TEST_P(WindowColors, ANewPaletteReachesEveryControl)
{
    std::cout << GetParam().name << "\n";
    QApplication::setPalette(paletteOf(GetParam()));
    // Qt hands the new palette to the windows through their event queue.
    QApplication::processEvents();
    expectWears(GetParam().colors);
}

INSTANTIATE_TEST_SUITE_P(Schemes, WindowColors, testing::ValuesIn(kSchemes),
                         [](const testing::TestParamInfo<SchemeCase>& info) {
                             return info.param.name;
                         });

} // namespace
