// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "view/drawn_circle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>

#include <cstdint>
#include <vector>

class PaintBox;

// The box as a screen reader meets it: a canvas named "Baum", with a
// description that the box works out when it is asked for, and one child
// for every circle that it shows, in pre-order. A canvas and not an image:
// screen readers that follow ARIA (Orca 51 does) take an image's children
// for part of the image and never read them, while every Orca reads the
// children of a canvas.
//
// The children belong to one picture. When the box shows another one (or
// loses its circles), they turn invalid and new ones stand in their place.
class PaintBoxAccessible : public QAccessibleWidget {
public:
    explicit PaintBoxAccessible(PaintBox* box);
    ~PaintBoxAccessible() override;

    QString text(QAccessible::Text type) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // The circle under the point in screen coordinates: of overlapping
    // circles, the one drawn last, which is the one a press there copies.
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    PaintBox* box() const;
    // Drops the children of an earlier picture.
    void followPicture() const;

    // The children made so far for the shown circles, by index; 0 where none
    // has been asked for yet.
    mutable std::vector<QAccessible::Id> children_;
    mutable std::uint64_t childrenVersion_ = 0;
    // The children of the picture before, kept until the next change: one
    // of them may be running its action, which draws the picture that
    // retires it.
    mutable std::vector<QAccessible::Id> retired_;
};

// One circle of the picture. Its name says the number and where it hangs,
// "40, rechtes Kind von 30, Blatt" (mouse review speaks names, not
// descriptions); its description the level, "Tiefe 2". Qt 6.4's AT-SPI
// bridge exports no object attributes and no relations but label and
// controller, so a program rebuilds the drawn tree from the names (a number
// is in the tree once) and the order of the children, which is pre-order.
// Its extents are the square that picks it, as far as it lies in the box:
// exactly where a press picks it, and the centre of which, where the
// screen reader's click lands, lies in the box. It is selected while
// outlined in blue, and its one action, "Klicken", presses the mouse on its
// centre.
class CircleAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CircleAccessible(PaintBox* box, std::uint64_t version, int index, const DrawnCircle& circle);

    static QString clickAction();

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    QString localizedActionDescription(const QString& name) const override;
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return index_; }
    const PaintBox* box() const { return box_; }

private:
    QPointer<PaintBox> box_;
    std::uint64_t version_;
    int index_;
    DrawnCircle circle_;
};

// What the circle's name and description say.
QString circleName(const DrawnCircle& circle);
QString circleDescription(const DrawnCircle& circle);
// The part of the circle's hit square that lies in a box of `boxSize`, in
// the box's coordinates.
QRect circleArea(const DrawnCircle& circle, QSize boxSize);
