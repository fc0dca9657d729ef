// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>

namespace {

using Layout = WindowTest;

TEST_F(Layout, WindowCaptionSizePositionColorAndFont)
{
    EXPECT_EQ(form->windowTitle(), "Form1");
    EXPECT_EQ(form->size(), QSize(669, 433));
    EXPECT_EQ(form->pos(), QPoint(219, 231));
    EXPECT_EQ(form->palette().color(QPalette::Window),
              QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(form->font().family(), "MS Sans Serif");
    EXPECT_EQ(form->font().pixelSize(), 11);
    EXPECT_EQ(form->Edit1->font(), form->font());
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinMaxButtonsHint);
    EXPECT_EQ(Form1, form.get());
}

struct Control {
    const char* name;
    QWidget* (*get)(TForm1&);
    QWidget* (*parent)(TForm1&);
    QRect geometry;
    const char* text;
};

QWidget* windowOf(TForm1& form)
{
    return &form;
}
QString textOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* field = qobject_cast<LineField*>(widget))
        return field->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return spin->text();
    return {};
}

// clang-format 14 and 19 lay a braced list in a macro out differently.
// clang-format off
#define CONTROL(name, parent, x, y, w, h, text) \
    Control{#name, [](TForm1& f) -> QWidget* { return f.name; }, parent, QRect(x, y, w, h), text}
// clang-format on
#define IN(group) [](TForm1& f) -> QWidget* { return f.group; }

class ControlTable : public Layout, public testing::WithParamInterface<Control> {};

TEST_P(ControlTable, KindParentPlaceSizeAndText)
{
    const Control& control = GetParam();
    QWidget* widget = control.get(*form);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), control.parent(*form)) << control.name;
    EXPECT_EQ(widget->geometry(), control.geometry) << control.name;
    EXPECT_EQ(textOf(widget), QString::fromUtf8(control.text)) << control.name;
    EXPECT_TRUE(widget->isVisible()) << control.name;
}

INSTANTIATE_TEST_SUITE_P(
    Controls, ControlTable,
    testing::Values(CONTROL(Box, windowOf, 0, 136, 669, 297, ""),
                    CONTROL(Label5, windowOf, 8, 120, 170, 13,
                            "Zum Aktualisieren in die Box klicken"),
                    CONTROL(Label4, windowOf, 576, 64, 27, 13, "Breite"),
                    CONTROL(GroupBox1, windowOf, 8, 8, 217, 105, "Bearbeiten"),
                    CONTROL(Label2, IN(GroupBox1), 8, 56, 74, 13, "Knoten löschen"),
                    CONTROL(Label3, IN(GroupBox1), 8, 16, 78, 13, "Knoten einfügen"),
                    CONTROL(Edit1, IN(GroupBox1), 8, 32, 121, 21, "4 5 3 2 1"),
                    CONTROL(Edit3, IN(GroupBox1), 8, 72, 121, 21, ""),
                    CONTROL(Button1, IN(GroupBox1), 136, 32, 75, 25, "einfügen"),
                    CONTROL(Button3, IN(GroupBox1), 136, 72, 75, 25, "löschen"),
                    CONTROL(Ausgabe, windowOf, 232, 8, 241, 105, "Ausgabe"),
                    CONTROL(Button2, IN(Ausgabe), 8, 72, 65, 25, "Ausgeben"),
                    CONTROL(Edit2, IN(Ausgabe), 80, 72, 153, 21, ""),
                    CONTROL(RadioGroup2, IN(Ausgabe), 8, 24, 225, 41, "Baumdurchlauf"),
                    CONTROL(GroupBox2, windowOf, 480, 8, 185, 49, "Suchen"),
                    CONTROL(Button4, IN(GroupBox2), 136, 16, 43, 25, "Suche"),
                    CONTROL(Edit4, IN(GroupBox2), 8, 16, 121, 21, ""),
                    CONTROL(Button5, windowOf, 482, 72, 81, 33, "Baum löschen"),
                    CONTROL(SpinEdit1, windowOf, 578, 80, 81, 22, "0")),
    [](const testing::TestParamInfo<Control>& info) { return std::string(info.param.name); });

TEST_F(Layout, LaterControlsLieAboveEarlierOnes)
{
    QWidget* expected[] = {form->Box,     form->Label5,    form->Label4,  form->GroupBox1,
                           form->Ausgabe, form->GroupBox2, form->Button5, form->SpinEdit1};
    std::vector<QWidget*> actual;
    for (QObject* child : form->children())
        if (auto* widget = qobject_cast<QWidget*>(child))
            actual.push_back(widget);
    EXPECT_EQ(actual, std::vector<QWidget*>(std::begin(expected), std::end(expected)));
}

TEST_F(Layout, RadioGroupHasThreeColumnsAndNoItemChosen)
{
    RadioGroup& group = *form->RadioGroup2;
    ASSERT_EQ(group.itemCount(), 3);
    const char* texts[] = {"Inorder", "Preorder", "Postorder"};
    int lefts[] = {8, 79, 150};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group.item(i)->text(), texts[i]);
        EXPECT_EQ(group.item(i)->x(), lefts[i]);
        EXPECT_EQ(group.item(i)->width(), 71);
        EXPECT_EQ(group.item(i)->y(), group.item(0)->y());
        EXPECT_FALSE(group.item(i)->isChecked());
    }
    EXPECT_EQ(group.itemIndex(), -1);
}

TEST_F(Layout, OnceChosenARadioItemStaysChosen)
{
    RadioGroup& group = *form->RadioGroup2;
    QTest::mouseClick(group.item(1), Qt::LeftButton);
    EXPECT_EQ(group.itemIndex(), 1);
    QTest::mouseClick(group.item(1), Qt::LeftButton);
    EXPECT_EQ(group.itemIndex(), 1);
    QTest::mouseClick(group.item(2), Qt::LeftButton);
    EXPECT_EQ(group.itemIndex(), 2);
    EXPECT_FALSE(group.item(1)->isChecked());
}

TEST_F(Layout, InitialValues)
{
    EXPECT_EQ(form->SpinEdit1->value(), 0);
    EXPECT_EQ(form->SpinEdit1->minValue(), -100);
    EXPECT_EQ(form->SpinEdit1->maxValue(), 100);
    EXPECT_EQ(form->SpinEdit1->lineEdit()->maxLength(), 100);
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(selectedNode, nullptr);
}

TEST_F(Layout, EveryEditKeepsTextOfAnyLength)
{
    QString longText(100'000, u'7');
    for (LineField* edit : {form->Edit1, form->Edit2, form->Edit3, form->Edit4}) {
        edit->setText(longText);
        EXPECT_EQ(edit->text().size(), longText.size());
    }
}

TEST_F(Layout, APastedListLongerThanQtsDefaultLimitArrivesWhole)
{
    QString list;
    for (int i = 0; i < 20'000; ++i)
        list += QString::number(i) + u' ';
    ASSERT_GT(list.size(), 32767);
    QApplication::clipboard()->setText(list);
    form->Edit1->setFocus();
    form->Edit1->selectAll();
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Edit1->text(), list);
}

std::vector<QWidget*> tabStops(TForm1& form, int count)
{
    std::vector<QWidget*> stops;
    for (int i = 0; i < count; ++i) {
        stops.push_back(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    (void)form;
    return stops;
}

TEST_F(Layout, TabOrderPassesOverTheRadioGroupUntilAnItemIsChosen)
{
    EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
    std::vector<QWidget*> expected = {form->Edit1,   form->Edit3,     form->Button1, form->Button3,
                                      form->Button2, form->Edit2,     form->Button4, form->Edit4,
                                      form->Button5, form->SpinEdit1, form->Edit1};
    EXPECT_EQ(tabStops(*form, 11), expected);
}

TEST_F(Layout, TabOrderStopsAtTheChosenRadioItemOnly)
{
    form->RadioGroup2->setItemIndex(1);
    form->Edit1->setFocus();
    std::vector<QWidget*> expected = {form->Edit1,
                                      form->Edit3,
                                      form->Button1,
                                      form->Button3,
                                      form->Button2,
                                      form->Edit2,
                                      form->RadioGroup2->item(1),
                                      form->Button4};
    EXPECT_EQ(tabStops(*form, 8), expected);
}

TEST_F(Layout, ArrowKeysMoveTheChoiceWithinTheRadioGroup)
{
    form->RadioGroup2->setItemIndex(0);
    form->RadioGroup2->item(0)->setFocus();
    QTest::keyClick(form->RadioGroup2->item(0), Qt::Key_Right);
    EXPECT_EQ(form->RadioGroup2->itemIndex(), 1);
}

struct DoubleClickCase {
    const char* where;
    QPoint point;
    Qt::MouseButton button;
    bool emptiesTree;
};

class DoubleClickOnTheWindow : public Layout,
                               public testing::WithParamInterface<DoubleClickCase> {};

TEST_P(DoubleClickOnTheWindow, EmptiesTheTreeOnlyOnTheBareClientArea)
{
    insert("4 5 3 2 1");
    const DoubleClickCase& c = GetParam();
    doubleClickWindow(c.point, c.button);
    EXPECT_EQ(root == nullptr, c.emptiesTree) << c.where;
}

INSTANTIATE_TEST_SUITE_P(
    Places, DoubleClickOnTheWindow,
    testing::Values(DoubleClickCase{"bare corner", {4, 4}, Qt::LeftButton, true},
                    DoubleClickCase{"bare, right of Breite", {640, 66}, Qt::LeftButton, true},
                    DoubleClickCase{"bare, right button", {4, 4}, Qt::RightButton, false},
                    DoubleClickCase{"hint label", {20, 125}, Qt::LeftButton, false},
                    DoubleClickCase{"Breite label", {580, 68}, Qt::LeftButton, false},
                    DoubleClickCase{"inside a group box", {100, 100}, Qt::LeftButton, false},
                    DoubleClickCase{"label in a group box", {20, 27}, Qt::LeftButton, false},
                    DoubleClickCase{"paint box", {600, 400}, Qt::LeftButton, false},
                    DoubleClickCase{"search field", {500, 30}, Qt::LeftButton, false},
                    DoubleClickCase{"spin field", {600, 90}, Qt::LeftButton, false}));

} // namespace
