// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/application_style.h"
#include "style/group_box_frame.h"
#include "support/reference_picture.h"
#include "view/window_font.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <vector>

// Rectangles in failure messages as x,y width×height.
void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace {

struct GroupBoxCase {
    const char* name;
    const char* title;
    bool checkable;
    bool flat;
    QRect geometry;
    // Where the frame starts: below the title row (the check box's 14
    // pixels, taller than the window font's line) and a gap of 3 pixels, or
    // 3 pixels down in a box with neither title nor check box.
    int frameTop;
};

void PrintTo(const GroupBoxCase& kind, std::ostream* out)
{
    *out << kind.name;
}

const GroupBoxCase kBoxes[] = {
    {"titled", "Bearbeiten", false, false, {8, 8, 217, 105}, 17},
    {"flat", "Ausgabe", false, true, {232, 8, 241, 105}, 17},
    {"untitled", "", false, false, {8, 120, 185, 49}, 3},
    {"checkable", "Suchen", true, false, {200, 120, 185, 49}, 17},
    {"checkable_untitled", "", true, false, {392, 120, 120, 60}, 17},
    {"too_small", "Baumdurchlauf", false, false, {520, 120, 8, 6}, 17},
};

// A group box that hands out its style option.
class GroupBox : public QGroupBox {
public:
    GroupBox(const GroupBoxCase& kind, QWidget* parent)
        : QGroupBox(QString::fromUtf8(kind.title), parent)
    {
        setCheckable(kind.checkable);
        setFlat(kind.flat);
        setGeometry(kind.geometry);
    }

    QStyleOptionGroupBox styleOption() const
    {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        return option;
    }

    QRect part(QStyle::SubControl part) const
    {
        const QStyleOptionGroupBox option = styleOption();
        return style()->subControlRect(QStyle::CC_GroupBox, &option, part, this);
    }
};

// Every kind of box side by side, with the application's style and the
// window's font.
class GroupBoxSheet {
public:
    explicit GroupBoxSheet(QStyle* style)
    {
        sheet_.setFont(windowFont());
        sheet_.resize(540, 190);
        for (const GroupBoxCase& kind : kBoxes) {
            boxes_.push_back(new GroupBox(kind, &sheet_));
            boxes_.back()->setStyle(style);
        }
    }

    // The sheet drawn at a device pixel ratio, as on a screen scaled so.
    QImage drawn(qreal ratio)
    {
        QImage image(static_cast<int>(std::ceil(sheet_.width() * ratio)),
                     static_cast<int>(std::ceil(sheet_.height() * ratio)),
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(sheet_.palette().window().color());
        sheet_.render(&image);
        return image;
    }

    // The titles' text, whose glyphs are the font engine's: device pixels.
    QRegion titleText(qreal ratio) const
    {
        QRegion text;
        for (const GroupBox* box : boxes_) {
            if (!box->title().isEmpty()) {
                const QRect label = box->part(QStyle::SC_GroupBoxLabel);
                text |= devicePixels(label.translated(box->pos()), ratio, 1);
            }
        }
        return text;
    }

private:
    QWidget sheet_;
    std::vector<GroupBox*> boxes_;
};

QString referenceName(qreal ratio)
{
    return QStringLiteral("group_boxes_at_%1.png").arg(ratio);
}

class GroupBoxLook : public testing::TestWithParam<qreal> {};

// Every box draws its frame, title row and check box where and as Fusion drew
// them on Debian 12 (Qt 6.4), at each of a desktop's scales; only the glyphs
// of the titles are left out.
TEST_P(GroupBoxLook, DrawnAsOnDebian12)
{
    ApplicationStyle style;
    GroupBoxSheet sheet(&style);
    const qreal ratio = GetParam();
    EXPECT_TRUE(matchesReference(sheet.drawn(ratio), QStringLiteral(SUCHBAUM_STYLE_TEST_PICTURES),
                                 referenceName(ratio), sheet.titleText(ratio)));
}

INSTANTIATE_TEST_SUITE_P(Scales, GroupBoxLook, testing::Values(1.0, 1.25, 1.5, 1.75, 2.0),
                         [](const testing::TestParamInfo<qreal>& info) {
                             return "at_" + std::to_string(static_cast<int>(info.param * 100));
                         });

// The frame picture lives in the pixmap cache; emptied, the cache gets it
// made again, the same.
TEST(GroupBoxFrameCache, MadeAgainAfterTheCacheIsCleared)
{
    ApplicationStyle style;
    GroupBoxSheet sheet(&style);
    const QImage first = sheet.drawn(1);
    QPixmapCache::clear();
    EXPECT_EQ(sheet.drawn(1), first);
    EXPECT_TRUE(matchesReference(sheet.drawn(1), QStringLiteral(SUCHBAUM_STYLE_TEST_PICTURES),
                                 referenceName(1), sheet.titleText(1)));
}

class GroupBoxGeometry : public testing::TestWithParam<GroupBoxCase> {};

// The frame's rectangle is the box below its title row, whatever the Qt
// version would place by itself.
TEST_P(GroupBoxGeometry, FrameStartsBelowTheTitleRow)
{
    ApplicationStyle style;
    QWidget parent;
    parent.setFont(windowFont());
    GroupBox box(GetParam(), &parent);
    box.setStyle(&style);
    const QSize size = GetParam().geometry.size();
    EXPECT_EQ(box.part(QStyle::SC_GroupBoxFrame),
              QRect(0, GetParam().frameTop, size.width(), size.height() - GetParam().frameTop));
    if (!box.title().isEmpty()) {
        EXPECT_LT(box.part(QStyle::SC_GroupBoxLabel).bottom(), GetParam().frameTop);
    }
    if (box.isCheckable()) {
        EXPECT_LT(box.part(QStyle::SC_GroupBoxCheckBox).bottom(), GetParam().frameTop);
    }
}

INSTANTIATE_TEST_SUITE_P(Boxes, GroupBoxGeometry, testing::ValuesIn(kBoxes),
                         [](const testing::TestParamInfo<GroupBoxCase>& info) {
                             return info.param.name;
                         });

// Asked for by itself, the frame fills the rectangle it is given, the
// picture's corners as they are: the box's geometry has placed it already.
TEST(GroupBoxFramePrimitive, FillsTheRectangleGiven)
{
    ApplicationStyle style;
    const QImage picture = groupBoxFramePicture();
    QImage drawn(picture.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    QStyleOptionFrame option;
    option.rect = drawn.rect();
    QPainter painter(&drawn);
    style.drawPrimitive(QStyle::PE_FrameGroupBox, &option, &painter);
    painter.end();
    EXPECT_EQ(drawn, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

// Whether drawing a focus frame under `palette` in `state` leaves any pixel
// drawn.
bool drawsFocusFrame(const QStyle& style, const QPalette& palette, QStyle::State state)
{
    QImage empty(40, 20, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    QImage drawn = empty;
    QStyleOptionFocusRect option;
    option.rect = drawn.rect();
    option.palette = palette;
    option.state = state;
    QPainter painter(&drawn);
    style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
    painter.end();
    return drawn != empty;
}

// The focus frame shows when Fusion shows its own: after the keyboard moved
// the focus, not after a click (which Qt 6.11 marks by clearing the
// keyboard's focus change), under Fusion's colours and the desktop's alike.
TEST(FocusFrame, ShownWhereFusionShowsItsOwn)
{
    const ApplicationStyle style;
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette desktop(QColor(Qt::black), QColor(Qt::black));
    desktop.setColor(QPalette::WindowText, Qt::white);
    desktop.setColor(QPalette::Highlight, Qt::yellow);
    const QStyle::State focused = QStyle::State_Enabled | QStyle::State_HasFocus;
    const struct {
        const char* name;
        QPalette palette;
        QStyle::State state;
        bool shown;
    } cases[] = {
        {"Fusion's, by the keyboard", fusion->standardPalette(),
         focused | QStyle::State_KeyboardFocusChange, true},
        {"Fusion's, by a click", fusion->standardPalette(), focused, false},
        {"the desktop's, by the keyboard", desktop, focused | QStyle::State_KeyboardFocusChange,
         true},
        {"the desktop's, by a click", desktop, focused, false},
    };
    for (const auto& kind : cases) {
        EXPECT_EQ(drawsFocusFrame(*fusion, kind.palette, kind.state), kind.shown)
            << "Fusion under " << kind.name;
        EXPECT_EQ(drawsFocusFrame(style, kind.palette, kind.state), kind.shown)
            << "the style under " << kind.name;
    }
}

} // namespace
