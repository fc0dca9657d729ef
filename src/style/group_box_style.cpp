// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "style/group_box_style.h"

#include <QPainter>
#include <QPen>
#include <QStyleOption>

#include <algorithm>

namespace {

// The gap between the title row and the frame, the contents' margin inside
// the frame, the space between the check box and the title, and what the
// box adds to its contents' width.
constexpr int kFrameGap = 3;
constexpr int kContentsMargin = 3;
constexpr int kCheckBoxSpace = 5;
constexpr int kFramedExtraWidth = 16;
constexpr int kExtraWidth = 10;

bool hasCheckBox(const QStyleOptionGroupBox& box)
{
    return box.subControls.testFlag(QStyle::SC_GroupBoxCheckBox);
}

int indicatorHeight(const QStyle& style, const QStyleOptionGroupBox& box, const QWidget* widget)
{
    return style.pixelMetric(QStyle::PM_IndicatorHeight, &box, widget);
}

// The height of the title row: the text's line or the check box, whichever
// is taller.
int titleRowHeight(const QStyle& style, const QStyleOptionGroupBox& box, const QWidget* widget)
{
    return std::max(indicatorHeight(style, box, widget), box.fontMetrics.height());
}

// The frame: below the title row, or just below the top edge of a box with
// neither title nor check box.
QRect frameRect(const QStyle& style, const QStyleOptionGroupBox& box, const QWidget* widget)
{
    int top = kFrameGap;
    if (!box.text.isEmpty() || hasCheckBox(box))
        top += titleRowHeight(style, box, widget);
    return box.rect.adjusted(0, top, 0, 0);
}

// The contents: inside the frame, below what the title row holds.
QRect contentsRect(const QStyle& style, const QStyleOptionGroupBox& box, const QWidget* widget)
{
    const int checkBoxHeight = hasCheckBox(box) ? indicatorHeight(style, box, widget) : 0;
    const int textHeight = box.text.isEmpty() ? 0 : box.fontMetrics.height();
    const int top = kContentsMargin + std::max(checkBoxHeight, textHeight) + kFrameGap;
    return box.rect.adjusted(kContentsMargin, top, -kContentsMargin, -kContentsMargin);
}

// The check box or the title, in the title row: the check box first, then
// the title, the two together aligned as the box's text is, when they fit.
QRect titleRowPartRect(const QStyle& style, const QStyleOptionGroupBox& box,
                       QStyle::SubControl part, const QWidget* widget)
{
    const QSize textSize = box.fontMetrics.boundingRect(box.text).size() + QSize(2, 2);
    const int indicatorWidth = style.pixelMetric(QStyle::PM_IndicatorWidth, &box, widget);
    const int checkBoxHeight = indicatorHeight(style, box, widget);
    const int checkBoxWidth = hasCheckBox(box) ? indicatorWidth + kCheckBoxSpace : 0;
    const int width = textSize.width() + checkBoxWidth;

    int left = 0;
    if (box.rect.width() > width) {
        switch (box.textAlignment & Qt::AlignHorizontal_Mask) {
        case Qt::AlignHCenter:
            left = (box.rect.width() - width) / 2;
            break;
        case Qt::AlignRight:
            left = box.rect.width() - width;
            break;
        default:
            break;
        }
    }

    QRect rect;
    if (part == QStyle::SC_GroupBoxCheckBox) {
        const int top = std::max(0, (textSize.height() - checkBoxHeight) / 2);
        rect = QRect(left + 1, top, indicatorWidth, checkBoxHeight);
    } else {
        rect = QRect(QPoint(left + checkBoxWidth, 1), textSize);
    }
    return QStyle::visualRect(box.direction, box.rect, rect);
}

} // namespace

QRect groupBoxPartRect(const QStyle& style, const QStyleOptionGroupBox& box,
                       QStyle::SubControl part, const QWidget* widget)
{
    switch (part) {
    case QStyle::SC_GroupBoxFrame:
        return frameRect(style, box, widget);
    case QStyle::SC_GroupBoxContents:
        return contentsRect(style, box, widget);
    case QStyle::SC_GroupBoxLabel:
    case QStyle::SC_GroupBoxCheckBox:
        return titleRowPartRect(style, box, part, widget);
    default:
        return {};
    }
}

QSize groupBoxSize(const QStyle& style, const QStyleOptionGroupBox& box, QSize contentsSize,
                   const QWidget* widget)
{
    const bool flat = box.features.testFlag(QStyleOptionFrame::Flat);
    return contentsSize + QSize((flat ? 0 : kFramedExtraWidth) + kExtraWidth,
                                titleRowHeight(style, box, widget) + kFrameGap);
}

void drawGroupBox(const QStyle& style, const QStyleOptionGroupBox& box, QPainter& painter,
                  const QWidget* widget)
{
    painter.save();
    if (box.subControls.testFlag(QStyle::SC_GroupBoxFrame)) {
        QStyleOptionFrame frame;
        frame.QStyleOption::operator=(box);
        frame.rect = frameRect(style, box, widget);
        style.drawPrimitive(QStyle::PE_FrameGroupBox, &frame, &painter, widget);
    }

    if (box.subControls.testFlag(QStyle::SC_GroupBoxLabel) && !box.text.isEmpty()) {
        const QRect textRect = titleRowPartRect(style, box, QStyle::SC_GroupBoxLabel, widget);
        painter.setPen(QPen(box.palette.windowText(), 1));
        int alignment = Qt::TextShowMnemonic | Qt::AlignLeft | int(box.textAlignment);
        if (!style.styleHint(QStyle::SH_UnderlineShortcut, &box, widget))
            alignment |= Qt::TextHideMnemonic;
        style.drawItemText(&painter, textRect, alignment, box.palette,
                           box.state.testFlag(QStyle::State_Enabled), box.text, QPalette::NoRole);
        if (box.state.testFlag(QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(box);
            focus.rect = textRect.adjusted(-2, -1, 2, 1);
            style.drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, widget);
        }
    }

    if (hasCheckBox(box)) {
        QStyleOptionButton checkBox;
        checkBox.QStyleOption::operator=(box);
        checkBox.rect = titleRowPartRect(style, box, QStyle::SC_GroupBoxCheckBox, widget);
        style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &checkBox, &painter, widget);
    }
    painter.restore();
}
