#include "paint_box.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

PaintBox::PaintBox(QWidget* parent) : QWidget(parent), surface_(picture_)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    fitPictureToSize();
}

DrawingSurface& PaintBox::surface()
{
    if (picture_.size() != size())
        fitPictureToSize();
    return surface_;
}

void PaintBox::showPicture()
{
    if (!isVisible())
        return;
    // Painted at once, so that a later repaint by Qt is not merged into this
    // one and wipes what it covers.
    shownByCommand_ = rect();
    repaint();
}

void PaintBox::wipe()
{
    picture_.fill(windowColour());
    shownByCommand_ = QRegion();
    update();
}

void PaintBox::paintEvent(QPaintEvent* event)
{
    // Whatever Qt repaints on its own loses the picture there.
    QRegion wiped = event->region() - shownByCommand_;
    shownByCommand_ = QRegion();
    if (!wiped.isEmpty()) {
        QPainter picturePainter(&picture_);
        for (const QRect& part : wiped)
            picturePainter.fillRect(part, windowColour());
    }

    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, picture_);
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPictureToSize();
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

QColor PaintBox::windowColour() const
{
    return palette().color(QPalette::Window);
}

void PaintBox::fitPictureToSize()
{
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(windowColour());
    shownByCommand_ = QRegion();
}
