// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>

class QApplication;

// Gives the application the same look on every machine: the Fusion style with
// its own palette, whatever desktop theme is installed.
void applyApplicationStyle(QApplication& application);

// Fusion, with group boxes placed and drawn as in Qt 6.4's Fusion on every Qt
// (group_box_style.h), their frame made from a table instead of read from a
// picture file (group_box_frame.h).
class ApplicationStyle : public QProxyStyle {
public:
    ApplicationStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
};
