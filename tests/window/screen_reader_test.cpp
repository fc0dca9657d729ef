// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/screen_reader.h"
#include "window_fixture.h"

#include "widgets/line_field/line_field.h"

#include <QAccessibleWidget>

#include <map>
#include <optional>

namespace {

const QPoint kOnNode3{262, 47};
const QPoint kOnNothing{20, 200};

class ScreenReaderWindow : public WindowTest {
protected:
    // Every accessible object reachable from the window, with its name: what
    // a screen reader can walk to.
    std::map<QObject*, QString> reachableNames() const
    {
        std::map<QObject*, QString> names;
        std::vector<QAccessibleInterface*> pending{accessible(form.get())};
        while (!pending.empty()) {
            QAccessibleInterface* node = pending.back();
            pending.pop_back();
            names[node->object()] = node->text(QAccessible::Name);
            for (int i = 0; i < node->childCount(); ++i)
                if (QAccessibleInterface* child = node->child(i))
                    pending.push_back(child);
        }
        return names;
    }

    QString boxDescription() const { return accessible(form->Box)->text(QAccessible::Description); }

    std::size_t descriptionEvents() const
    {
        return reader.eventsOf(form->Box, QAccessible::DescriptionChanged).size();
    }

    void deleteNumber(const QString& number)
    {
        form->Edit3->setText(number);
        click(form->Button3);
    }

    ScreenReader reader;
};

struct Name {
    const char* control;
    QWidget* (*get)(TForm1&);
    const char* name;
};

// clang-format 14 and 19 lay a braced list in a macro out differently.
// clang-format off
#define NAME(control, text) Name{#control, [](TForm1& f) -> QWidget* { return f.control; }, text}
// clang-format on

const Name kNames[] = {
    NAME(Edit1, "Knoten einfügen"),
    NAME(Edit3, "Knoten löschen"),
    NAME(Edit2, "Ausgabe"),
    NAME(Edit4, "Suchen"),
    NAME(SpinEdit1, "Breite"),
    NAME(RadioGroup2, "Baumdurchlauf"),
    NAME(Box, "Baum"),
};

TEST_F(ScreenReaderWindow, EveryControlIsNamedByTheTextBesideIt)
{
    const std::map<QObject*, QString> names = reachableNames();
    for (const Name& expected : kNames) {
        SCOPED_TRACE(expected.control);
        QWidget* control = expected.get(*form);
        ASSERT_TRUE(names.count(control)) << "not reachable from the window";
        EXPECT_EQ(names.at(control), QString::fromUtf8(expected.name));
    }
}

TEST_F(ScreenReaderWindow, TextFieldsReadTheirTextThroughTheTextInterface)
{
    insert("4 5 3 2 1");
    QTest::mouseClick(form->RadioGroup2->item(0), Qt::LeftButton);
    click(form->Button2);
    for (LineField* field : {form->Edit1, form->Edit2, form->Edit3, form->Edit4}) {
        QAccessibleInterface* edit = accessible(field);
        EXPECT_EQ(edit->role(), QAccessible::EditableText);
        ASSERT_NE(edit->textInterface(), nullptr);
        EXPECT_NE(edit->editableTextInterface(), nullptr);
    }
    QAccessibleTextInterface* output = accessible(form->Edit2)->textInterface();
    EXPECT_EQ(output->characterCount(), 10);
    int start = 0;
    int end = 0;
    EXPECT_EQ(output->textAtOffset(3, QAccessible::WordBoundary, &start, &end), "2");
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 4);
}

TEST_F(ScreenReaderWindow, BoxIsACanvasWithItsDescription)
{
    QAccessibleInterface* box = accessible(form->Box);
    EXPECT_EQ(box->role(), QAccessible::Canvas);
    EXPECT_EQ(boxDescription(), "Der Baum ist leer");
    insert("4 5 3 2 1");
    EXPECT_EQ(boxDescription(), "5 Knoten, Höhe 3");
}

// A screen reader hears of a new description once for each command that
// makes it read otherwise, and not at all for one that leaves it as it read.
TEST_F(ScreenReaderWindow, DescriptionIsToldOnceForEachCommandThatChangesIt)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* description;
    };
    const Step steps[] = {
        {"delete from the empty tree", [&] { deleteNumber("4"); }, "Der Baum ist leer"},
        {"insert", [&] { insert("4 5 3 2 1"); }, "5 Knoten, Höhe 3"},
        {"insert the same numbers", [&] { insert("4 5 3 2 1"); }, "5 Knoten, Höhe 3"},
        {"pick 3", [&] { clickBox(kOnNode3); }, "5 Knoten, Höhe 3, gewählt: 3"},
        {"pick 3 again", [&] { clickBox(kOnNode3); }, "5 Knoten, Höhe 3, gewählt: 3"},
        {"pick nothing", [&] { clickBox(kOnNothing); }, "5 Knoten, Höhe 3"},
        {"pick nothing again", [&] { clickBox(kOnNothing); }, "5 Knoten, Höhe 3"},
        {"pick 3 before inserting", [&] { clickBox(kOnNode3); }, "5 Knoten, Höhe 3, gewählt: 3"},
        // The new picture shows no pick, and a new node.
        {"insert after a pick", [&] { insert("9"); }, "6 Knoten, Höhe 3"},
        {"pick 3 before deleting it", [&] { clickBox(kOnNode3); }, "6 Knoten, Höhe 3, gewählt: 3"},
        // The redrawn picture no longer shows the deleted node, nor any pick.
        {"delete the picked node", [&] { click(form->Button3); }, "5 Knoten, Höhe 2"},
        {"insert below", [&] { insert("0 -1"); }, "7 Knoten, Höhe 4"},
        {"delete a leaf", [&] { deleteNumber("-1"); }, "6 Knoten, Höhe 3"},
        {"delete an absent number", [&] { deleteNumber("77"); }, "6 Knoten, Höhe 3"},
        {"a bad number keeps the ones before it", [&] { insert("6 x"); }, "7 Knoten, Höhe 3"},
        {"a bad number first changes nothing", [&] { insert("x 6"); }, "7 Knoten, Höhe 3"},
        // 2 has taken the place of the deleted 3.
        {"pick 2", [&] { clickBox(kOnNode3); }, "7 Knoten, Höhe 3, gewählt: 2"},
        {"empty the tree", [&] { click(form->Button5); }, "Der Baum ist leer"},
        {"pick in the old picture", [&] { clickBox(kOnNode3); }, "Der Baum ist leer"},
        {"insert after emptying", [&] { insert("8"); }, "1 Knoten, Höhe 0"},
        {"double-click the bare window", [&] { doubleClickWindow(QPoint(300, 125)); },
         "Der Baum ist leer"},
    };
    QString before = boxDescription();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::size_t eventsBefore = descriptionEvents();
        step.act();
        const QString after = boxDescription();
        EXPECT_EQ(after, QString::fromUtf8(step.description));
        EXPECT_EQ(descriptionEvents() - eventsBefore, after == before ? 0u : 1u);
        before = after;
    }
}

TEST_F(ScreenReaderWindow, SearchAndListingLeaveTheDescriptionAlone)
{
    insert("4 5 3 2 1");
    clickBox(kOnNode3);
    const std::size_t eventsBefore = descriptionEvents();
    form->Edit4->setText("5");
    click(form->Button4);
    QTest::mouseClick(form->RadioGroup2->item(0), Qt::LeftButton);
    click(form->Button2);
    EXPECT_EQ(descriptionEvents(), eventsBefore);
    EXPECT_EQ(boxDescription(), "5 Knoten, Höhe 3, gewählt: 3");
}

TEST_F(ScreenReaderWindow, PickingKeepsTheNodeThatTheDrawingPassLeftSelected)
{
    // The description's pick must not change what the drawing pass hands on
    // in selectedNode: a redraw that picks nothing leaves it as it was.
    insert("4 5 3 2 1");
    clickBox(kOnNode3);
    TNode* picked = selectedNode;
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->value, 3);
    insert("9");
    EXPECT_EQ(selectedNode, picked);
    clickBox(kOnNothing);
    EXPECT_EQ(selectedNode, nullptr);
}

} // namespace
