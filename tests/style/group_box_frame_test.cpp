// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/group_box_frame.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace {

// The picture Qt's Fusion draws a group box's frame from, where the Qt at
// hand still has it among its resources (Qt 6.4 does).
const QString kQtFramePicture =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

TEST(GroupBoxFramePicture, EqualsQtsOwnPicturePixelForPixel)
{
    if (!QFile::exists(kQtFramePicture))
        GTEST_SKIP() << "this Qt has no " << kQtFramePicture.toStdString();
    const QImage qt = QImage(kQtFramePicture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(qt.isNull());
    const QImage ours = groupBoxFramePicture().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(ours.size(), qt.size());
    // Premultiplied, as both are drawn: a pixel without opacity is the same
    // pixel whatever its grey.
    int differing = 0;
    for (int y = 0; y < qt.height(); ++y)
        for (int x = 0; x < qt.width(); ++x)
            if (ours.pixel(x, y) != qt.pixel(x, y)) {
                if (differing++ < 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << ": ours " << std::hex
                                  << ours.pixel(x, y) << ", Qt's " << qt.pixel(x, y);
            }
    EXPECT_EQ(differing, 0) << "of " << qt.width() * qt.height() << " pixels";
}

} // namespace
