#include "application_style.h"

#include "view/window_font.h"

#include <QApplication>
#include <QGroupBox>
#include <QImageReader>
#include <QPixmapCache>
#include <QStyleFactory>
#include <QStyleOption>
#include <qdrawutil.h>

#include <algorithm>
#include <vector>

namespace {

// Fusion's frame picture, its border width and the gap above the frame.
const char* const kFramePicture = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";
constexpr int kFrameBorder = 6;
constexpr int kFrameTopGap = 3;

// The frame picture, read once and kept in the pixmap cache; null when it
// cannot be read this way.
QPixmap groupBoxFrame()
{
    static const QString key = QStringLiteral("suchbaum-group-box-frame");
    QPixmap frame;
    if (QPixmapCache::find(key, &frame))
        return frame;
    QImageReader reader(QString::fromLatin1(kFramePicture), "png");
    reader.setAutoDetectImageFormat(false);
    frame = QPixmap::fromImage(reader.read());
    if (!frame.isNull())
        QPixmapCache::insert(key, frame);
    return frame;
}

} // namespace

ApplicationStyle::ApplicationStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const
{
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QPixmap frame = groupBoxFrame();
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

    // Setting the default font forgets the fonts set for classes.
    const char* const keepTheirFont[] = {"QMenu", "QMessageBox"};
    std::vector<QFont> theirFonts;
    for (const char* className : keepTheirFont)
        theirFonts.push_back(QApplication::font(className));
    // Without marks of its own, so that a widget's font set for its class
    // still wins over it.
    QFont defaultFont = windowFont();
    defaultFont.setResolveMask(0);
    QApplication::setFont(defaultFont);
    for (std::size_t i = 0; i < theirFonts.size(); ++i)
        QApplication::setFont(theirFonts[i], keepTheirFont[i]);
}
