// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/group_box_frame.h"

#include <QMargins>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QRect>
#include <qdrawutil.h>

#include <cstdint>

namespace {

constexpr int kPictureWidth = 98;
constexpr int kPictureHeight = 38;
// The corners' size, and the frame's border as it is drawn.
constexpr int kBorder = 6;

// The picture in short: 13 × 13 pixels, its grey levels and opacities. The
// middle row stands for the 26 rows between the top and bottom borders, the
// middle column for the 86 columns between the left and right borders; each
// edge is the same along its length. The first row and column are empty, and
// the line is grey over a black shade of opacity 3 inside.
constexpr int kShort = 2 * kBorder + 1;
constexpr std::uint8_t kGrey[kShort][kShort] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 39, 93, 108, 117, 117, 117, 117, 117, 117, 108, 102, 21},
    {0, 98, 90, 0, 0, 0, 0, 0, 0, 0, 0, 94, 91},
    {0, 108, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 108},
    {0, 117, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 117},
    {0, 117, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 117},
    {0, 117, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 117},
    {0, 117, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 117},
    {0, 117, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 117},
    {0, 117, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 117},
    {0, 108, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 108},
    {0, 91, 94, 0, 0, 0, 0, 0, 0, 0, 0, 90, 98},
    {0, 21, 102, 108, 117, 117, 117, 117, 117, 117, 108, 93, 39},
};
constexpr std::uint8_t kOpacity[kShort][kShort] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 13, 52, 52, 50, 50, 50, 50, 50, 50, 52, 55, 12},
    {0, 57, 31, 10, 8, 7, 7, 7, 7, 8, 10, 30, 53},
    {0, 52, 9, 3, 3, 3, 3, 3, 3, 3, 3, 9, 52},
    {0, 50, 8, 3, 3, 3, 3, 3, 3, 3, 3, 8, 50},
    {0, 50, 7, 3, 3, 3, 3, 3, 3, 3, 3, 7, 50},
    {0, 50, 7, 3, 3, 3, 3, 3, 3, 3, 3, 7, 50},
    {0, 50, 7, 3, 3, 3, 3, 3, 3, 3, 3, 7, 50},
    {0, 50, 7, 3, 3, 3, 3, 3, 3, 3, 3, 7, 50},
    {0, 50, 8, 3, 3, 3, 3, 3, 3, 3, 3, 8, 50},
    {0, 52, 9, 3, 3, 3, 3, 3, 3, 3, 3, 9, 52},
    {0, 53, 30, 10, 8, 7, 7, 7, 7, 8, 10, 31, 57},
    {0, 12, 55, 52, 50, 50, 50, 50, 50, 50, 52, 52, 13},
};

// The row or column of the short picture that a pixel of the whole one at
// `position` takes, on a side `length` pixels long.
int shortIndex(int position, int length)
{
    if (position < kBorder)
        return position;
    if (position >= length - kBorder)
        return position - (length - kShort);
    return kBorder;
}

} // namespace

QImage groupBoxFramePicture()
{
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_ARGB32);
    for (int y = 0; y < kPictureHeight; ++y) {
        const int row = shortIndex(y, kPictureHeight);
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < kPictureWidth; ++x) {
            const int column = shortIndex(x, kPictureWidth);
            const int grey = kGrey[row][column];
            line[x] = qRgba(grey, grey, grey, kOpacity[row][column]);
        }
    }
    return picture;
}

void drawGroupBoxFrame(QPainter& painter, const QRect& rect)
{
    static const QString key = QStringLiteral("suchbaum-group-box-frame");
    QPixmap frame;
    if (!QPixmapCache::find(key, &frame)) {
        frame = QPixmap::fromImage(groupBoxFramePicture());
        QPixmapCache::insert(key, frame);
    }
    qDrawBorderPixmap(&painter, rect, QMargins(kBorder, kBorder, kBorder, kBorder), frame);
}
