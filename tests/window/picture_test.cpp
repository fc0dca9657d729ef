// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include <QResizeEvent>

namespace {

using Picture = WindowTest;

TEST_F(Picture, BeforeTheFirstCommandTheBoxShowsTheWindowColorNotWhite)
{
    EXPECT_NE(form->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(sameImage(shownBox(), windowColorBox()));
}

TEST_F(Picture, ACommandDrawsAFramedWhiteBoxWithTheTree)
{
    insert("4 5 3 2 1");
    QImage shown = shownBox();
    EXPECT_TRUE(sameImage(shown, expectedPicture(0)));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(668, 296), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(600, 200), QColor(Qt::white));
}

TEST_F(Picture, APaintThatNoCommandAskedForWipesThatPart)
{
    insert("4 5 3 2 1");
    QRect part(300, 0, 100, 100);
    form->Box->update(part);
    QImage shown = shownBox();

    QImage expected = expectedPicture(0);
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            expected.setPixelColor(x, y, form->palette().color(QPalette::Window));
    EXPECT_TRUE(sameImage(shown, expected));
    EXPECT_TRUE(sameImage(form->Box->picture(), expected));
}

TEST_F(Picture, ShowingTheWindowAgainWipesTheBox)
{
    insert("4 5 3 2 1");
    form->hide();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(sameImage(shownBox(), windowColorBox()));
}

class ResizeOfTheClientArea : public Picture, public testing::WithParamInterface<QSize> {};

TEST_P(ResizeOfTheClientArea, KeepsTheBoxAtTheBottomAndWipesIt)
{
    insert("4 5 3 2 1");
    QSize size = GetParam();
    form->resize(size);
    QApplication::processEvents();

    EXPECT_EQ(form->Box->geometry(), QRect(0, size.height() - 297, size.width(), 297));
    EXPECT_TRUE(sameImage(shownBox(), windowColorBox()));

    // The next drawing centres the top node on the new width.
    click(form->Button1);
    EXPECT_EQ(expectedPicture(0).width(), size.width());
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResizeOfTheClientArea,
                         testing::Values(QSize(900, 433), QSize(669, 500), QSize(500, 433)));

// Minimising, maximising and restoring repaint the whole window.
class ChangeOfTheWindowState : public Picture,
                               public testing::WithParamInterface<Qt::WindowState> {};

TEST_P(ChangeOfTheWindowState, WipesTheBox)
{
    insert("4 5 3 2 1");
    ASSERT_TRUE(sameImage(form->Box->picture(), expectedPicture(0)));
    form->setWindowState(GetParam());
    QApplication::processEvents();
    EXPECT_TRUE(sameImage(form->Box->picture(), windowColorBox()));
}

INSTANTIATE_TEST_SUITE_P(States, ChangeOfTheWindowState,
                         testing::Values(Qt::WindowMinimized, Qt::WindowMaximized,
                                         Qt::WindowFullScreen));

TEST_F(Picture, DrawingWhileTheWindowIsHiddenIsNotShownLater)
{
    form->hide();
    insert("4 5 3 2 1");
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(sameImage(shownBox(), windowColorBox()));
}

TEST_F(Picture, TheHintTellsTheUserToClickIntoTheBox)
{
    EXPECT_EQ(form->Label5->text(), "Zum Aktualisieren in die Box klicken");
    EXPECT_LT(form->Label5->geometry().bottom(), form->Box->geometry().top());
}

} // namespace
