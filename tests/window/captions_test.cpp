// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The captions as the screen shows them: evenly spaced letters, a blank
// between words wider than any gap inside a word, and every caption whole.
// The test suite also runs these at 125 % and 150 % (QT_SCALE_FACTOR).
#include "window_fixture.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A caption: its text and the part of the screen it is drawn on.
struct Caption {
    QString text;
    QImage pixels;
};

// The gaps, in screen pixels, between the columns that hold ink of the
// text: solid black, as the window's font is drawn.
std::vector<int> inkGaps(const QImage& image)
{
    std::vector<bool> ink(static_cast<std::size_t>(image.width()), false);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xffffff) == 0) {
                ink[static_cast<std::size_t>(x)] = true;
            }
        }
    }
    std::vector<int> gaps;
    int lastInk = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (!ink[static_cast<std::size_t>(x)]) {
            continue;
        }
        if (lastInk >= 0 && x - lastInk > 1) {
            gaps.push_back(x - lastInk - 1);
        }
        lastInk = x;
    }
    return gaps;
}

using Captions = WindowTest;

TEST_F(Captions, BlanksBetweenWordsAreWiderThanAnyGapInAWord)
{
    form->Edit1->setText(QStringLiteral("4 5 3 2 1"));
    const auto grab = [](QWidget* widget, int height = -1) {
        QRect area = widget->rect();
        if (height > 0) {
            area.setHeight(height);
        }
        return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
    };
    // A group box's title stands in its top rows, above its controls.
    const int titleRows = form->fontMetrics().height() + 1;
    std::vector<Caption> captions{
        {form->Label2->text(), grab(form->Label2)},
        {form->Label3->text(), grab(form->Label3)},
        {form->Label4->text(), grab(form->Label4)},
        {form->Label5->text(), grab(form->Label5)},
        {form->Button1->text(), grab(form->Button1)},
        {form->Button2->text(), grab(form->Button2)},
        {form->Button3->text(), grab(form->Button3)},
        {form->Button4->text(), grab(form->Button4)},
        {form->Button5->text(), grab(form->Button5)},
        {form->GroupBox1->title(), grab(form->GroupBox1, titleRows)},
        {form->GroupBox2->title(), grab(form->GroupBox2, titleRows)},
        {form->Ausgabe->title(), grab(form->Ausgabe, titleRows)},
        {form->RadioGroup2->title(), grab(form->RadioGroup2, titleRows)},
        {form->Edit1->text(), grab(form->Edit1)},
    };
    for (int i = 0; i < 3; ++i) {
        captions.push_back({form->RadioGroup2->item(i)->text(), grab(form->RadioGroup2->item(i))});
    }

    int narrowestBlank = INT_MAX;
    int widestLetterGap = 0;
    for (const Caption& caption : captions) {
        std::vector<int> gaps = inkGaps(caption.pixels);
        std::sort(gaps.begin(), gaps.end(), std::greater<>());
        const auto blanks = static_cast<std::size_t>(caption.text.count(' '));
        ASSERT_GE(gaps.size(), blanks) << caption.text.toStdString();
        const int letterGap = gaps.size() > blanks ? gaps[blanks] : 0;
        if (blanks > 0) {
            EXPECT_GT(gaps[blanks - 1], letterGap)
                << caption.text.toStdString() << ": a gap inside a word is as wide as a blank";
            narrowestBlank = std::min(narrowestBlank, gaps[blanks - 1]);
        }
        widestLetterGap = std::max(widestLetterGap, letterGap);
    }
    EXPECT_GT(narrowestBlank, widestLetterGap);
}

// Each label's text fits it as at 100 %, where the last character's advance
// reaches one pixel past "Knoten einfügen", "Knoten löschen", "Breite" and
// the hint, all blank.
TEST_F(Captions, LabelsShowTheirWholeText)
{
    for (QLabel* label : {form->Label2, form->Label3, form->Label4, form->Label5}) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width() + 1)
            << label->text().toStdString();
    }
}

} // namespace
