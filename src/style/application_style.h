// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPalette>
#include <QProxyStyle>

class QApplication;

// Gives the application the same layout on every machine, the Fusion style,
// in the desktop's colours: Qt hands the application the palette of the
// platform's theme (KDE's colour scheme, GTK's theme, qt6ct, the desktop
// portal's), and a new one whenever the desktop's colours change. Without a
// desktop of its own colours the palette is Fusion's own.
void applyApplicationStyle(QApplication& application);

// Fusion, with group boxes placed and drawn as in Qt 6.4's Fusion on every Qt
// (group_box_style.h), their frame made from a table instead of read from a
// picture file (group_box_frame.h). Under the desktop's colours every frame
// stands out from the face (visible_frames.h); under Fusion's own colours
// the frames are Fusion's.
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

private:
    // The palette Fusion draws the frames of controls under `palette` with,
    // worked out once for each palette the controls hand in.
    struct Frames {
        qint64 sourceKey = 0;
        qint64 framesKey = 0;
        QPalette palette;
        bool fusionColors = true;
    };
    const Frames& framesFor(const QPalette& palette) const;

    mutable Frames frames_;
};
