// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include <QSignalSpy>

namespace {

using Commands = WindowTest;

const QPoint kOnNode3{262, 47};

TEST_F(Commands, WorkedSessionFromInsertToEmptyTree)
{
    // Insert the list that the window starts with.
    click(form->Button1);
    EXPECT_EQ(preorder(), " 4 3 2 1 5");
    EXPECT_TRUE(sameImage(form->Box->picture(), expectedPicture(0)));
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));

    // List: nothing without a chosen order, then each order.
    click(form->Button2);
    EXPECT_EQ(form->Edit2->text(), "");
    const char* listings[] = {" 1 2 3 4 5", " 4 3 2 1 5", " 1 2 3 5 4"};
    for (int order = 0; order < 3; ++order) {
        QTest::mouseClick(form->RadioGroup2->item(order), Qt::LeftButton);
        click(form->Button2);
        EXPECT_EQ(form->Edit2->text(), listings[order]);
    }

    // Pick 3: drawn with a blue outline, copied into the delete field.
    clickBox(kOnNode3);
    EXPECT_EQ(form->Edit3->text(), "3");
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0, kOnNode3)));
    EXPECT_EQ(form->Box->picture().pixelColor(250, 50), QColor(0, 0, 255));

    // Delete it: the smaller tree, no blue outline, the field keeps 3.
    click(form->Button3);
    EXPECT_EQ(preorder(), " 4 2 1 5");
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));
    EXPECT_EQ(form->Edit3->text(), "3");

    // Delete it again: absent, so nothing is said and the same tree is drawn.
    click(form->Button3);
    EXPECT_EQ(preorder(), " 4 2 1 5");
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));

    // Search.
    form->Edit4->setText("5");
    click(form->Button4);
    form->Edit4->setText("3");
    click(form->Button4);

    // Empty the tree: the picture stays until the next command draws.
    QImage before = shownBox();
    click(form->Button5);
    EXPECT_EQ(root, nullptr);
    EXPECT_TRUE(sameImage(shownBox(), before));
    clickBox({100, 100});
    EXPECT_EQ(form->Edit3->text(), "");
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));
    click(form->Button3);

    EXPECT_EQ(presenter.messages,
              (std::vector<QString>{"Knoten vorhanden!", "Knoten nicht vorhanden!",
                                    "Der Baum ist leer!"}));
    EXPECT_TRUE(presenter.errors.empty());
}

struct BadInsert {
    const char* text;
    const char* error;
    const char* treeAfter;
};

class InsertWithBadToken : public Commands, public testing::WithParamInterface<BadInsert> {};

TEST_P(InsertWithBadToken, KeepsEarlierNumbersReportsTheTokenAndDoesNotRedraw)
{
    insert("10 20");
    QImage before = shownBox();

    insert(GetParam().text);

    EXPECT_EQ(presenter.errors, std::vector<QString>{QString::fromUtf8(GetParam().error)});
    EXPECT_EQ(preorder(), GetParam().treeAfter);
    EXPECT_TRUE(sameImage(shownBox(), before));
    EXPECT_EQ(form->Edit1->text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, InsertWithBadToken,
    testing::Values(BadInsert{"4 a 5", "'a' ist kein gültiger Integerwert.", " 10 4 20"},
                    BadInsert{"4,5", "'4,5' ist kein gültiger Integerwert.", " 10 20"},
                    BadInsert{"4\t5", "'4\t5' ist kein gültiger Integerwert.", " 10 20"},
                    BadInsert{"30 99999999999", "'99999999999' ist kein gültiger Integerwert.",
                              " 10 20 30"}));

// A pasted NUL character is part of its token: the error names all of it.
TEST_F(Commands, ABadTokenWithANulCharacterIsNamedWhole)
{
    insert(QString::fromUtf16(u"7 1\u00002 6", 7));
    EXPECT_EQ(presenter.errors, std::vector<QString>{QString::fromUtf16(
                                    u"'1\u00002' ist kein gültiger Integerwert.", 36)});
    EXPECT_EQ(preorder(), " 7");
}

struct GoodInsert {
    const char* text;
    const char* treeAfter;
};

class InsertList : public Commands, public testing::WithParamInterface<GoodInsert> {};

TEST_P(InsertList, InsertsEveryNumberAndRedraws)
{
    insert(GetParam().text);
    EXPECT_EQ(preorder(), GetParam().treeAfter);
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));
    EXPECT_TRUE(presenter.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, InsertList,
                         testing::Values(GoodInsert{"4  5", " 4 5"}, GoodInsert{" 4 5", " 4 5"},
                                         GoodInsert{"4 5  ", " 4 5"}, GoodInsert{"", ""},
                                         GoodInsert{"   ", ""}, GoodInsert{"-3 $F", " -3 15"}));

TEST_F(Commands, InsertingPresentNumbersChangesNothingButDrawsAgain)
{
    insert("4 5 3 2 1");
    form->Box->wipe();
    insert("4 5 3 2 1");
    EXPECT_EQ(preorder(), " 4 3 2 1 5");
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));
}

TEST_F(Commands, DeleteWithEmptyFieldReportsTheConversionErrorAndDoesNotRedraw)
{
    insert("4 5");
    QImage before = shownBox();
    form->Edit3->clear();
    click(form->Button3);
    EXPECT_EQ(presenter.errors, std::vector<QString>{"'' ist kein gültiger Integerwert."});
    EXPECT_EQ(preorder(), " 4 5");
    EXPECT_TRUE(sameImage(shownBox(), before));
}

TEST_F(Commands, DeleteOnEmptyTreeSaysSoWithoutReadingTheFieldAndClearsTheBox)
{
    form->Edit3->setText("abc");
    click(form->Button3);
    EXPECT_EQ(presenter.messages, std::vector<QString>{"Der Baum ist leer!"});
    EXPECT_TRUE(presenter.errors.empty());
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));
}

TEST_F(Commands, DeletingANodeWithTwoChildrenShowsTheNoticeThenDraws)
{
    insert("4 5 3 2 1");
    form->Edit3->setText("4");
    click(form->Button3);
    EXPECT_EQ(presenter.messages, std::vector<QString>{"asfASF"});
    EXPECT_EQ(preorder(), " 5 3 2 1");
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));
}

TEST_F(Commands, SearchWithBadTextShowsOnlyTheError)
{
    insert("4");
    form->Edit4->setText("4 ");
    click(form->Button4);
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_EQ(presenter.errors, std::vector<QString>{"'4 ' ist kein gültiger Integerwert."});
    form->Edit4->setText("-0");
    click(form->Button4);
    EXPECT_EQ(presenter.messages, std::vector<QString>{"Knoten nicht vorhanden!"});
}

TEST_F(Commands, ListingEmptiesTheFieldFirst)
{
    insert("2 1 3");
    form->Edit2->setText("alt");
    click(form->Button2);
    EXPECT_EQ(form->Edit2->text(), "");

    form->RadioGroup2->setItemIndex(0);
    click(form->Button2);
    click(form->Button2);
    EXPECT_EQ(form->Edit2->text(), " 1 2 3");
}

TEST_F(Commands, ListingAnEmptyTreeLeavesTheFieldEmpty)
{
    form->RadioGroup2->setItemIndex(2);
    form->Edit2->setText("alt");
    click(form->Button2);
    EXPECT_EQ(form->Edit2->text(), "");
}

class PickWithButton : public Commands, public testing::WithParamInterface<Qt::MouseButton> {};

TEST_P(PickWithButton, PicksLikeTheLeftButton)
{
    insert("4 5 3 2 1");
    clickBox(kOnNode3, GetParam());
    EXPECT_EQ(form->Edit3->text(), "3");
    EXPECT_EQ(selectedNode->value, 3);
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0, kOnNode3)));
}

INSTANTIATE_TEST_SUITE_P(Buttons, PickWithButton,
                         testing::Values(Qt::LeftButton, Qt::RightButton, Qt::MiddleButton));

TEST_F(Commands, PickOnEmptySpaceEmptiesTheDeleteField)
{
    insert("4 5 3 2 1");
    form->Edit3->setText("77");
    clickBox({600, 250});
    EXPECT_EQ(form->Edit3->text(), "");
    EXPECT_EQ(selectedNode, nullptr);
}

TEST_F(Commands, PickWritesNegativeNumbersWithTheirSign)
{
    insert("-2147483648");
    clickBox({334, 20});
    EXPECT_EQ(form->Edit3->text(), "-2147483648");
}

TEST_F(Commands, DoubleClickIntoTheBoxPicksTwiceAndKeepsTheTree)
{
    insert("4 5 3 2 1");
    QSignalSpy presses(form->Box, &PaintBox::mouseDown);
    doubleClickWindow(form->Box->mapTo(form.get(), kOnNode3));
    EXPECT_EQ(presses.count(), 2);
    EXPECT_EQ(preorder(), " 4 3 2 1 5");
    EXPECT_EQ(form->Edit3->text(), "3");
}

class SpinTextThatIsNoInteger : public Commands, public testing::WithParamInterface<const char*> {};

TEST_P(SpinTextThatIsNoInteger, DrawsWithTheMinimum)
{
    insert("4 5 3 2 1");
    form->SpinEdit1->setFocus();
    form->SpinEdit1->lineEdit()->setText(GetParam());
    clickBox({1, 1});
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(-100)));
    EXPECT_EQ(form->SpinEdit1->text(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Texts, SpinTextThatIsNoInteger, testing::Values("", "-", "+", "abc"));

TEST_F(Commands, ClickIntoTheBoxReadsTheSpinTextUnclamped)
{
    insert("4 5 3 2 1");
    form->SpinEdit1->setFocus();
    form->SpinEdit1->lineEdit()->setText("150");
    clickBox({1, 1});
    EXPECT_TRUE(sameImage(form->Box->picture(), expectedPicture(150)));
}

TEST_F(Commands, ButtonClickTakesTheFocusSoTheSpreadIsClampedFirst)
{
    QTest::mouseClick(form->SpinEdit1->lineEdit(), Qt::LeftButton);
    form->SpinEdit1->lineEdit()->selectAll();
    QTest::keyClicks(form->SpinEdit1->lineEdit(), "500");
    click(form->Button1);
    EXPECT_EQ(form->SpinEdit1->text(), "100");
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(100)));
}

TEST_F(Commands, EmptyingTheTreeKeepsTheOldPictureUntilTheNextDraw)
{
    insert("4 5 3 2 1");
    QImage picture = shownBox();

    click(form->Button5);
    EXPECT_EQ(root, nullptr);
    EXPECT_TRUE(sameImage(shownBox(), picture));

    insert("4 5 3 2 1");
    doubleClickWindow({4, 4});
    EXPECT_EQ(root, nullptr);
    EXPECT_TRUE(sameImage(shownBox(), picture));

    insert("");
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));
}

TEST_F(Commands, EmptyingAnEmptyTreeDoesNothing)
{
    click(form->Button5);
    EXPECT_EQ(root, nullptr);
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_TRUE(presenter.errors.empty());
}

TEST_F(Commands, AMillionPastedNumbersGoInWhole)
{
    QString text;
    for (int i = 1'000'000; i >= 1; --i)
        text += QString::number(i) + u' ';
    form->Edit1->clear();
    form->Edit1->insert(text);
    ASSERT_EQ(form->Edit1->text().size(), text.size());

    click(form->Button1);
    EXPECT_TRUE(presenter.errors.empty());
    form->RadioGroup2->setItemIndex(0);
    click(form->Button2);
    EXPECT_EQ(form->Edit2->text().size(), text.size());
    EXPECT_TRUE(form->Edit2->text().startsWith(" 1 2 3 "));
}

} // namespace

namespace {

class FailingNoticePresenter : public RecordingPresenter {
public:
    void showMessage(const QString&) override { throw std::bad_alloc(); }
};

TEST_F(Commands, ANoticeThatCannotBeShownDoesNotStopTheDeletionHalfway)
{
    insert("4 5 3 2 1");
    FailingNoticePresenter failing;
    setMessagePresenter(&failing);
    form->Edit3->setText("4");
    click(form->Button3);
    setMessagePresenter(&presenter);

    EXPECT_EQ(preorder(), " 5 3 2 1");
    EXPECT_TRUE(failing.errors.empty());
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));
}

} // namespace
