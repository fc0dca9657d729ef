// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/spin_field.h"

#include "support/screen_reader.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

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

    void clickUpButton()
    {
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_SpinBoxUp;
        option.buttonSymbols = spin->buttonSymbols();
        QRect up =
            spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
        QTest::mouseClick(spin, Qt::LeftButton, Qt::NoModifier, up.center());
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
    clickUpButton();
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

// The field as a screen reader reads it, with the platform's accessibility on.
class AccessibleSpinField : public SpinFieldTest {
protected:
    QAccessibleValueInterface* value() const { return accessible(spin)->valueInterface(); }

    // The values a screen reader reads when told of a change, each run of
    // equal ones once: as Orca, which speaks a value only when it differs
    // from the one before.
    std::vector<double> toldValues() const
    {
        std::vector<double> values;
        for (const ReceivedEvent& event : reader.eventsOf(spin, QAccessible::ValueChanged))
            if (values.empty() || values.back() != event.value)
                values.push_back(event.value);
        return values;
    }

    ScreenReader reader;
};

TEST_F(AccessibleSpinField, IsASpinBoxWithItsRangeAndStep)
{
    QAccessibleInterface* interface = accessible(spin);
    EXPECT_EQ(interface->role(), QAccessible::SpinBox);
    // It takes typing: a screen reader reads the text of a field that is not
    // editable again only now and then, and says an old value after a step.
    EXPECT_TRUE(interface->state().editable);
    EXPECT_TRUE(interface->state().selectableText);
    ASSERT_NE(value(), nullptr);
    EXPECT_EQ(value()->currentValue(), QVariant(0));
    EXPECT_EQ(value()->minimumValue(), QVariant(-100));
    EXPECT_EQ(value()->maximumValue(), QVariant(100));
    EXPECT_EQ(value()->minimumStepSize(), QVariant(1));
    EXPECT_EQ(interface->text(QAccessible::Value), "0");
    ASSERT_NE(interface->textInterface(), nullptr);
    EXPECT_EQ(interface->textInterface()->text(0, -1), "0");
}

class SpinFieldValueChanges;

struct ValueChange {
    const char* what;
    std::function<void(SpinFieldValueChanges&)> act;
    double told;
};

void PrintTo(const ValueChange& change, std::ostream* out)
{
    *out << change.what;
}

class SpinFieldValueChanges : public AccessibleSpinField,
                              public testing::WithParamInterface<ValueChange> {
public:
    void act() { GetParam().act(*this); }
    using AccessibleSpinField::value;
    using SpinFieldTest::clickUpButton;
    using SpinFieldTest::leave;
    using SpinFieldTest::spin;
    using SpinFieldTest::type;
};

// After every kind of change, the value is the number shown, and it is told
// once.
TEST_P(SpinFieldValueChanges, TellTheNumberShown)
{
    spin->setValue(5);
    reader.events.clear();
    act();
    EXPECT_EQ(value()->currentValue(), QVariant(spin->value()));
    EXPECT_EQ(value()->currentValue().toDouble(), GetParam().told);
    ASSERT_FALSE(toldValues().empty());
    EXPECT_EQ(toldValues().back(), GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SpinFieldValueChanges,
    testing::Values(
        ValueChange{"up key", [](auto& t) { QTest::keyClick(t.spin, Qt::Key_Up); }, 6},
        ValueChange{"down key", [](auto& t) { QTest::keyClick(t.spin, Qt::Key_Down); }, 4},
        ValueChange{"up button", [](auto& t) { t.clickUpButton(); }, 6},
        ValueChange{"typing", [](auto& t) { t.type(QStringLiteral("42")); }, 42},
        ValueChange{"typing beyond the range", [](auto& t) { t.type(QStringLiteral("500")); }, 500},
        ValueChange{"the clamp when the focus leaves",
                    [](auto& t) {
                        t.type(QStringLiteral("500"));
                        t.leave();
                    },
                    100},
        ValueChange{"text that is no integer", [](auto& t) { t.type(QStringLiteral("-")); }, -100},
        ValueChange{"set by a screen reader",
                    [](auto& t) { t.value()->setCurrentValue(QVariant(250.0)); }, 100}));

TEST_F(AccessibleSpinField, EveryStepIsToldAndOnlyChangesAreTold)
{
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(spin, Qt::Key_Up);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(toldValues(), (std::vector<double>{1, 2, 3, 2}));

    // A text with the same number changes no value.
    reader.events.clear();
    spin->lineEdit()->setText(QStringLiteral("  2"));
    EXPECT_TRUE(reader.eventsOf(spin, QAccessible::ValueChanged).empty());
}

// As Qt's own spin box interface, the field reads and edits its editor's
// text.
TEST_F(AccessibleSpinField, ReadsAndEditsItsTextAsAnEditableText)
{
    spin->lineEdit()->setText(QStringLiteral("12 345"));
    QAccessibleTextInterface* text = accessible(spin)->textInterface();
    EXPECT_EQ(text->characterCount(), 6);
    EXPECT_EQ(text->text(1, 4), "2 3");
    struct Query {
        const char* what;
        QString (QAccessibleTextInterface::*find)(int, QAccessible::TextBoundaryType, int*,
                                                  int*) const;
        int offset;
        QAccessible::TextBoundaryType boundary;
        QString found;
        int start;
        int end;
    };
    const Query queries[] = {
        {"word at", &QAccessibleTextInterface::textAtOffset, 4, QAccessible::WordBoundary, "345", 3,
         6},
        {"gap before", &QAccessibleTextInterface::textBeforeOffset, 3, QAccessible::WordBoundary,
         " ", 2, 3},
        {"word after", &QAccessibleTextInterface::textAfterOffset, 2, QAccessible::WordBoundary,
         "345", 3, 6},
        {"character at", &QAccessibleTextInterface::textAtOffset, 1, QAccessible::CharBoundary, "2",
         1, 2},
        {"line at the caret", &QAccessibleTextInterface::textAtOffset, -2,
         QAccessible::LineBoundary, "12 345", 0, 6},
        {"nothing after the end", &QAccessibleTextInterface::textAfterOffset, -1,
         QAccessible::CharBoundary, "", -1, -1},
    };
    for (const Query& query : queries) {
        SCOPED_TRACE(query.what);
        int start = -7;
        int end = -7;
        EXPECT_EQ((text->*query.find)(query.offset, query.boundary, &start, &end), query.found);
        EXPECT_EQ(start, query.start);
        EXPECT_EQ(end, query.end);
    }

    text->setSelection(0, 3, 99);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 6);

    reader.events.clear();
    accessible(spin)->editableTextInterface()->replaceText(0, 3, QStringLiteral("-"));
    EXPECT_EQ(spin->text(), "-345");
    EXPECT_EQ(toldValues(), std::vector<double>{-345});
}

// The accessibility bus ends a string at a NUL: as the line fields, the
// field tells every NUL as its stand-in, at the same offsets.
TEST_F(AccessibleSpinField, TellsANulAsItsStandIn)
{
    const QChar nul(u'\0');
    spin->lineEdit()->setText(QStringLiteral("1") + nul + QStringLiteral("2"));
    QAccessibleInterface* interface = accessible(spin);
    EXPECT_EQ(interface->text(QAccessible::Value), QStringLiteral("1\u24002"));
    QAccessibleTextInterface* text = interface->textInterface();
    EXPECT_EQ(text->text(0, -1), QStringLiteral("1\u24002"));
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end),
              QStringLiteral("\u2400"));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 2);
}

} // namespace
