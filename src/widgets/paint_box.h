// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "view/drawn_circle.h"
#include "view/picture_target.h"
#include "view/raster_surface.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <cstdint>
#include <functional>

// The area the tree is drawn in. A command starts a picture with
// startPicture(), draws on it whenever it likes and then calls showPicture(); the box's own
// painting never draws anything else. Wherever Qt has the box painted without a command asking for
// it (when it is shown or resized, for example), the picture is gone and the box shows the window's
// colour until the next command draws. So does a move of the box in its window, and a change of
// the window's state (minimised, maximised, restored), which repaints the whole window.
class PaintBox : public QWidget {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Starts a new picture, the size of the box: a black frame on its edges,
    // white inside, and no circles in its record. Hands back its surface and
    // record, for the drawing pass to draw on and add to until the command
    // shows the picture.
    PictureTarget startPicture();

    // Shows on the screen what the commands have drawn.
    void showPicture();

    // Drops the picture: the whole box shows the window's colour.
    void wipe();

    // The circles that the box shows now, as screen readers meet them: those
    // of the picture, less any that Qt has painted over since.
    const DrawnCircles& circles() const { return circles_; }
    // Counts the changes of circles(): after a change, a screen reader meets
    // new circles, even where the same numbers are drawn again.
    std::uint64_t circlesVersion() const { return circlesVersion_; }

    // What a press of the left mouse button at `position` does.
    void pressAt(QPoint position);

    // What the box shows: its picture, where it has not been wiped. It has
    // the screen's resolution: its devicePixelRatio() is the box's, and its
    // size the box's size times that ratio, rounded up.
    QImage picture() const;

    // The words a screen reader says about the picture. The source is asked
    // only when a screen reader asks for them, so it may take its time.
    void setDescriptionSource(std::function<QString()> source);
    QString description() const;
    // Tells screen readers that the description has changed.
    void descriptionChanged();

signals:
    // A press of the left, right or middle mouse button, at `position` in
    // the box's coordinates. Each press of a double-click comes as one.
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QColor windowColor() const;
    // Drops the picture: the whole box shows the window's colour, and no
    // circles, until a command draws again.
    void dropPicture();
    void fitPictureToSize();
    // The picture has lost its circles in `wiped`, or all of them.
    void forgetCirclesIn(const QRegion& wiped);
    void dropAllCircles();
    // Counts the change.
    void circlesChanged();
    // The device pixel ratio the picture is kept at, and the picture's size
    // in the image's pixels at that ratio.
    qreal pictureRatio() const;
    QSize pictureSize() const;
    // Drops a picture kept at another ratio than the box's now.
    void dropPictureOfOtherRatio();

    // Null while the whole box shows the window's colour: until a command
    // first draws, and again after a wipe, a resize or a change of the
    // screen's pixel ratio. The memory for a picture is taken only when a
    // command asks for the surface.
    QImage picture_;
    RasterSurface surface_;
    // The part that commands have asked to show since the last paint.
    QRegion shownByCommand_;
    DrawnCircles circles_;
    std::uint64_t circlesVersion_ = 0;
    std::function<QString()> descriptionSource_;
};
