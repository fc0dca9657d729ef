// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/application_style.h"

#include "style/group_box_frame.h"
#include "style/group_box_style.h"

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

ApplicationStyle::ApplicationStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
}

void ApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const
{
    if (element == PE_FrameGroupBox) {
        drawGroupBoxFrame(*painter, option->rect);
        return;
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
    auto* style = new ApplicationStyle;
    application.setStyle(style);
    application.setPalette(style->standardPalette());
}
