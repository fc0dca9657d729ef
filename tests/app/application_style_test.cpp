#include "app/application_style.h"
#include "view/window_font.h"

#include <QGroupBox>
#include <QImage>
#include <QPixmapCache>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

struct GroupBoxCase {
    const char* name;
    const char* title;
    bool checkable;
    bool flat;
    QSize size;
};

QImage drawnGroupBox(const GroupBoxCase& kind, QStyle* style)
{
    QGroupBox box(QString::fromUtf8(kind.title));
    box.setStyle(style);
    box.setFont(windowFont());
    box.setCheckable(kind.checkable);
    box.setFlat(kind.flat);
    box.resize(kind.size);
    return box.grab().toImage();
}

void PrintTo(const GroupBoxCase& kind, std::ostream* out)
{
    *out << kind.name;
}

class GroupBoxFrame : public testing::TestWithParam<GroupBoxCase> {};

// The frame is Fusion's, pixel for pixel, whatever the box shows above it.
TEST_P(GroupBoxFrame, MatchesFusion)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ApplicationStyle ours;
    const QImage expected = drawnGroupBox(GetParam(), fusion.get());
    // Twice: once reading the picture, once from the cache.
    EXPECT_EQ(drawnGroupBox(GetParam(), &ours), expected);
    EXPECT_EQ(drawnGroupBox(GetParam(), &ours), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, GroupBoxFrame,
    testing::Values(GroupBoxCase{"titled", "Bearbeiten", false, false, {217, 105}},
                    GroupBoxCase{"untitled", "", false, false, {185, 49}},
                    GroupBoxCase{"checkable", "Suchen", true, false, {185, 49}},
                    GroupBoxCase{"checkable_untitled", "", true, false, {120, 60}},
                    GroupBoxCase{"flat", "Ausgabe", false, true, {241, 105}},
                    GroupBoxCase{"too_small", "Baumdurchlauf", false, false, {8, 6}}),
    [](const testing::TestParamInfo<GroupBoxCase>& info) { return info.param.name; });

// libpng reads the picture as Qt's own image reader does, pixel for pixel.
TEST(GroupBoxFramePicture, ReadAsQtReadsIt)
{
    const QImage ours = readGroupBoxFramePicture();
    ASSERT_FALSE(ours.isNull());
    const QImage qts(
        QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    ASSERT_FALSE(qts.isNull());
    EXPECT_EQ(ours, qts.convertToFormat(ours.format()));
}

// With the cache emptied in between, the picture is read again.
TEST(GroupBoxFrameCache, ReadAgainAfterTheCacheIsCleared)
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    ApplicationStyle ours;
    const GroupBoxCase kind{"titled", "Bearbeiten", false, false, {217, 105}};
    const QImage expected = drawnGroupBox(kind, fusion.get());
    QPixmapCache::clear();
    EXPECT_EQ(drawnGroupBox(kind, &ours), expected);
}

} // namespace
