#include "widgets/spin_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A spin field and a second field to move the focus to.
class SpinFieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        spin = new SpinField(-100, 100, &window);
        other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        spin->setFocus();
    }

    void type(const QString& text)
    {
        spin->lineEdit()->selectAll();
        QTest::keyClick(spin->lineEdit(), Qt::Key_Delete);
        QTest::keyClicks(spin->lineEdit(), text);
    }

    void leave()
    {
        other->setFocus();
        QApplication::processEvents();
    }

    QWidget window;
    SpinField* spin = nullptr;
    QLineEdit* other = nullptr;
};

TEST_F(SpinFieldTest, StartsAtZero)
{
    EXPECT_EQ(spin->text(), "0");
    EXPECT_EQ(spin->value(), 0);
}

TEST_F(SpinFieldTest, ArrowKeysStepByOneWithinTheRange)
{
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->value(), 1);
    QTest::keyClick(spin, Qt::Key_Down);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->value(), -1);

    spin->setValue(100);
    QTest::keyClick(spin, Qt::Key_Up);
    EXPECT_EQ(spin->text(), "100");
    spin->setValue(-100);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(spin->text(), "-100");
}

TEST_F(SpinFieldTest, StepsFromTypedTextOutsideTheRangeLandWithinIt)
{
    type("500");
    spin->stepBy(-1);
    EXPECT_EQ(spin->text(), "100");
}

TEST_F(SpinFieldTest, TheUpButtonStepsByOne)
{
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.buttonSymbols = spin->buttonSymbols();
    QRect up =
        spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
    QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, up.center());
    EXPECT_EQ(spin->value(), 1);
}

struct FocusOutCase {
    const char* typed;
    const char* afterLeaving;
    std::int32_t valueBefore;
};

class SpinFieldFocusOut : public SpinFieldTest, public testing::WithParamInterface<FocusOutCase> {};

TEST_P(SpinFieldFocusOut, BringsIntegersIntoRangeAndLeavesOtherTextAlone)
{
    type(GetParam().typed);
    // While the focus stays, the value is whatever the text holds.
    EXPECT_EQ(spin->value(), GetParam().valueBefore);
    leave();
    EXPECT_EQ(spin->text(), GetParam().afterLeaving);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SpinFieldFocusOut,
    testing::Values(FocusOutCase{"500", "100", 500}, FocusOutCase{"-101", "-100", -101},
                    FocusOutCase{"$FF", "100", 255}, FocusOutCase{"42", "42", 42},
                    FocusOutCase{"-", "-", -100}, FocusOutCase{"abc", "abc", -100},
                    FocusOutCase{"", "", -100}, FocusOutCase{"99999999999", "99999999999", -100},
                    FocusOutCase{"  7", "  7", 7}));

TEST_F(SpinFieldTest, TypingIsCutAtOneHundredCharacters)
{
    spin->lineEdit()->setMaxLength(100);
    type(QString(150, u'1'));
    EXPECT_EQ(spin->text().size(), 100);
}

} // namespace
