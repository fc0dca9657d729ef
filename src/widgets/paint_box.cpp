// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/paint_box.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <vector>

PaintBox::PaintBox(QWidget* parent) : QWidget(parent), surface_(picture_)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

PictureTarget PaintBox::startPicture()
{
    if (picture_.isNull() || picture_.size() != pictureSize() ||
        picture_.devicePixelRatio() != pictureRatio())
        fitPictureToSize();
    surface_.rectangle(0, 0, surface_.width(), surface_.height());
    dropAllCircles();
    return {surface_, circles_};
}

void PaintBox::pressAt(QPoint position)
{
    emit mouseDown(Qt::LeftButton, Qt::NoModifier, position);
}

QImage PaintBox::picture() const
{
    if (!picture_.isNull())
        return picture_;
    QImage blank(pictureSize(), QImage::Format_RGB32);
    blank.setDevicePixelRatio(pictureRatio());
    blank.fill(windowColor());
    return blank;
}

void PaintBox::showPicture()
{
    // Whatever the commands recorded since the last picture is what the box
    // shows now.
    circlesChanged();
    if (!isVisible())
        return;
    // Painted at once, so that a later repaint by Qt is not merged into this
    // one and wipes what it covers.
    shownByCommand_ = rect();
    repaint();
}

void PaintBox::wipe()
{
    dropPicture();
    update();
}

void PaintBox::setDescriptionSource(std::function<QString()> source)
{
    descriptionSource_ = std::move(source);
    descriptionChanged();
}

QString PaintBox::description() const
{
    return descriptionSource_ ? descriptionSource_() : accessibleDescription();
}

void PaintBox::descriptionChanged()
{
    // Without a screen reader nobody listens; the event would only build the
    // box's accessible interface for nothing.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

bool PaintBox::event(QEvent* event)
{
    // The window moved to another screen, or the screen's scale changed.
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
        dropPictureOfOtherRatio();
        update();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    // A change of ratio always repaints the whole box; whichever way it was
    // told, a picture of the old ratio is gone here at the latest.
    dropPictureOfOtherRatio();
    // Whatever Qt repaints on its own loses the picture there.
    QRegion wiped = event->region() - shownByCommand_;
    shownByCommand_ = QRegion();
    QPainter painter(this);
    if (picture_.isNull()) {
        for (const QRect& part : event->region())
            painter.fillRect(part, windowColor());
        return;
    }

    if (!wiped.isEmpty()) {
        QPainter picturePainter(&picture_);
        for (const QRect& part : wiped)
            picturePainter.fillRect(part, windowColor());
        forgetCirclesIn(wiped);
    }
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, picture_);
}

bool PaintBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window() && event->type() == QEvent::WindowStateChange)
        wipe();
    return QWidget::eventFilter(watched, event);
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A picture of the old size is no use to anybody.
    dropPicture();
}

void PaintBox::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (event->pos() != event->oldPos())
        wipe();
}

void PaintBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window whose state changes are watched is the one the box is shown
    // in; watching it again changes nothing.
    if (!isWindow())
        window()->installEventFilter(this);
}

void PaintBox::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    shownByCommand_ = QRegion();
}

void PaintBox::mousePressEvent(QMouseEvent* event)
{
    switch (event->button()) {
    case Qt::LeftButton:
    case Qt::RightButton:
    case Qt::MiddleButton:
        emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
        event->accept();
        break;
    default:
        event->ignore();
        break;
    }
}

QColor PaintBox::windowColor() const
{
    return palette().color(QPalette::Window);
}

qreal PaintBox::pictureRatio() const
{
    // Below 1 the picture keeps its logical size, which Qt shrinks: at a
    // smaller ratio there is nothing sharper to gain.
    return std::max<qreal>(1.0, devicePixelRatio());
}

QSize PaintBox::pictureSize() const
{
    const DeviceMapping mapping(pictureRatio());
    return QSize(static_cast<int>(mapping.cover(width())),
                 static_cast<int>(mapping.cover(height())));
}

void PaintBox::dropPictureOfOtherRatio()
{
    if (!picture_.isNull() && picture_.devicePixelRatio() != pictureRatio())
        dropPicture();
}

void PaintBox::dropPicture()
{
    picture_ = QImage();
    shownByCommand_ = QRegion();
    dropAllCircles();
}

void PaintBox::fitPictureToSize()
{
    dropPicture();
    picture_ = QImage(pictureSize(), QImage::Format_RGB32);
    picture_.setDevicePixelRatio(pictureRatio());
    picture_.fill(windowColor());
}

void PaintBox::forgetCirclesIn(const QRegion& wiped)
{
    // A circle that Qt has painted over, even in part, is no longer shown:
    // its number may be gone. The others keep their places, and a child whose
    // parent is gone keeps only the parent's value.
    std::vector<std::int32_t> newIndex(circles_.size(), -1);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < circles_.size(); ++i) {
        DrawnCircle circle = circles_[i];
        if (wiped.intersects(toRect(circleSquare(circle))))
            continue;
        if (circle.parent >= 0)
            circle.parent = newIndex[static_cast<std::size_t>(circle.parent)];
        newIndex[i] = static_cast<std::int32_t>(kept);
        circles_[kept++] = circle;
    }
    if (kept == circles_.size())
        return;
    circles_.resize(kept);
    circlesChanged();
}

void PaintBox::dropAllCircles()
{
    if (circles_.empty())
        return;
    circles_.clear();
    circlesChanged();
}

void PaintBox::circlesChanged()
{
    // Screen readers learn of the new circles by asking again: the box
    // sends no event about its children. Qt 6.4's bridge sends the event of
    // new children (ObjectReorder) with a wrong signature, which every AT-SPI
    // client drops, and events child by child would come in hundreds for a
    // large tree: Orca sets aside what comes from elsewhere than the focus
    // while more than a hundred events wait, the command's sentence too.
    // Orca 43's flat review and mouse review read the children afresh each
    // time.
    ++circlesVersion_;
}
