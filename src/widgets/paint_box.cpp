// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/paint_box.h"

#include "widgets/accessible_factory.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The box as a screen reader meets it: a picture with a name and a
// description that the box works out when it is asked for.
class PaintBoxAccessible : public QAccessibleWidget {
public:
    explicit PaintBoxAccessible(PaintBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Description)
            return static_cast<PaintBox*>(widget())->description();
        return QAccessibleWidget::text(type);
    }
};

} // namespace

PaintBox::PaintBox(QWidget* parent) : QWidget(parent), surface_(picture_)
{
    installAccessibleInterface<PaintBox, PaintBoxAccessible>();

    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

DrawingSurface& PaintBox::surface()
{
    if (picture_.isNull() || picture_.size() != pictureSize() ||
        picture_.devicePixelRatio() != pictureRatio())
        fitPictureToSize();
    return surface_;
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
    if (!isVisible())
        return;
    // Painted at once, so that a later repaint by Qt is not merged into this
    // one and wipes what it covers.
    shownByCommand_ = rect();
    repaint();
}

void PaintBox::wipe()
{
    picture_ = QImage();
    shownByCommand_ = QRegion();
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
    }
    painter.setClipRegion(event->region());
    painter.drawImage(0, 0, picture_);
}

void PaintBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A picture of the old size is no use to anybody.
    picture_ = QImage();
    shownByCommand_ = QRegion();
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
    if (!picture_.isNull() && picture_.devicePixelRatio() != pictureRatio()) {
        picture_ = QImage();
        shownByCommand_ = QRegion();
    }
}

void PaintBox::fitPictureToSize()
{
    picture_ = QImage(pictureSize(), QImage::Format_RGB32);
    picture_.setDevicePixelRatio(pictureRatio());
    picture_.fill(windowColor());
    shownByCommand_ = QRegion();
}
