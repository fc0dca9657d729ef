// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/recording_presenter.h"
#include "support/tree_guards.h"
#include "support/wait_limit.h"
#include "tree/search_tree.h"
#include "tree/traversal_listing.h"
#include "view/raster_surface.h"
#include "view/tree_view.h"
#include "widgets/line_field/line_field.h"
#include "widgets/paint_box.h"
#include "widgets/radio_group.h"
#include "widgets/spin_field.h"
#include "window/main_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A shown main window on an empty tree, with its messages recorded. Every
// global of the tree and the window is put back afterwards.
class WindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get(), waitMilliseconds()));
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get(), waitMilliseconds()));
        QApplication::processEvents();
    }

    // The window goes before the guards put the globals back.
    void TearDown() override { form.reset(); }

    void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    void clickBox(QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(form->Box, button, Qt::NoModifier, point);
    }

    // A double-click as the window system delivers it: two presses and
    // releases in quick succession, at `point` in the window's coordinates.
    void doubleClickWindow(QPoint point, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseDClick(form->windowHandle(), button, Qt::NoModifier, point);
        QApplication::processEvents();
    }

    void insert(const QString& text)
    {
        form->Edit1->setText(text);
        click(form->Button1);
    }

    static std::string preorder()
    {
        PlainTextHolder out;
        listPreorder(root, out);
        return out.text();
    }

    // The picture of the current tree as a command draws it: a cleared box,
    // then the tree with `spread`, picking at `pick`.
    QImage expectedPicture(std::int32_t spread, QPoint pick = {0, 0}) const
    {
        QImage image(form->Box->size(), QImage::Format_RGB32);
        RasterSurface surface(image);
        surface.rectangle(0, 0, image.width(), image.height());
        TNode* savedSelection = selectedNode;
        TreeView(surface).drawTree(root, spread, pick.x(), pick.y());
        selectedNode = savedSelection;
        return image;
    }

    // What the box shows on the screen now, after pending paints.
    QImage shownBox() const
    {
        QApplication::processEvents();
        QImage window = form->screen()->grabWindow(form->winId()).toImage();
        return window.copy(form->Box->geometry()).convertToFormat(QImage::Format_RGB32);
    }

    QImage windowColorBox() const
    {
        QImage image(form->Box->size(), QImage::Format_RGB32);
        image.fill(form->palette().color(QPalette::Window));
        return image;
    }

    static bool sameImage(const QImage& a, const QImage& b)
    {
        return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
    }

    RecordingPresenter presenter;
    std::unique_ptr<TForm1> form;

private:
    TreeStateGuard treeState_;
    ScopedMessagePresenter recordMessages_{&presenter};
};
