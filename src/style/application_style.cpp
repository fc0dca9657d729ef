// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/application_style.h"

#include "style/group_box_frame.h"
#include "style/group_box_style.h"
#include "style/visible_frames.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

// `option` as the type `Option` it is, with `palette`; false when it is not.
template <typename Option>
bool recoloured(const QStyleOption& option, const QPalette& palette, Option& copy)
{
    const auto* typed = qstyleoption_cast<const Option*>(&option);
    if (!typed)
        return false;
    copy = *typed;
    copy.palette = palette;
    return true;
}

// A frame line in `color` on the edges of `rect`, with softly rounded
// corners.
void drawFrameLine(QPainter& painter, const QRectF& rect, const QColor& color, qreal radius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(color, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

} // namespace

ApplicationStyle::ApplicationStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

const ApplicationStyle::Frames& ApplicationStyle::framesFor(const QPalette& palette) const
{
    const qint64 key = palette.cacheKey();
    if (key != frames_.sourceKey && key != frames_.framesKey) {
        // Fusion's own palette follows the colour scheme from Qt 6.8 on.
        const QPalette fusion = standardPalette();
        frames_.sourceKey = key;
        frames_.fusionColors = hasFusionColors(palette, fusion);
        frames_.palette = withVisibleFrames(palette, fusion);
        frames_.framesKey = frames_.palette.cacheKey();
    }
    return frames_;
}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const
{
    const Frames& frames = framesFor(option->palette);
    switch (element) {
    case PE_FrameGroupBox:
        if (frames.fusionColors)
            drawGroupBoxFrame(*painter, option->rect);
        else
            drawFrameLine(*painter, QRectF(option->rect).adjusted(1.5, 1.5, -0.5, -0.5),
                          fusionOutline(frames.palette.color(QPalette::Window)), 2);
        return;
    case PE_FrameFocusRect:
        if (!frames.fusionColors) {
            // Fusion's own focus frame is a faint line; this one is as
            // visible as the other frames, shown when Fusion shows its own.
            if (option->state & State_KeyboardFocusChange)
                drawFrameLine(*painter, QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5),
                              fusionFocusOutline(frames.palette.color(QPalette::Highlight)), 1);
            return;
        }
        break;
    case PE_PanelButtonCommand:
    case PE_IndicatorRadioButton:
    case PE_IndicatorCheckBox:
        if (QStyleOptionButton button;
            !frames.fusionColors && recoloured(*option, frames.palette, button)) {
            QProxyStyle::drawPrimitive(element, &button, painter, widget);
            return;
        }
        break;
    case PE_PanelLineEdit:
    case PE_FrameLineEdit:
        if (QStyleOptionFrame frame;
            !frames.fusionColors && recoloured(*option, frames.palette, frame)) {
            QProxyStyle::drawPrimitive(element, &frame, painter, widget);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ApplicationStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                          QPainter* painter, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control == CC_GroupBox && box) {
        drawGroupBox(*this, *box, *painter, widget);
        return;
    }
    const Frames& frames = framesFor(option->palette);
    if (QStyleOptionSpinBox spin; control == CC_SpinBox && !frames.fusionColors &&
                                  recoloured(*option, frames.palette, spin)) {
        QProxyStyle::drawComplexControl(control, &spin, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect ApplicationStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                       SubControl subControl, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control == CC_GroupBox && box)
        return groupBoxPartRect(*this, *box, subControl, widget);
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QSize ApplicationStyle::sizeFromContents(ContentsType type, const QStyleOption* option,
                                         const QSize& size, const QWidget* widget) const
{
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (type == CT_GroupBox && box)
        return groupBoxSize(*this, *box, size, widget);
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void applyApplicationStyle(QApplication& application)
{
    // The style's own palette is not set: that would replace the desktop's
    // colours and stop Qt from handing in new ones.
    application.setStyle(new ApplicationStyle);
}
