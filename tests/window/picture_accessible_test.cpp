// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture as a screen reader meets it: every circle on the box is an
// object with its number and place in the name, its level in the
// description, its hit square as extents, the blue outline as selection and
// an action that presses the mouse on it; the window is a frame; and every
// command that draws says in a sentence what changed.

#include "support/screen_reader.h"
#include "window_fixture.h"

#include "widgets/announcer.h"

#include <QAccessibleActionInterface>
#include <QDialog>
#include <QTimer>

#include <ostream>
#include <string>
#include <vector>

namespace {

// One circle as the test expects it: its extents in the box's coordinates.
struct Circle {
    std::string name;
    int level;
    QRect area;
    bool selected = false;
};

// 21 x 21 around the centre (x, y), before any clipping.
QRect square(int x, int y)
{
    return QRect(x - 10, y - 10, 21, 21);
}

class PictureAccessible : public WindowTest {
protected:
    QAccessibleInterface* box() const { return accessible(form->Box); }

    QPoint boxOrigin() const { return form->Box->mapToGlobal(QPoint(0, 0)); }

    std::vector<QAccessibleInterface*> circles() const
    {
        std::vector<QAccessibleInterface*> found;
        for (int i = 0; i < box()->childCount(); ++i)
            found.push_back(box()->child(i));
        return found;
    }

    std::vector<std::string> names() const
    {
        std::vector<std::string> found;
        for (QAccessibleInterface* circle : circles())
            found.push_back(circle->text(QAccessible::Name).toStdString());
        return found;
    }

    // The circle whose name starts with "value,".
    QAccessibleInterface* circleOf(int value) const
    {
        const QString start = QString::number(value) + QLatin1Char(',');
        for (QAccessibleInterface* circle : circles())
            if (circle->text(QAccessible::Name).startsWith(start))
                return circle;
        ADD_FAILURE() << "no circle of " << value;
        return nullptr;
    }

    void expectCircles(const std::vector<Circle>& expected) const
    {
        const std::vector<QAccessibleInterface*> got = circles();
        ASSERT_EQ(got.size(), expected.size()) << testing::PrintToString(names());
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE(expected[i].name);
            QAccessibleInterface* circle = got[i];
            ASSERT_NE(circle, nullptr);
            EXPECT_TRUE(circle->isValid());
            EXPECT_EQ(circle->text(QAccessible::Name).toStdString(), expected[i].name);
            EXPECT_EQ(circle->text(QAccessible::Description),
                      QStringLiteral("Tiefe %1").arg(expected[i].level));
            EXPECT_EQ(circle->rect().translated(-boxOrigin()), expected[i].area);
            EXPECT_EQ(circle->state().selected, expected[i].selected);
            EXPECT_TRUE(circle->state().selectable);
            EXPECT_EQ(circle->parent()->object(), form->Box);
            EXPECT_EQ(box()->indexOfChild(circle), static_cast<int>(i));
        }
    }

    Announcer* announcer() const { return form->findChild<Announcer*>(); }

    std::size_t announcements() const
    {
        return reader.eventsOf(announcer(), QAccessible::ObjectShow).size();
    }

    ScreenReader reader;
};

struct PictureCase {
    const char* name;
    const char* numbers;
    int spread;
    QPoint pick; // (0, 0): no click into the box
    std::vector<Circle> circles;
};

void PrintTo(const PictureCase& picture, std::ostream* out)
{
    *out << picture.name;
}

class PictureCases : public PictureAccessible, public testing::WithParamInterface<PictureCase> {};

TEST_P(PictureCases, EveryCircleOnTheBoxIsAnObject)
{
    const PictureCase& picture = GetParam();
    form->SpinEdit1->setValue(picture.spread);
    insert(QString::fromUtf8(picture.numbers));
    if (!picture.pick.isNull())
        clickBox(picture.pick);
    expectCircles(picture.circles);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Pictures, PictureCases, testing::Values(
    PictureCase{"five nodes, 3 picked", "4 5 3 2 1", 0, {262, 47}, {
        {"4, Wurzel, 2 Kinder", 0, square(334, 20)},
        {"3, linkes Kind von 4, 1 Kind links, gewählt", 1, square(260, 50), true},
        {"2, linkes Kind von 3, 1 Kind links", 2, square(223, 80)},
        {"1, linkes Kind von 2, Blatt", 3, square(205, 110)},
        {"5, rechtes Kind von 4, Blatt", 1, square(408, 50)}}},
    PictureCase{"full tree, spread 5", "50 30 70 20 40 60 80", 5, {}, {
        {"50, Wurzel, 2 Kinder", 0, square(334, 20)},
        {"30, linkes Kind von 50, 2 Kinder", 1, square(255, 50)},
        {"20, linkes Kind von 30, Blatt", 2, square(213, 80)},
        {"40, rechtes Kind von 30, Blatt", 2, square(297, 80)},
        {"70, rechtes Kind von 50, 2 Kinder", 1, square(413, 50)},
        {"60, linkes Kind von 70, Blatt", 2, square(371, 80)},
        {"80, rechtes Kind von 70, Blatt", 2, square(455, 80)}}},
    // Both circles under the shared point are outlined and stay two objects.
    PictureCase{"shared point", "50 30 70", -70, {334, 50}, {
        {"50, Wurzel, 2 Kinder", 0, square(334, 20)},
        {"30, linkes Kind von 50, Blatt, gewählt", 1, square(330, 50), true},
        {"70, rechtes Kind von 50, Blatt, gewählt", 1, square(338, 50), true}}},
    // 10 at depth 9 is cut by the bottom edge: its extents end there. 11 and
    // 12 lie below the box.
    PictureCase{"chain below the box", "1 2 3 4 5 6 7 8 9 10 11 12", 0, {}, {
        {"1, Wurzel, 1 Kind rechts", 0, square(334, 20)},
        {"2, rechtes Kind von 1, 1 Kind rechts", 1, square(408, 50)},
        {"3, rechtes Kind von 2, 1 Kind rechts", 2, square(445, 80)},
        {"4, rechtes Kind von 3, 1 Kind rechts", 3, square(463, 110)},
        {"5, rechtes Kind von 4, 1 Kind rechts", 4, square(472, 140)},
        {"6, rechtes Kind von 5, 1 Kind rechts", 5, square(476, 170)},
        {"7, rechtes Kind von 6, 1 Kind rechts", 6, square(478, 200)},
        {"8, rechtes Kind von 7, 1 Kind rechts", 7, square(479, 230)},
        {"9, rechtes Kind von 8, 1 Kind rechts", 8, square(479, 260)},
        {"10, rechtes Kind von 9, 1 Kind rechts", 9, QRect(469, 280, 21, 17)}}},
    // 10 (at -95) and 90 (at 763) are pushed out of the box; 85 comes back
    // into it below 90 and still names it.
    PictureCase{"wide spread", "50 30 20 10 70 80 90 85", 100, {}, {
        {"50, Wurzel, 2 Kinder", 0, square(334, 20)},
        {"30, linkes Kind von 50, 1 Kind links", 1, square(160, 50)},
        {"20, linkes Kind von 30, 1 Kind links", 2, square(23, 80)},
        {"70, rechtes Kind von 50, 1 Kind rechts", 1, square(508, 50)},
        {"80, rechtes Kind von 70, 1 Kind rechts", 2, square(645, 80)},
        {"85, linkes Kind von 90, Blatt", 4, square(654, 140)}}},
    // Only the last column of 30's circle is in the box; its extents are
    // what of its square lies there, and negative numbers keep their sign.
    PictureCase{"cut by the left edge", "50 -30", 269, {}, {
        {"50, Wurzel, 1 Kind links", 0, square(334, 20)},
        {"-30, linkes Kind von 50, Blatt", 1, QRect(0, 40, 2, 21)}}},
    PictureCase{"empty tree", "", 0, {}, {}}));
// clang-format on

TEST_F(PictureAccessible, CircleUnderAPointIsTheOneDrawnLast)
{
    form->SpinEdit1->setValue(-70);
    insert("50 30 70");
    const QPoint origin = boxOrigin();
    auto nameAt = [&](QPoint point) {
        QAccessibleInterface* found =
            box()->childAt(origin.x() + point.x(), origin.y() + point.y());
        return found ? found->text(QAccessible::Name).toStdString() : std::string("nothing");
    };
    // 30 is drawn after 70, over it, and a press there picks 30.
    EXPECT_EQ(nameAt({334, 50}), "30, linkes Kind von 50, Blatt");
    EXPECT_EQ(nameAt({348, 60}), "70, rechtes Kind von 50, Blatt");
    EXPECT_EQ(nameAt({324, 10}), "50, Wurzel, 2 Kinder");
    EXPECT_EQ(nameAt({323, 10}), "nothing");
}

TEST_F(PictureAccessible, CirclesFollowThePictureNotTheTree)
{
    insert("4 5 3 2 1");
    QAccessibleInterface* first = box()->child(0);
    ASSERT_EQ(circles().size(), 5u);
    const std::vector<std::string> before = names();

    // "Baum löschen" leaves the old picture, and so its circles.
    click(form->Button5);
    EXPECT_EQ(names(), before);
    EXPECT_TRUE(first->isValid());

    // A repaint by Qt over the top node wipes it; the others stay.
    form->Box->repaint(QRect(300, 0, 60, 32));
    EXPECT_FALSE(first->isValid());
    EXPECT_EQ(names(), (std::vector<std::string>{
                           "3, linkes Kind von 4, 1 Kind links",
                           "2, linkes Kind von 3, 1 Kind links",
                           "1, linkes Kind von 2, Blatt",
                           "5, rechtes Kind von 4, Blatt",
                       }));

    // A click into the box draws the empty tree: no circles.
    clickBox({20, 200});
    EXPECT_TRUE(circles().empty());

    insert("4 5 3 2 1");
    EXPECT_EQ(circles().size(), 5u);
    // A resize wipes the whole box.
    form->resize(form->width() + 20, form->height());
    QApplication::processEvents();
    EXPECT_TRUE(circles().empty());

    insert("4");
    EXPECT_EQ(circles().size(), 5u);
    form->Box->wipe();
    EXPECT_TRUE(circles().empty());
}

TEST_F(PictureAccessible, KlickenPressesTheMouseOnTheCircle)
{
    insert("4 5 3 2 1");
    // A press into the box leaves the focus where it is.
    form->SpinEdit1->setFocus();
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);

    QAccessibleInterface* three = circleOf(3);
    ASSERT_NE(three, nullptr);
    QAccessibleActionInterface* action = three->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QStringLiteral("Klicken")});
    EXPECT_FALSE(action->localizedActionDescription(QStringLiteral("Klicken")).isEmpty());
    const QPoint centre = three->rect().center() - boxOrigin();
    action->doAction(QStringLiteral("Klicken"));

    EXPECT_EQ(form->Edit3->text(), "3");
    EXPECT_EQ(QApplication::focusWidget(), focus);
    const QImage byAction = form->Box->picture();
    QAccessibleInterface* picked = circleOf(3);
    ASSERT_NE(picked, nullptr);
    EXPECT_TRUE(picked->state().selected);

    // A real press on the centre draws the same picture.
    form->Edit3->clear();
    clickBox(centre);
    EXPECT_EQ(form->Edit3->text(), "3");
    EXPECT_TRUE(sameImage(form->Box->picture(), byAction));
}

TEST_F(PictureAccessible, KlickenOfAnOldPictureDoesNothing)
{
    insert("4 5 3 2 1");
    QAccessibleInterface* three = circleOf(3);
    ASSERT_NE(three, nullptr);
    insert("6");
    EXPECT_FALSE(three->isValid());
    three->actionInterface()->doAction(QStringLiteral("Klicken"));
    EXPECT_EQ(form->Edit3->text(), "");
}

TEST_F(PictureAccessible, KlickenDoesNothingWhileAModalDialogWaits)
{
    // A dialog may be shown in the middle of a command (the notice of a
    // deletion); the mouse cannot reach the box then, and neither can the
    // action.
    insert("4 5 3 2 1");
    QAccessibleInterface* three = circleOf(3);
    ASSERT_NE(three, nullptr);
    QDialog dialog(form.get());
    dialog.setModal(true);
    QString pickedMeanwhile = QStringLiteral("not run");
    QTimer::singleShot(0, &dialog, [&] {
        three->actionInterface()->doAction(QStringLiteral("Klicken"));
        pickedMeanwhile = form->Edit3->text();
        dialog.reject();
    });
    dialog.exec();
    EXPECT_EQ(pickedMeanwhile, "");
    three->actionInterface()->doAction(QStringLiteral("Klicken"));
    EXPECT_EQ(form->Edit3->text(), "3");
}

TEST_F(PictureAccessible, WindowIsAFrameNamedByItsCaption)
{
    QAccessibleInterface* window = accessible(form.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Form1");
    // Its children lead back to it, the notification included.
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(window->indexOfChild(child), i);
        EXPECT_EQ(child->parent()->object(), form.get());
    }
    EXPECT_EQ(window->child(window->childCount() - 1)->role(), QAccessible::Notification);
}

TEST_F(PictureAccessible, CommandsThatDrawSayWhatChanged)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* sentence;
    };
    const Step steps[] = {
        {"insert", [&] { insert("50 30 70 20 40 60 80"); }, "7 Knoten, Höhe 2"},
        {"pick 40", [&] { clickBox(QPoint(297, 80)); }, "gewählt: 40"},
        {"pick nothing", [&] { clickBox(QPoint(20, 200)); }, "nichts gewählt"},
        {"delete 40",
         [&] {
             form->Edit3->setText("40");
             click(form->Button3);
         },
         "40 gelöscht, 6 Knoten, Höhe 2"},
        {"delete 40 again", [&] { click(form->Button3); }, "40 nicht vorhanden, 6 Knoten, Höhe 2"},
        {"empty the tree", [&] { click(form->Button5); }, "Der Baum ist leer"},
        {"pick in the empty tree", [&] { clickBox(QPoint(20, 200)); }, "Der Baum ist leer"},
    };
    QString previous;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        reader.events.clear();
        step.act();
        EXPECT_EQ(announcements(), 1u);
        EXPECT_EQ(announcer()->sentence(), QString::fromUtf8(step.sentence));
        EXPECT_EQ(announcer()->accessible()->text(QAccessible::Name),
                  QString::fromUtf8(step.sentence));
        // A new sentence is a new name, told before it shows: a screen
        // reader may keep the name it read last.
        std::vector<QAccessible::Event> told;
        for (const ReceivedEvent& event : reader.events)
            if (event.object == announcer())
                told.push_back(event.type);
        const std::vector<QAccessible::Event> expected =
            QString::fromUtf8(step.sentence) == previous
                ? std::vector{QAccessible::ObjectShow}
                : std::vector{QAccessible::NameChanged, QAccessible::ObjectShow};
        EXPECT_EQ(told, expected);
        previous = QString::fromUtf8(step.sentence);
    }
}

TEST_F(PictureAccessible, FailedCommandsSayNothing)
{
    insert("4 5 3 2 1");
    const std::size_t before = announcements();
    insert("6 x");
    form->Edit3->setText("y");
    click(form->Button3);
    EXPECT_EQ(announcements(), before);
}

TEST(PictureWithoutScreenReader, CommandsSayNothing)
{
    // Without a screen reader the sentences are not even worked out.
    TreeStateGuard state;
    RecordingPresenter presenter;
    ScopedMessagePresenter messages(&presenter);
    TForm1 form;
    form.show();
    form.Edit1->setText("4 5 3 2 1");
    form.Button1Click(form.Button1);
    EXPECT_EQ(form.findChild<Announcer*>()->sentence(), QString());
}

} // namespace
