// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as it first shows, against the picture Debian 12 (Qt 6.4) shows:
// every frame, field, button and the spin field drawn where and as there,
// whichever Qt draws them. Left out is what may differ between releases: the
// glyphs of text (the font engine's); the spin field's arrows, which Qt 6.8
// places a device pixel further right at fractional scales; and the ends of
// the line before them, which Qt 6.8's Fusion draws half a pixel longer, a
// device pixel once scaled. Qt 6.11's Fusion also draws the spin field's
// button part anew (the line before the arrows and the frame's right edge
// and corners beside them) and a push button's bottom edge where it meets
// the rounded corner a shade lighter; with Qt 6.11 and newer those pixels
// are left out too, every other pixel of those frames still compared. The
// test suite also runs this at 125 % to 200 % (QT_SCALE_FACTOR), against a
// picture for each scale.
#include "support/reference_picture.h"
#include "window_fixture.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>

namespace {

// A group box's title, where its style puts it.
QRect titleRect(const QGroupBox& box)
{
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.text = box.title();
    option.textAlignment = box.alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box.isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    return box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel,
                                       &box);
}

// A radio button's caption, right of its round indicator.
QRect captionRect(const QRadioButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
}

// A push button's caption, inside its frame.
QRect captionRect(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
}

// One of the spin field's buttons.
QRect spinButtonRect(const SpinField& field, QStyle::SubControl button)
{
    QStyleOptionSpinBox option;
    option.initFrom(&field);
    option.frame = field.hasFrame();
    option.buttonSymbols = field.buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField |
                         QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    return field.style()->subControlRect(QStyle::CC_SpinBox, &option, button, &field);
}

// The areas whose pixels may differ between releases, in the window's
// device pixels.
QRegion mayDiffer(const TForm1& form, qreal ratio)
{
    QRegion region;
    const auto add = [&](const QWidget& widget, const QRect& area, int margin) {
        region |=
            devicePixels(QRect(widget.mapTo(&form, area.topLeft()), area.size()), ratio, margin);
    };
    for (const QLabel* label : form.findChildren<QLabel*>())
        add(*label, label->rect(), 1);
    for (const QGroupBox* box : form.findChildren<QGroupBox*>())
        add(*box, titleRect(*box), 1);
    for (const QRadioButton* button : form.findChildren<QRadioButton*>())
        add(*button, captionRect(*button), 1);
    // The fields' text and caret, inside their frames.
    for (const LineField* field : form.findChildren<LineField*>())
        add(*field, field->rect().adjusted(2, 2, -2, -2), 0);
    const QLineEdit* spinText = form.SpinEdit1->lineEdit();
    add(*spinText, spinText->rect(), 0);
    for (const QPushButton* button : form.findChildren<QPushButton*>())
        add(*button, captionRect(*button), 1);
    // The arrows, right of the line between the text and the buttons, and
    // that line's ends.
    const SpinField& spin = *form.SpinEdit1;
    const QRect up = spinButtonRect(spin, QStyle::SC_SpinBoxUp);
    const QRect down = spinButtonRect(spin, QStyle::SC_SpinBoxDown);
    add(spin, up.adjusted(1, 0, 0, 0), 0);
    add(spin, down.adjusted(1, 0, 0, 0), 0);
    add(spin, QRect(up.left(), up.top() - 1, 1, 1), 1);
    add(spin, QRect(down.left(), down.bottom() + 1, 1, 1), 1);
#if QT_VERSION >= QT_VERSION_CHECK(6, 11, 0)
    // The button part, from the line before the arrows to the frame's
    // right edge, over the field's whole height.
    add(spin, QRect(QPoint(up.left() - 1, 0), QPoint(spin.width() - 1, spin.height() - 1)), 0);
    // Each push button's bottom edge left of its rounded bottom right corner.
    for (const QPushButton* button : form.findChildren<QPushButton*>())
        add(*button, QRect(button->width() - 5, button->height() - 1, 5, 1), 0);
#endif
    return region;
}

using WindowLook = WindowTest;

TEST_F(WindowLook, AsOnDebian12)
{
    const QImage shown = form->grab().toImage();
    const qreal ratio = shown.devicePixelRatio();
    EXPECT_TRUE(matchesReference(shown, QStringLiteral(SUCHBAUM_WINDOW_TEST_PICTURES),
                                 QStringLiteral("window_at_%1.png").arg(ratio),
                                 mayDiffer(*form, ratio)));
}

} // namespace
