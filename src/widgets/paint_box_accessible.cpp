// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/paint_box_accessible.h"

#include "widgets/paint_box.h"

#include <QApplication>
#include <QStringList>
#include <QWindow>

#include <optional>

PaintBoxAccessible::PaintBoxAccessible(PaintBox* box) : QAccessibleWidget(box, QAccessible::Canvas)
{
}

PaintBoxAccessible::~PaintBoxAccessible()
{
    for (const auto* ids : {&children_, &retired_})
        for (QAccessible::Id id : *ids)
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
}

PaintBox* PaintBoxAccessible::box() const
{
    return static_cast<PaintBox*>(widget());
}

QString PaintBoxAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Description)
        return box()->description();
    return QAccessibleWidget::text(type);
}

void PaintBoxAccessible::followPicture() const
{
    const PaintBox* shown = box();
    if (childrenVersion_ == shown->circlesVersion() && children_.size() == shown->circles().size())
        return;
    for (QAccessible::Id id : retired_)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    retired_.clear();
    for (QAccessible::Id id : children_)
        if (id != 0)
            retired_.push_back(id);
    children_.assign(shown->circles().size(), 0);
    childrenVersion_ = shown->circlesVersion();
}

int PaintBoxAccessible::childCount() const
{
    followPicture();
    return static_cast<int>(children_.size());
}

QAccessibleInterface* PaintBoxAccessible::child(int index) const
{
    followPicture();
    if (index < 0 || static_cast<std::size_t>(index) >= children_.size())
        return nullptr;
    QAccessible::Id& id = children_[static_cast<std::size_t>(index)];
    if (id == 0) {
        PaintBox* shown = box();
        id = QAccessible::registerAccessibleInterface(
            new CircleAccessible(shown, shown->circlesVersion(), index,
                                 shown->circles()[static_cast<std::size_t>(index)]));
    }
    return QAccessible::accessibleInterface(id);
}

int PaintBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    followPicture();
    const auto* circle = dynamic_cast<const CircleAccessible*>(child);
    if (circle == nullptr || circle->box() != box() || !circle->isValid())
        return -1;
    return circle->index();
}

QAccessibleInterface* PaintBoxAccessible::childAt(int x, int y) const
{
    const PaintBox* shown = box();
    if (!shown->isVisible())
        return nullptr;
    const QPoint point = shown->mapFromGlobal(QPoint(x, y));
    if (!shown->rect().contains(point))
        return nullptr;
    const std::optional<std::size_t> found =
        circleDrawnLastAt(shown->circles(), point.x(), point.y());
    return found ? child(static_cast<int>(*found)) : nullptr;
}

CircleAccessible::CircleAccessible(PaintBox* box, std::uint64_t version, int index,
                                   const DrawnCircle& circle)
    : box_(box), version_(version), index_(index), circle_(circle)
{
}

QString CircleAccessible::clickAction()
{
    return QStringLiteral("Klicken");
}

bool CircleAccessible::isValid() const
{
    return box_ && box_->circlesVersion() == version_;
}

QWindow* CircleAccessible::window() const
{
    return box_ ? box_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CircleAccessible::parent() const
{
    return box_ ? QAccessible::queryAccessibleInterface(box_.data()) : nullptr;
}

QString CircleAccessible::text(QAccessible::Text type) const
{
    switch (type) {
    case QAccessible::Name:
        return circleName(circle_);
    case QAccessible::Description:
        return circleDescription(circle_);
    default:
        return {};
    }
}

QRect CircleAccessible::rect() const
{
    if (!box_)
        return {};
    return circleArea(circle_, box_->size()).translated(box_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role CircleAccessible::role() const
{
    return QAccessible::Graphic;
}

QAccessible::State CircleAccessible::state() const
{
    QAccessible::State state;
    state.selectable = true;
    state.selected = circle_.picked;
    if (!box_ || !box_->isVisible())
        state.invisible = true;
    return state;
}

void* CircleAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList CircleAccessible::actionNames() const
{
    return {clickAction()};
}

QString CircleAccessible::localizedActionDescription(const QString& name) const
{
    if (name == clickAction() || name == pressAction())
        return QStringLiteral("Wählt den Knoten wie ein Mausklick auf seinen Kreis");
    return {};
}

void CircleAccessible::doAction(const QString& name)
{
    if (!(name == clickAction() || name == pressAction()) || !isValid())
        return;
    // As with the mouse: no press reaches a box that is disabled or whose
    // window waits behind a modal dialog, which may be in the middle of a
    // command.
    PaintBox* box = box_;
    QWidget* modal = QApplication::activeModalWidget();
    if (!box->isEnabled() || (modal != nullptr && modal != box->window()))
        return;
    // The press draws a new picture; this circle may be gone afterwards.
    box->pressAt(QPoint(circle_.x, circle_.y));
}

QString circleName(const DrawnCircle& circle)
{
    QStringList parts{QString::number(circle.value)};
    switch (circle.side) {
    case ChildSide::None:
        if (circle.level == 0)
            parts << QStringLiteral("Wurzel");
        break;
    case ChildSide::Left:
        parts << QStringLiteral("linkes Kind von %1").arg(circle.parentValue);
        break;
    case ChildSide::Right:
        parts << QStringLiteral("rechtes Kind von %1").arg(circle.parentValue);
        break;
    }
    if (circle.hasLeft && circle.hasRight)
        parts << QStringLiteral("2 Kinder");
    else if (circle.hasLeft)
        parts << QStringLiteral("1 Kind links");
    else if (circle.hasRight)
        parts << QStringLiteral("1 Kind rechts");
    else
        parts << QStringLiteral("Blatt");
    if (circle.picked)
        parts << QStringLiteral("gewählt");
    return parts.join(QStringLiteral(", "));
}

QString circleDescription(const DrawnCircle& circle)
{
    return QStringLiteral("Tiefe %1").arg(circle.level);
}

QRect circleArea(const DrawnCircle& circle, QSize boxSize)
{
    return toRect(hitSquare(circle)).intersected(QRect(QPoint(0, 0), boxSize));
}
