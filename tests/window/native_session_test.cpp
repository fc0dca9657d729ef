// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A session on the platform the tests run on: offscreen in the test suite,
// and a real Wayland compositor in tests/window/wayland_session.sh, which
// names the platform and the pixel ratio the window must get there in
// SUCHBAUM_EXPECT_PLATFORM and SUCHBAUM_EXPECT_RATIO.
#include "window_fixture.h"

#include "app/window_size.h"

#include "view/device_mapping.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QtGui/private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>

namespace {

class NativeSession : public WindowTest {
protected:
    // The window as the program shows it, keeping its size.
    void SetUp() override
    {
        form = std::make_unique<TForm1>();
        keepSizeWhenShown(*form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        // The first paint has come; the size asked for again follows it.
        for (int wait = 0; wait < 100 && form->size() != QSize(669, 433); ++wait)
            QTest::qWait(20);
        QApplication::processEvents();
    }

    // A press and release of the left button at `point` of `widget`, handed
    // to Qt as the platform hands it a click, with the time of day's
    // monotonic clock as its time stamps.
    void clickAt(QWidget* widget, QPoint point)
    {
        // The platform hands Qt its own pixels, which Qt scales to logical
        // ones where it scales the screen itself (QT_SCALE_FACTOR).
        QWindow* window = form->windowHandle();
        const QPointF logical = widget->mapTo(form.get(), point);
        const QPointF local = QHighDpi::toNativeLocalPosition(logical, window);
        const QPointF global = QHighDpi::toNativeGlobalPosition(form->mapToGlobal(logical), window);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, now(), local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, now(), local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
        QApplication::processEvents();
    }

    static ulong now()
    {
        QElapsedTimer clock;
        clock.start();
        return static_cast<ulong>(clock.msecsSinceReference());
    }
};

TEST_F(NativeSession, InsertsTheWorkedTreeAndPicksANode)
{
    if (const QString platform = qEnvironmentVariable("SUCHBAUM_EXPECT_PLATFORM");
        !platform.isEmpty()) {
        EXPECT_EQ(QGuiApplication::platformName(), platform);
    }
    if (const QString ratio = qEnvironmentVariable("SUCHBAUM_EXPECT_RATIO"); !ratio.isEmpty()) {
        EXPECT_EQ(form->devicePixelRatio(), ratio.toDouble());
    }
    // The logical layout, whatever the scale.
    EXPECT_EQ(form->size(), QSize(669, 433));
    EXPECT_EQ(form->Box->geometry(), QRect(0, 136, 669, 297));

    form->Edit1->setText(QStringLiteral("50 30 70 20 40 60 80"));
    clickAt(form->Button1, form->Button1->rect().center());
    EXPECT_EQ(preorder(), " 50 30 20 40 70 60 80");

    // 70 stands at (408, 50) in the box.
    clickAt(form->Box, {410, 47});
    ASSERT_NE(selectedNode, nullptr);
    EXPECT_EQ(selectedNode->value, 70);
    EXPECT_EQ(form->Edit3->text(), "70");

    // The picture has the screen's resolution; 70's outline is blue, 50's
    // black.
    const QImage picture = form->Box->picture();
    const qreal ratio = std::max<qreal>(1.0, form->devicePixelRatio());
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    const DeviceMapping mapping(ratio);
    EXPECT_EQ(picture.size(),
              QSize(static_cast<int>(mapping.cover(669)), static_cast<int>(mapping.cover(297))));
    const auto pixel = [&](int x, int y) {
        return picture.pixelColor(static_cast<int>(mapping.map(x)),
                                  static_cast<int>(mapping.map(y)));
    };
    EXPECT_EQ(pixel(398, 50), QColor(0, 0, 255));
    EXPECT_EQ(pixel(324, 20), QColor(0, 0, 0));
    EXPECT_EQ(pixel(334, 25), QColor(255, 255, 255)) << "inside 50's circle";
}

// Moved to a screen of another pixel ratio, the box takes a picture at the
// new ratio: the old one is wiped, and the next drawing has the new screen's
// resolution. Needs two screens of ratio 1 and 2 (two_screens.json).
TEST_F(NativeSession, PictureFollowsTheScreenItIsOn)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto second = std::find_if(screens.begin(), screens.end(), [](QScreen* screen) {
        return screen->devicePixelRatio() == 2;
    });
    if (second == screens.end() || form->devicePixelRatio() != 1)
        GTEST_SKIP() << "needs a screen of ratio 1 and one of ratio 2";

    clickAt(form->Button1, form->Button1->rect().center());
    EXPECT_EQ(form->Box->picture().devicePixelRatio(), 1.0);
    EXPECT_EQ(form->Box->picture().pixelColor(324, 20), QColor(0, 0, 0));

    form->move((*second)->geometry().topLeft() + QPoint(50, 50));
    for (int wait = 0; wait < 100 && form->screen() != *second; ++wait)
        QTest::qWait(20);
    ASSERT_EQ(form->screen(), *second);
    QApplication::processEvents();
    EXPECT_EQ(form->devicePixelRatio(), 2.0);
    QImage wiped = form->Box->picture();
    EXPECT_EQ(wiped.devicePixelRatio(), 2.0);
    EXPECT_EQ(wiped.pixelColor(2 * 324, 2 * 20), form->palette().color(QPalette::Window))
        << "the picture of the old ratio is gone";

    clickAt(form->Box, {260, 50});
    const QImage picture = form->Box->picture();
    EXPECT_EQ(picture.size(), QSize(1338, 594));
    EXPECT_EQ(picture.pixelColor(2 * 250, 2 * 50), QColor(0, 0, 255)) << "3 picked";
    EXPECT_EQ(picture.pixelColor(2 * 250 + 1, 2 * 50), QColor(0, 0, 255)) << "two pixels wide";
    EXPECT_EQ(picture.pixelColor(2 * 250 + 2, 2 * 50), QColor(255, 255, 255));
    EXPECT_EQ(form->Edit3->text(), "3");
}

} // namespace
