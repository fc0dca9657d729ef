#include "app/application_style.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <QSysInfo>
#include <qdrawutil.h>

#include <png.h>

#include <algorithm>

namespace {

// Fusion's frame picture, its border width and the gap above the frame.
const char* const kFramePicture = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int kFrameBorder = 6;
constexpr int kFrameTopGap = 3;

// The frame picture, read once and kept in the pixmap cache.
QPixmap groupBoxFrame()
{
    static const QString key = QStringLiteral("suchbaum-group-box-frame");
    QPixmap frame;
    if (QPixmapCache::find(key, &frame))
        return frame;
    frame = QPixmap::fromImage(readGroupBoxFramePicture());
    if (!frame.isNull())
        QPixmapCache::insert(key, frame);
    return frame;
}

} // namespace

QImage readGroupBoxFramePicture()
{
    QFile file(QString::fromLatin1(kFramePicture));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.constData(),
                                          static_cast<std::size_t>(bytes.size())))
        return {};
    // QImage's ARGB32 is one 32-bit word a pixel: B, G, R, A in memory on a
    // little-endian machine.
    png.format = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    QImage picture(static_cast<int>(png.width), static_cast<int>(png.height),
                   QImage::Format_ARGB32);
    if (picture.isNull() ||
        !png_image_finish_read(&png, nullptr, picture.bits(),
                               static_cast<png_int_32>(picture.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return {};
    }
    return picture;
}

ApplicationStyle::ApplicationStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const
{
    const QPixmap frame = element == PE_FrameGroupBox ? groupBoxFrame() : QPixmap();
    if (frame.isNull()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame starts below the title, or just below the top edge of a box
    // without title or check box, as in Fusion.
    const auto* box = qobject_cast<const QGroupBox*>(widget);
    int top = kFrameTopGap;
    if (!box || box->isCheckable() || !box->title().isEmpty()) {
        top += std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight),
                        option->fontMetrics.height());
    }
    qDrawBorderPixmap(painter, option->rect.adjusted(0, top, 0, 0),
                      QMargins(kFrameBorder, kFrameBorder, kFrameBorder, kFrameBorder), frame);
}

void applyApplicationStyle(QApplication& application)
{
    auto* style = new ApplicationStyle;
    application.setStyle(style);
    application.setPalette(style->standardPalette());
}
