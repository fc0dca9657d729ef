// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/line_field_testing.h"
#include "support/number_list_text.h"
#include "support/recording_presenter.h"
#include "support/wait_limit.h"
#include "view/window_font.h"
#include "widgets/error_report.h"
#include "widgets/line_field/line_field.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QShortcut>
#include <QStyleHints>
#include <QTest>
#include <QTextCharFormat>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <limits>
#include <new>
#include <numeric>
#include <ostream>
#include <random>

namespace {

// A shown, focused field of Edit1's size and font in a window of its own,
// with the error box recorded.
class LineFieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        previousPresenter_ = setMessagePresenter(&presenter);
        window.setFont(windowFont());
        window.resize(300, 60);
        field = new LineField(QString(), &window);
        field->setGeometry(8, 8, 121, 21);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, waitMilliseconds()));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, waitMilliseconds()));
        field->setFocus();
        QApplication::processEvents();
        QGuiApplication::clipboard()->clear();
    }

    void TearDown() override
    {
        LineFieldTesting::setAllocationCheck(nullptr);
        setMessagePresenter(previousPresenter_);
    }

    // Sets the text and the selection as [anchor, caret).
    void start(const QString& text, qsizetype caret, qsizetype anchor)
    {
        field->setText(text);
        field->setSelection(anchor, caret - anchor);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(field, key, modifiers);
    }

    // The x of the left edge of the character at `position`.
    int xOf(qsizetype position) const { return field->characterRect(position).left(); }

    QPoint pointAt(qsizetype position) const
    {
        const QRect rect = field->characterRect(position);
        return {rect.left() + 1, rect.center().y()};
    }

    RecordingPresenter presenter;
    QWidget window;
    LineField* field = nullptr;

private:
    MessagePresenter* previousPresenter_ = nullptr;
};

// --- Editing keys ------------------------------------------------------------

struct KeyStroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

struct EditCase {
    const char* name;
    QString text;
    qsizetype caret;
    qsizetype anchor;
    std::vector<KeyStroke> keys;
    QString typed;
    QString expectedText;
    qsizetype expectedCaret;
    qsizetype expectedAnchor;
};

class EditingKeys : public LineFieldTest, public testing::WithParamInterface<EditCase> {};

TEST_P(EditingKeys, GiveTextCaretAndSelection)
{
    const EditCase& c = GetParam();
    start(c.text, c.caret, c.anchor);
    for (const KeyStroke& stroke : c.keys)
        key(stroke.key, stroke.modifiers);
    if (!c.typed.isEmpty())
        QTest::keyClicks(field, c.typed);
    EXPECT_EQ(field->text(), c.expectedText);
    EXPECT_EQ(field->cursorPosition(), c.expectedCaret);
    EXPECT_EQ(field->selectionStart(), std::min(c.expectedCaret, c.expectedAnchor));
    EXPECT_EQ(field->selectionEnd(), std::max(c.expectedCaret, c.expectedAnchor));
}

const auto Shift = Qt::ShiftModifier;
const auto Ctrl = Qt::ControlModifier;
const auto CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
const QString kWords = QStringLiteral("12 345 -6");
const QString kPair = QString::fromUtf16(u"a\U0001F600b");
const QString kAccent = QString::fromUtf16(u"e\u0301x");
const QString kLone = QString::fromUtf16(u"a\xD800"
                                         u"b");

INSTANTIATE_TEST_SUITE_P(
    Keys, EditingKeys,
    testing::Values(
        EditCase{"LeftMovesOneCharacter", "abc", 3, 3, {{Qt::Key_Left}}, {}, "abc", 2, 2},
        EditCase{"RightStopsAtTheEnd", "abc", 3, 3, {{Qt::Key_Right}}, {}, "abc", 3, 3},
        EditCase{"ShiftLeftExtends",
                 "abc",
                 3,
                 3,
                 {{Qt::Key_Left, Shift}, {Qt::Key_Left, Shift}},
                 {},
                 "abc",
                 1,
                 3},
        EditCase{"LeftCollapsesToTheSelectionStart",
                 "abcdef",
                 4,
                 1,
                 {{Qt::Key_Left}},
                 {},
                 "abcdef",
                 1,
                 1},
        EditCase{"RightCollapsesToTheSelectionEnd",
                 "abcdef",
                 1,
                 4,
                 {{Qt::Key_Right}},
                 {},
                 "abcdef",
                 4,
                 4},
        EditCase{"HomeAndEnd", "abc", 1, 1, {{Qt::Key_End}}, {}, "abc", 3, 3},
        EditCase{
            "ShiftHomeSelectsToTheStart", "abc", 2, 2, {{Qt::Key_Home, Shift}}, {}, "abc", 0, 2},
        EditCase{
            "CtrlRightGoesToTheNextWord", kWords, 0, 0, {{Qt::Key_Right, Ctrl}}, {}, kWords, 3, 3},
        EditCase{"CtrlRightStopsAtPunctuation",
                 kWords,
                 3,
                 3,
                 {{Qt::Key_Right, Ctrl}, {Qt::Key_Right, Ctrl}},
                 {},
                 kWords,
                 8,
                 8},
        EditCase{
            "CtrlLeftGoesToTheWordStart", kWords, 6, 6, {{Qt::Key_Left, Ctrl}}, {}, kWords, 3, 3},
        EditCase{"CtrlShiftRightSelectsAWord",
                 kWords,
                 3,
                 3,
                 {{Qt::Key_Right, CtrlShift}},
                 {},
                 kWords,
                 7,
                 3},
        EditCase{"BackspaceDeletesBefore", "abc", 2, 2, {{Qt::Key_Backspace}}, {}, "ac", 1, 1},
        EditCase{
            "BackspaceAtTheStartDoesNothing", "abc", 0, 0, {{Qt::Key_Backspace}}, {}, "abc", 0, 0},
        EditCase{"DeleteDeletesAfter", "abc", 1, 1, {{Qt::Key_Delete}}, {}, "ac", 1, 1},
        EditCase{
            "BackspaceRemovesTheSelection", "abcdef", 1, 4, {{Qt::Key_Backspace}}, {}, "aef", 1, 1},
        EditCase{"CtrlBackspaceDeletesToTheWordStart",
                 "12 345",
                 6,
                 6,
                 {{Qt::Key_Backspace, Ctrl}},
                 {},
                 "12 ",
                 3,
                 3},
        EditCase{"CtrlDeleteDeletesToTheNextWord",
                 "12 345",
                 0,
                 0,
                 {{Qt::Key_Delete, Ctrl}},
                 {},
                 "345",
                 0,
                 0},
        EditCase{"CtrlASelectsAll", "abc", 1, 1, {{Qt::Key_A, Ctrl}}, {}, "abc", 3, 0},
        EditCase{"TypingInsertsAtTheCaret", "ab", 1, 1, {}, "xy", "axyb", 3, 3},
        EditCase{"TypingReplacesTheSelection", "abcd", 3, 1, {}, "x", "axd", 2, 2},
        EditCase{"ASurrogatePairIsOneStep", kPair, 1, 1, {{Qt::Key_Right}}, {}, kPair, 3, 3},
        EditCase{"BackspaceRemovesAPairWhole", kPair, 3, 3, {{Qt::Key_Backspace}}, {}, "ab", 1, 1},
        EditCase{"RightSkipsACombiningMark", kAccent, 0, 0, {{Qt::Key_Right}}, {}, kAccent, 2, 2},
        EditCase{
            "DeleteTakesTheLetterWithItsMark", kAccent, 0, 0, {{Qt::Key_Delete}}, {}, "x", 0, 0},
        EditCase{"BackspaceTakesOnlyTheMark", kAccent, 2, 2, {{Qt::Key_Backspace}}, {}, "ex", 1, 1},
        // A mark after a line separator makes one cluster with it: the
        // word step ends after the mark (QLineEdit's between the two).
        EditCase{"CtrlShiftRightTakesTheMarkAfterALineSeparator",
                 QString::fromUtf16(u" c\u2028\u0303"),
                 1,
                 1,
                 {{Qt::Key_Right, CtrlShift}},
                 {},
                 QString::fromUtf16(u" c\u2028\u0303"),
                 4,
                 1},
        EditCase{"ALoneSurrogateIsOneStep",
                 kLone,
                 1,
                 1,
                 {{Qt::Key_Right}, {Qt::Key_Right}},
                 {},
                 kLone,
                 3,
                 3}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(LineFieldTest, EditKeysWinOverWindowShortcutsAndOtherKeysPassOn)
{
    int windowUndo = 0;
    int windowMnemonic = 0;
    int windowTyping = 0;
    QShortcut undo(QKeySequence(Qt::CTRL | Qt::Key_Z), &window);
    QShortcut mnemonic(QKeySequence(Qt::ALT | Qt::Key_E), &window);
    QShortcut letter(QKeySequence(Qt::Key_Q), &window);
    QObject::connect(&undo, &QShortcut::activated, [&] { ++windowUndo; });
    QObject::connect(&mnemonic, &QShortcut::activated, [&] { ++windowMnemonic; });
    QObject::connect(&letter, &QShortcut::activated, [&] { ++windowTyping; });

    QTest::keyClicks(field, "aq");
    key(Qt::Key_Z, Ctrl);
    EXPECT_EQ(field->text(), "");
    key(Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(windowUndo, 0);
    EXPECT_EQ(windowTyping, 0);
    EXPECT_EQ(windowMnemonic, 1);

    // Enter is not the field's; the window may use it.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(field, &enter);
    EXPECT_FALSE(enter.isAccepted());
}

// --- Clipboard ---------------------------------------------------------------

struct ClipboardCase {
    const char* name;
    KeyStroke stroke;
    QString expectedText;
    QString expectedClipboard;
    qsizetype expectedCaret;
    QString expectedSelection;
};

class ClipboardKeys : public LineFieldTest, public testing::WithParamInterface<ClipboardCase> {};

TEST_P(ClipboardKeys, CopyCutAndPaste)
{
    const ClipboardCase& c = GetParam();
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
    start("abcdef", 4, 1); // "bcd" selected
    key(c.stroke.key, c.stroke.modifiers);
    EXPECT_EQ(field->text(), c.expectedText);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expectedClipboard);
    EXPECT_EQ(field->cursorPosition(), c.expectedCaret);
    EXPECT_EQ(field->selectedText(), c.expectedSelection);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ClipboardKeys,
    testing::Values(ClipboardCase{"CtrlC", {Qt::Key_C, Ctrl}, "abcdef", "bcd", 4, "bcd"},
                    ClipboardCase{"CtrlInsert", {Qt::Key_Insert, Ctrl}, "abcdef", "bcd", 4, "bcd"},
                    ClipboardCase{"CtrlX", {Qt::Key_X, Ctrl}, "aef", "bcd", 1, ""},
                    ClipboardCase{"ShiftDelete", {Qt::Key_Delete, Shift}, "aef", "bcd", 1, ""},
                    ClipboardCase{"CtrlV", {Qt::Key_V, Ctrl}, "aXYef", "XY", 3, ""},
                    ClipboardCase{"ShiftInsert", {Qt::Key_Insert, Shift}, "aXYef", "XY", 3, ""}),
    [](const testing::TestParamInfo<ClipboardCase>& info) { return std::string(info.param.name); });

TEST_F(LineFieldTest, APasteLongerThanTheFieldLeavesTheCaretAfterItInView)
{
    const QString list = numberList(2000, 1);
    QGuiApplication::clipboard()->setText(list);
    start("<>", 1, 1);
    key(Qt::Key_V, Ctrl);
    ASSERT_EQ(field->text(), u'<' + list + u'>');
    EXPECT_EQ(field->cursorPosition(), 1 + list.size());
    EXPECT_GT(field->firstVisiblePosition(), 0);
    EXPECT_FALSE(field->characterRect(field->cursorPosition() - 1).isEmpty());
    EXPECT_TRUE(field->characterRect(0).isEmpty());
}

// --- Undo and redo -----------------------------------------------------------

TEST_F(LineFieldTest, TypingIsUndoneAsOneStepUntilTheCaretMoves)
{
    start("", 0, 0);
    QTest::keyClicks(field, "12");
    key(Qt::Key_Left);
    key(Qt::Key_Right);
    QTest::keyClicks(field, "34");
    key(Qt::Key_Z, Ctrl);
    EXPECT_EQ(field->text(), "12");
    EXPECT_EQ(field->cursorPosition(), 2);
    key(Qt::Key_Z, Ctrl);
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(field->isUndoAvailable());
    key(Qt::Key_Y, Ctrl);
    EXPECT_EQ(field->text(), "12");
    key(Qt::Key_Z, CtrlShift);
    EXPECT_EQ(field->text(), "1234");
    EXPECT_EQ(field->cursorPosition(), 4);
    EXPECT_FALSE(field->isRedoAvailable());
}

// Undo steps as QLineEdit makes them: a run of deletions is one step, and
// so is a selection removed with what is typed over it; only a caret that
// really moves ends a step.
struct UndoCase {
    const char* name;
    QString text;
    std::function<void(LineField*)> edits;
    QString afterOneUndo;
};

class UndoSteps : public LineFieldTest, public testing::WithParamInterface<UndoCase> {};

TEST_P(UndoSteps, GroupAsQLineEditGroupsThem)
{
    const UndoCase& c = GetParam();
    start(c.text, c.text.size(), c.text.size());
    c.edits(field);
    key(Qt::Key_Z, Ctrl);
    EXPECT_EQ(field->text(), c.afterOneUndo);
}

INSTANTIATE_TEST_SUITE_P(LineField, UndoSteps,
                         testing::Values(UndoCase{"BackspacesAreOneStep", "Hallo",
                                                  [](LineField* f) {
                                                      for (int i = 0; i < 3; ++i)
                                                          QTest::keyClick(f, Qt::Key_Backspace);
                                                  },
                                                  "Hallo"},
                                         UndoCase{"DeletesAreOneStep", "Hallo",
                                                  [](LineField* f) {
                                                      QTest::keyClick(f, Qt::Key_Home);
                                                      QTest::keyClick(f, Qt::Key_Delete);
                                                      QTest::keyClick(f, Qt::Key_Delete);
                                                  },
                                                  "Hallo"},
                                         UndoCase{"ASelectionTypedOverIsOneStep", "Hallo",
                                                  [](LineField* f) {
                                                      QTest::keyClick(f, Qt::Key_Left, Shift);
                                                      QTest::keyClick(f, Qt::Key_Left, Shift);
                                                      QTest::keyClicks(f, "xyz");
                                                  },
                                                  "Hallo"},
                                         UndoCase{"ACaretKeyThatDoesNotMoveDoesNotEndTheStep", "",
                                                  [](LineField* f) {
                                                      QTest::keyClicks(f, "ab");
                                                      QTest::keyClick(f, Qt::Key_End);
                                                      QTest::keyClicks(f, "cd");
                                                  },
                                                  ""},
                                         UndoCase{"ARedoWithNothingToRedoDoesNotEndTheStep", "",
                                                  [](LineField* f) {
                                                      QTest::keyClicks(f, "ab");
                                                      QTest::keyClick(f, Qt::Key_Y, Ctrl);
                                                      QTest::keyClicks(f, "cd");
                                                  },
                                                  ""},
                                         UndoCase{"ARightClickDoesNotEndTheStep", "",
                                                  [](LineField* f) {
                                                      QTest::keyClicks(f, "ab");
                                                      QTest::mouseClick(f, Qt::RightButton, {},
                                                                        QPoint(10, 10));
                                                      QTest::keyClicks(f, "cd");
                                                  },
                                                  ""},
                                         UndoCase{"TypingAfterBackspacesIsAStepOfItsOwn", "Hallo",
                                                  [](LineField* f) {
                                                      QTest::keyClick(f, Qt::Key_Backspace);
                                                      QTest::keyClick(f, Qt::Key_Backspace);
                                                      QTest::keyClicks(f, "x");
                                                  },
                                                  "Hal"}),
                         [](const testing::TestParamInfo<UndoCase>& info) {
                             return std::string(info.param.name);
                         });

// A screen reader that cannot be told of an edit (memory running out in the
// notification) misses it: the edit stands without an error, and caret and
// anchor lie within the new text, so that the next keys work on it.
void throwOnTextChange(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::TextInserted || event->type() == QAccessible::TextRemoved ||
        event->type() == QAccessible::TextUpdated)
        throw std::bad_alloc();
}

TEST_F(LineFieldTest, ANotificationThatRunsOutOfMemoryLeavesTheEditMadeAndTheCaretInTheText)
{
    start("Hallo Welt", 10, 4);
    LineFieldTesting::setAccessibilityObserver(&throwOnTextChange);
    key(Qt::Key_Backspace);
    LineFieldTesting::setAccessibilityObserver(nullptr);
    EXPECT_EQ(field->text(), "Hall");
    EXPECT_EQ(field->cursorPosition(), 4);
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_TRUE(presenter.errors.empty());
    key(Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "Hal");
}

TEST_F(LineFieldTest, UndoRestoresTheSelectionThatAnEditReplaced)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
    start("abcdef", 4, 1);
    key(Qt::Key_V, Ctrl);
    ASSERT_EQ(field->text(), "aXYef");
    key(Qt::Key_Z, Ctrl);
    EXPECT_EQ(field->text(), "abcdef");
    EXPECT_EQ(field->selectedText(), "bcd");
    key(Qt::Key_Y, Ctrl);
    EXPECT_EQ(field->text(), "aXYef");
    EXPECT_EQ(field->cursorPosition(), 3);
}

TEST_F(LineFieldTest, ATextSetByACommandCanBeUndone)
{
    field->setText("erster");
    field->setText("zweiter");
    field->undo();
    EXPECT_EQ(field->text(), "erster");
    field->redo();
    EXPECT_EQ(field->text(), "zweiter");
}

TEST_F(LineFieldTest, TheHistoryForgetsOldStepsRatherThanHoldingManyLongTexts)
{
    // Each text is 4 M characters; the history does not keep all of them.
    for (char16_t c : u"abcdef")
        field->setText(QString(4 << 20, QChar(c)));
    int steps = 0;
    while (field->isUndoAvailable()) {
        field->undo();
        ++steps;
    }
    EXPECT_LT(steps, 6);
    EXPECT_GE(steps, 1);
}

// --- Context menu ------------------------------------------------------------

struct MenuItem {
    QString text;
    QString keys;
    bool enabled;
};

std::vector<MenuItem> menuItems(QMenu& menu)
{
    std::vector<MenuItem> items;
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        const QStringList parts = action->text().split(u'\t');
        items.push_back({parts.value(0), parts.value(1), action->isEnabled()});
    }
    return items;
}

QAction* menuAction(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions())
        if (action->text().section(u'\t', 0, 0) == text)
            return action;
    return nullptr;
}

TEST_F(LineFieldTest, ContextMenuHasTheGermanItemsWithTheirKeys)
{
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    const std::vector<MenuItem> items = menuItems(*menu);
    const QString texts[] = {"&Rückgängig", "Wieder&herstellen", "&Ausschneiden",   "&Kopieren",
                             "Einf&ügen",   "&Löschen",          "Alles aus&wählen"};
    ASSERT_EQ(items.size(), std::size(texts));
    QSet<QChar> accelerators;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, texts[i]);
        accelerators.insert(items[i].text.at(items[i].text.indexOf(u'&') + 1).toLower());
    }
    EXPECT_EQ(accelerators.size(), items.size()) << "every item answers to a letter of its own";
    EXPECT_EQ(items[0].keys, QKeySequence(Qt::CTRL | Qt::Key_Z).toString(QKeySequence::NativeText));
    EXPECT_EQ(items[4].keys, QKeySequence(Qt::CTRL | Qt::Key_V).toString(QKeySequence::NativeText));
    EXPECT_EQ(items[6].keys, QKeySequence(Qt::CTRL | Qt::Key_A).toString(QKeySequence::NativeText));
}

// The menu is in the desktop's font, as Qt gives it to any menu, not in the
// window's font.
TEST_F(LineFieldTest, ContextMenuIsInTheDesktopFont)
{
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    menu->ensurePolished();
    EXPECT_EQ(menu->font().family(), desktop.family());
    EXPECT_EQ(menu->font().pointSizeF(), desktop.pointSizeF());
    EXPECT_EQ(menu->font().styleStrategy(), desktop.styleStrategy());
}

struct MenuStateCase {
    const char* name;
    QString text;
    qsizetype caret;
    qsizetype anchor;
    bool clipboardHasText;
    // Cut, copy, paste, delete, select all.
    std::vector<bool> enabled;
};

class ContextMenuStates : public LineFieldTest,
                          public testing::WithParamInterface<MenuStateCase> {};

TEST_P(ContextMenuStates, OnlyItemsThatCanActAreEnabled)
{
    const MenuStateCase& c = GetParam();
    if (c.clipboardHasText)
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    start(c.text, c.caret, c.anchor);
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    std::vector<bool> enabled;
    for (const MenuItem& item : menuItems(*menu))
        enabled.push_back(item.enabled);
    ASSERT_EQ(enabled.size(), 7u);
    EXPECT_EQ(std::vector<bool>(enabled.begin() + 2, enabled.end()), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(
    States, ContextMenuStates,
    testing::Values(MenuStateCase{"EmptyField", "", 0, 0, false, {0, 0, 0, 0, 0}},
                    MenuStateCase{"EmptyFieldClipboardText", "", 0, 0, true, {0, 0, 1, 0, 0}},
                    MenuStateCase{"TextNoSelection", "abc", 1, 1, false, {0, 0, 0, 0, 1}},
                    MenuStateCase{"PartSelected", "abc", 2, 0, true, {1, 1, 1, 1, 1}},
                    MenuStateCase{"AllSelected", "abc", 3, 0, false, {1, 1, 0, 1, 0}}),
    [](const testing::TestParamInfo<MenuStateCase>& info) { return std::string(info.param.name); });

TEST_F(LineFieldTest, UndoAndRedoItemsFollowTheHistory)
{
    std::unique_ptr<QMenu> fresh(field->createStandardContextMenu());
    EXPECT_FALSE(menuAction(*fresh, "&Rückgängig")->isEnabled());
    EXPECT_FALSE(menuAction(*fresh, "Wieder&herstellen")->isEnabled());

    QTest::keyClicks(field, "ab");
    std::unique_ptr<QMenu> typed(field->createStandardContextMenu());
    EXPECT_TRUE(menuAction(*typed, "&Rückgängig")->isEnabled());
    menuAction(*typed, "&Rückgängig")->trigger();
    EXPECT_EQ(field->text(), "");

    std::unique_ptr<QMenu> undone(field->createStandardContextMenu());
    EXPECT_FALSE(menuAction(*undone, "&Rückgängig")->isEnabled());
    ASSERT_TRUE(menuAction(*undone, "Wieder&herstellen")->isEnabled());
    menuAction(*undone, "Wieder&herstellen")->trigger();
    EXPECT_EQ(field->text(), "ab");
}

struct MenuActionCase {
    const char* name;
    QString item;
    QString expectedText;
    QString expectedClipboard;
    QString expectedSelection;
};

class ContextMenuActions : public LineFieldTest,
                           public testing::WithParamInterface<MenuActionCase> {};

TEST_P(ContextMenuActions, DoWhatTheyAreNamed)
{
    const MenuActionCase& c = GetParam();
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));
    start("abcdef", 4, 1);
    std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
    QAction* action = menuAction(*menu, c.item);
    ASSERT_NE(action, nullptr);
    action->trigger();
    EXPECT_EQ(field->text(), c.expectedText);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expectedClipboard);
    EXPECT_EQ(field->selectedText(), c.expectedSelection);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ContextMenuActions,
    testing::Values(MenuActionCase{"Cut", "&Ausschneiden", "aef", "bcd", ""},
                    MenuActionCase{"Copy", "&Kopieren", "abcdef", "bcd", "bcd"},
                    MenuActionCase{"Paste", "Einf&ügen", "aXYef", "XY", ""},
                    MenuActionCase{"Delete", "&Löschen", "aef", "XY", ""},
                    MenuActionCase{"SelectAll", "Alles aus&wählen", "abcdef", "XY", "abcdef"}),
    [](const testing::TestParamInfo<MenuActionCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(LineFieldTest, TheContextMenuOpensOnARightClick)
{
    field->setText("abc");
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                            field->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(field, &event);
    auto* menu = field->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    menu->close();
}

// --- Input methods -----------------------------------------------------------

TEST_F(LineFieldTest, InputMethodCompositionGoesInWhenCommitted)
{
    start("ab", 1, 1);
    QInputMethodEvent compose(QStringLiteral("´"), {});
    QApplication::sendEvent(field, &compose);
    EXPECT_EQ(field->text(), "ab"); // composing is not yet text
    QApplication::processEvents();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("é"));
    QApplication::sendEvent(field, &commit);
    EXPECT_EQ(field->text(), "aéb");
    EXPECT_EQ(field->cursorPosition(), 2);

    // A commit that replaces the character before the caret (compose).
    QInputMethodEvent replace;
    replace.setCommitString(QStringLiteral("è"), -1, 1);
    QApplication::sendEvent(field, &replace);
    EXPECT_EQ(field->text(), "aèb");
    EXPECT_EQ(field->cursorPosition(), 2);
}

// Callers may pass any length; the selection stays within the text.
struct SelectionCall {
    qsizetype start;
    qsizetype length;
    qsizetype caret;
    qsizetype anchor;
};

class SelectionCalls : public LineFieldTest, public testing::WithParamInterface<SelectionCall> {};

TEST_P(SelectionCalls, AreHeldWithinTheText)
{
    const SelectionCall call = GetParam();
    field->setText("abc");
    field->setSelection(call.start, call.length);
    EXPECT_EQ(field->cursorPosition(), call.caret);
    EXPECT_EQ(field->selectionStart(), std::min(call.caret, call.anchor));
    EXPECT_EQ(field->selectionEnd(), std::max(call.caret, call.anchor));
}

constexpr qsizetype kLongest = std::numeric_limits<qsizetype>::max();
constexpr qsizetype kMostNegative = std::numeric_limits<qsizetype>::min();

INSTANTIATE_TEST_SUITE_P(LineField, SelectionCalls,
                         testing::Values(SelectionCall{1, 1, 2, 1}, SelectionCall{2, -1, 1, 2},
                                         SelectionCall{1, kLongest, 3, 1},
                                         SelectionCall{2, kMostNegative, 0, 2},
                                         SelectionCall{kLongest, kLongest, 3, 3},
                                         SelectionCall{kMostNegative, -1, 0, 0}));

// Input methods are other programs: whatever ranges they send, the field
// keeps to its text and its composition.
struct InputMethodRange {
    int start;
    int length;
    qsizetype caret;
    qsizetype anchor;
};

class InputMethodSelections : public LineFieldTest,
                              public testing::WithParamInterface<InputMethodRange> {};

TEST_P(InputMethodSelections, AreHeldWithinTheText)
{
    const InputMethodRange range = GetParam();
    start("abc", 0, 0);
    QInputMethodEvent select(
        QString(), {{QInputMethodEvent::Selection, range.start, range.length, QVariant()}});
    QApplication::sendEvent(field, &select);
    EXPECT_EQ(field->cursorPosition(), range.caret);
    EXPECT_EQ(field->selectionStart(), std::min(range.caret, range.anchor));
    EXPECT_EQ(field->selectionEnd(), std::max(range.caret, range.anchor));
    EXPECT_EQ(field->text(), "abc");
}

INSTANTIATE_TEST_SUITE_P(LineField, InputMethodSelections,
                         testing::Values(InputMethodRange{2, -1, 1, 2},
                                         InputMethodRange{INT_MIN, -1, 0, 0},
                                         InputMethodRange{INT_MAX, 1, 3, 3},
                                         InputMethodRange{1, INT_MAX, 3, 1}));

struct FormatRange {
    int start;
    int length;
};

class InputMethodFormats : public LineFieldTest, public testing::WithParamInterface<FormatRange> {};

TEST_P(InputMethodFormats, OutsideTheCompositionAreLeftOut)
{
    const FormatRange range = GetParam();
    start("xy", 1, 1);
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    QInputMethodEvent compose(QStringLiteral("ab"), {{QInputMethodEvent::TextFormat, range.start,
                                                      range.length, underline}});
    QApplication::sendEvent(field, &compose);
    field->grab(); // lays out and draws the composition with its format
    EXPECT_EQ(field->text(), "xy");

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("ab"));
    QApplication::sendEvent(field, &commit);
    EXPECT_EQ(field->text(), "xaby");
    EXPECT_EQ(field->cursorPosition(), 3);
}

INSTANTIATE_TEST_SUITE_P(LineField, InputMethodFormats,
                         testing::Values(FormatRange{0, 2}, FormatRange{1, 100}, FormatRange{-5, 3},
                                         FormatRange{18, INT_MAX}, FormatRange{5, 2},
                                         FormatRange{INT_MAX, 1}, FormatRange{1, -3}));

TEST_F(LineFieldTest, InputMethodsSeeOnlyTheTextAroundTheCaret)
{
    const QString text = numberList(100'000, 2);
    field->setText(text);
    field->setCursorPosition(300'000);
    const QString surrounding =
        static_cast<QWidget*>(field)->inputMethodQuery(Qt::ImSurroundingText).toString();
    const int caret = static_cast<QWidget*>(field)->inputMethodQuery(Qt::ImCursorPosition).toInt();
    EXPECT_LT(surrounding.size(), 1000);
    EXPECT_EQ(surrounding.mid(caret, 20), text.mid(300'000, 20));
    EXPECT_EQ(surrounding.left(caret), text.mid(300'000 - caret, caret));
    EXPECT_TRUE(static_cast<QWidget*>(field)->inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_TRUE(field->testAttribute(Qt::WA_InputMethodEnabled));
}

// --- Mouse -------------------------------------------------------------------

TEST_F(LineFieldTest, AClickPlacesTheCaretAndADragSelects)
{
    field->setText("12345678");
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, pointAt(3));
    EXPECT_EQ(field->cursorPosition(), 3);
    EXPECT_FALSE(field->hasSelectedText());

    QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, pointAt(1));
    QMouseEvent move(QEvent::MouseMove, pointAt(5), field->mapToGlobal(pointAt(5)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, pointAt(5));
    EXPECT_EQ(field->selectedText(), "2345");
    EXPECT_EQ(field->cursorPosition(), 5);

    QTest::mouseClick(field, Qt::LeftButton, Qt::ShiftModifier, pointAt(7));
    EXPECT_EQ(field->selectedText(), "234567");
}

TEST_F(LineFieldTest, ADragPastTheRightEdgeScrollsAndSelectsOn)
{
    const QString text = numberList(500, 3);
    field->setText(text);
    QTest::mousePress(field, Qt::LeftButton, Qt::NoModifier, pointAt(1));
    const QPoint outside(field->width() + 30, field->height() / 2);
    QMouseEvent move(QEvent::MouseMove, outside, field->mapToGlobal(outside), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &move);
    // The check below tells what did not come.
    static_cast<void>(
        QTest::qWaitFor([&] { return field->firstVisiblePosition() > 20; }, waitMilliseconds()));
    EXPECT_GT(field->firstVisiblePosition(), 20);
    QTest::mouseRelease(field, Qt::LeftButton, Qt::NoModifier, outside);
    const qsizetype reached = field->cursorPosition();
    EXPECT_GT(reached, 20);
    EXPECT_EQ(field->selectionStart(), 1);
    QTest::qWait(200);
    EXPECT_EQ(field->cursorPosition(), reached); // stops with the release
}

TEST_F(LineFieldTest, ADoubleClickSelectsAWord)
{
    field->setText("12 345 6");
    QTest::mouseDClick(field, Qt::LeftButton, Qt::NoModifier, pointAt(4));
    EXPECT_EQ(field->selectedText(), "345");
}

TEST_F(LineFieldTest, TheMiddleButtonPastesThePrimarySelection)
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "no primary selection on this platform";
    field->setText("abc");
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"), QClipboard::Selection);
    QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, pointAt(1));
    EXPECT_EQ(field->text(), "aXYbc");
    field->setSelection(0, 2);
    QTest::mouseClick(field, Qt::LeftButton, Qt::ShiftModifier, pointAt(3));
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), "aXY");
}

// As QLineEdit's: the keys that move or select and the left button's release
// fill the primary selection; the menu's "Alles auswählen" does not.
TEST_F(LineFieldTest, ThePrimarySelectionIsFilledWhereQLineEditFillsIt)
{
    if (!QGuiApplication::clipboard()->supportsSelection())
        GTEST_SKIP() << "no primary selection on this platform";
    struct Case {
        const char* name;
        std::function<void()> act;
        QString primary;
    };
    const std::vector<Case> cases = {
        {"the menu's select all",
         [this] {
             std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
             QAction* selectAll = menuAction(*menu, "Alles aus&wählen");
             ASSERT_TRUE(selectAll->isEnabled());
             selectAll->trigger();
             EXPECT_EQ(field->selectedText(), "abc def");
         },
         "XY"},
        {"Ctrl+A", [this] { key(Qt::Key_A, Qt::ControlModifier); }, "abc def"},
        {"Ctrl+Shift+Left", [this] { key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier); },
         "def"},
        {"a shift-drag",
         [this] {
             QTest::mousePress(field, Qt::LeftButton, Qt::ShiftModifier, pointAt(1));
             QTest::mouseMove(field, pointAt(2));
             EXPECT_EQ(field->selectedText(), "c def");
             // Not while the button is held.
             EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), "XY");
             QTest::mouseRelease(field, Qt::LeftButton, {}, pointAt(2));
         },
         "c def"},
        {"a double-click",
         [this] {
             QTest::mouseDClick(field, Qt::LeftButton, {}, pointAt(5));
             QTest::mouseRelease(field, Qt::LeftButton, {}, pointAt(5));
         },
         "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("abc def", 7, 7);
        QGuiApplication::clipboard()->setText(QStringLiteral("XY"), QClipboard::Selection);
        c.act();
        EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Selection), c.primary);
    }
}

// --- What the field shows ----------------------------------------------------

TEST_F(LineFieldTest, LooksLikeAQtLineEditWithTheSameText)
{
    for (const QString& text : {QStringLiteral("4 5 3 2 1"), QString()}) {
        auto* edit = new QLineEdit(text, &window);
        edit->setGeometry(field->geometry().translated(140, 0));
        edit->show();
        field->setText(text);
        field->clearFocus();
        QApplication::processEvents();
        EXPECT_EQ(field->grab().toImage(), edit->grab().toImage()) << text.toStdString();
        EXPECT_EQ(field->sizeHint(), edit->sizeHint());
        delete edit;
    }
}

TEST_F(LineFieldTest, ACommandTextShowsFromItsStart)
{
    const QString text = numberList(100'000, 4);
    QTest::keyClicks(field, "abc");
    field->setText(text);
    EXPECT_EQ(field->cursorPosition(), 0);
    EXPECT_FALSE(field->hasSelectedText());
    EXPECT_EQ(field->firstVisiblePosition(), 0);
    EXPECT_FALSE(field->characterRect(0).isEmpty());

    key(Qt::Key_End);
    EXPECT_GT(field->firstVisiblePosition(), text.size() - 100);
    EXPECT_FALSE(field->characterRect(text.size() - 1).isEmpty());
    field->setText(text);
    EXPECT_EQ(field->firstVisiblePosition(), 0);
}

// Whatever moves the caret, or changes the text, the layout or the
// composition around it, the view follows the caret: read at once, before
// any event is processed, the character before the caret shows.
struct CaretChange {
    const char* name;
    std::function<void(LineField*)> change;
};

void PrintTo(const CaretChange& change, std::ostream* out)
{
    *out << change.name;
}

class CaretChanges : public LineFieldTest, public testing::WithParamInterface<CaretChange> {};

TEST_P(CaretChanges, LeaveTheCaretInView)
{
    field->setText(numberList(300, 7));
    ASSERT_EQ(field->firstVisiblePosition(), 0);
    GetParam().change(field);
    const qsizetype caret = field->cursorPosition();
    ASSERT_GT(caret, 200);
    EXPECT_GT(field->firstVisiblePosition(), 0);
    EXPECT_FALSE(field->characterRect(caret - 1).isEmpty());
    EXPECT_TRUE(field->characterRect(0).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    LineField, CaretChanges,
    testing::Values(
        CaretChange{"SetCursorPosition", [](LineField* f) { f->setCursorPosition(f->length()); }},
        CaretChange{"SetSelection", [](LineField* f) { f->setSelection(5, f->length()); }},
        CaretChange{"Insert", [](LineField* f) { f->insert(numberList(100, 8)); }},
        CaretChange{"EndKey", [](LineField* f) { QTest::keyClick(f, Qt::Key_End); }},
        CaretChange{"InputMethodCommit",
                    [](LineField* f) {
                        QInputMethodEvent commit;
                        commit.setCommitString(numberList(100, 9));
                        QApplication::sendEvent(f, &commit);
                    }},
        CaretChange{"Undo",
                    [](LineField* f) {
                        f->setCursorPosition(f->length());
                        f->removeText(f->length() - 4, f->length());
                        f->setCursorPosition(0);
                        f->undo();
                    }},
        CaretChange{"NarrowerField",
                    [](LineField* f) {
                        f->setCursorPosition(f->length());
                        f->resize(f->width() / 2, f->height());
                    }},
        CaretChange{"LargerFont",
                    [](LineField* f) {
                        f->setCursorPosition(f->length());
                        QFont font = f->font();
                        font.setPointSizeF(font.pointSizeF() * 2);
                        f->setFont(font);
                    }}),
    [](const testing::TestParamInfo<CaretChange>& info) { return std::string(info.param.name); });

// As in QLineEdit, a key the field takes shows the caret at once, in the
// blink's dark phase and also where it moves nothing.
TEST_F(LineFieldTest, AKeyShowsTheBlinkingCaretAtOnce)
{
    QStyleHints* hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(2000);
    start("123", 3, 3);
    key(Qt::Key_End);
    const QImage shown = field->grab().toImage();
    // The check below tells what did not come.
    static_cast<void>(
        QTest::qWaitFor([&] { return field->grab().toImage() != shown; }, waitMilliseconds()));
    const QImage dark = field->grab().toImage();
    key(Qt::Key_End);
    const QImage afterKey = field->grab().toImage();
    hints->setCursorFlashTime(flashTime);
    ASSERT_NE(dark, shown);
    EXPECT_EQ(afterKey, shown);
}

TEST_F(LineFieldTest, PositionsAndCharacterRectsAgreeOnTheVisibleSlice)
{
    field->setText(numberList(1000, 5));
    field->setCursorPosition(2000);
    const qsizetype first = field->firstVisiblePosition();
    int previousRight = 0;
    for (qsizetype position = first; !field->characterRect(position).isEmpty(); ++position) {
        const QRect rect = field->characterRect(position);
        if (rect.right() >= field->width() - 4)
            break; // partly hidden at the right edge
        EXPECT_GE(rect.left(), previousRight - 1);
        previousRight = rect.right();
        EXPECT_EQ(field->positionAt(QPoint(rect.left() + 1, rect.center().y())), position);
    }
    EXPECT_EQ(field->positionAt(QPoint(-5, 5)), -1);
}

struct OddText {
    const char* name;
    QString text;
};

class OddTexts : public LineFieldTest, public testing::WithParamInterface<OddText> {};

TEST_P(OddTexts, ArePastedWholeShownAndWalkedThrough)
{
    const QString& odd = GetParam().text;
    QString pasted;
    for (int i = 0; i < 200; ++i)
        pasted += odd + QString::number(i);
    QGuiApplication::clipboard()->setText(pasted);
    key(Qt::Key_V, Ctrl);
    ASSERT_EQ(field->text(), pasted);
    EXPECT_EQ(field->cursorPosition(), pasted.size());
    EXPECT_FALSE(field->grab().isNull());

    key(Qt::Key_Home);
    // Right moves forwards through a left-to-right text, Left through a
    // right-to-left one (as in QLineEdit).
    const Qt::Key forwards = pasted.isRightToLeft() ? Qt::Key_Left : Qt::Key_Right;
    qsizetype steps = 0;
    for (qsizetype last = -1; field->cursorPosition() != last && steps <= pasted.size(); ++steps) {
        last = field->cursorPosition();
        key(forwards);
        field->repaint();
    }
    EXPECT_EQ(field->cursorPosition(), pasted.size());
    for (qsizetype i = 0; i < pasted.size(); ++i)
        (void)field->characterRect(i);
    key(Qt::Key_A, Ctrl);
    key(Qt::Key_Backspace);
    EXPECT_TRUE(field->text().isEmpty());
    key(Qt::Key_Z, Ctrl);
    EXPECT_EQ(field->text(), pasted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OddTexts,
    testing::Values(OddText{"Nul", QString(QChar(u'\0')) + u'a'},
                    OddText{"LoneHighSurrogate", QString(QChar(0xD83D)) + u'x'},
                    OddText{"LoneLowSurrogate", QString(QChar(0xDE00)) + u'x'},
                    OddText{"RightToLeft", QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD ")},
                    OddText{"Arabic", QString::fromUtf16(u"\u0645\u0631\u062D\u0628\u0627 ")},
                    OddText{"Combining", QString::fromUtf16(u"a\u0301\u0302\u0303 ")},
                    OddText{"Emoji", QString::fromUtf16(u"\U0001F469\u200D\U0001F4BB ")},
                    OddText{"LineBreaks", QStringLiteral("a\r\nb\t")}),
    [](const testing::TestParamInfo<OddText>& info) { return std::string(info.param.name); });

// --- Accessibility events ----------------------------------------------------

struct SeenEvent {
    QAccessible::Event type;
    QString text;
    int position = -1;
};

std::vector<SeenEvent>* seenEvents = nullptr;

void recordEvent(QAccessibleEvent* event)
{
    if (!seenEvents)
        return;
    SeenEvent seen{event->type(), {}, -1};
    if (event->type() == QAccessible::TextInserted) {
        auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
        seen.text = insert->textInserted();
        seen.position = insert->changePosition();
    } else if (event->type() == QAccessible::TextRemoved) {
        auto* remove = static_cast<QAccessibleTextRemoveEvent*>(event);
        seen.text = remove->textRemoved();
        seen.position = remove->changePosition();
    } else if (event->type() == QAccessible::TextCaretMoved) {
        seen.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
    }
    seenEvents->push_back(seen);
}

class AccessibilityEvents : public LineFieldTest {
protected:
    void SetUp() override
    {
        LineFieldTest::SetUp();
        seenEvents = &events;
        LineFieldTesting::setAccessibilityObserver(&recordEvent);
    }

    void TearDown() override
    {
        LineFieldTesting::setAccessibilityObserver(nullptr);
        seenEvents = nullptr;
        LineFieldTest::TearDown();
    }

    bool saw(QAccessible::Event type) const
    {
        return std::any_of(events.begin(), events.end(),
                           [type](const SeenEvent& e) { return e.type == type; });
    }

    std::vector<SeenEvent> events;
};

TEST_F(AccessibilityEvents, AKeystrokeReportsOnlyWhatChanged)
{
    field->setText(numberList(100'000, 6));
    field->setCursorPosition(10);
    events.clear();
    QTest::keyClicks(field, "7");
    key(Qt::Key_Backspace);
    std::vector<SeenEvent> edits;
    for (const SeenEvent& e : events)
        if (e.type == QAccessible::TextInserted || e.type == QAccessible::TextRemoved)
            edits.push_back(e);
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[0].type, QAccessible::TextInserted);
    EXPECT_EQ(edits[0].text, "7");
    EXPECT_EQ(edits[0].position, 10);
    EXPECT_EQ(edits[1].type, QAccessible::TextRemoved);
    EXPECT_EQ(edits[1].text, "7");
    EXPECT_TRUE(saw(QAccessible::TextCaretMoved));
}

TEST_F(AccessibilityEvents, CommandsCaretMovesAndSelectionsAreReported)
{
    field->setText("abc");
    EXPECT_TRUE(saw(QAccessible::TextUpdated));
    events.clear();
    key(Qt::Key_End);
    ASSERT_TRUE(saw(QAccessible::TextCaretMoved));
    EXPECT_EQ(events.back().position, 3);
    events.clear();
    key(Qt::Key_Left, Shift);
    EXPECT_TRUE(saw(QAccessible::TextSelectionChanged));
}

// --- The text's direction ------------------------------------------------------

// The field keeps its text's direction with each edit; QString's own reading
// of the whole text is the oracle. Right moves forwards through a
// left-to-right text and backwards through a right-to-left one.
TEST_F(LineFieldTest, RightFollowsTheFirstStrongCharacterAfterEveryEdit)
{
    const QString pieces[] = {
        QStringLiteral("a"),
        QString(QChar(0x05D0)), // Hebrew alef
        QStringLiteral("1"),
        QStringLiteral(" "),
        QString(QChar(0x2067)),           // right-to-left isolate
        QString(QChar(0x2066)),           // left-to-right isolate
        QString(QChar(0x2069)),           // pop directional isolate
        QString::fromUcs4(U"\U0001E900"), // Adlam, right to left, a surrogate pair
        QString::fromUcs4(U"\U0001F600"), // an emoji, neutral
        QString(QChar(0xD83D)),           // an unpaired surrogate, neutral
        QString(2000, QChar(u'7')),
    };
    std::mt19937 random(16);
    const auto below = [&](qsizetype n) { return qsizetype(random() % std::uint32_t(n)); };
    for (int step = 0; step < 1500; ++step) {
        const qsizetype length = field->length();
        const QString& piece = pieces[below(std::size(pieces))];
        switch (below(8)) {
        case 0:
        case 1:
        case 2:
        case 3:
            // Well within the characters read for the direction.
            if (length > 12000) {
                field->removeText(below(length / 2), length);
                break;
            }
            field->setCursorPosition(below(length + 1));
            field->insert(piece);
            break;
        case 4:
        case 5: {
            const qsizetype start = below(length + 1);
            field->removeText(start, start + 1 + below(3));
            break;
        }
        case 6:
            if (below(2) == 0)
                field->undo();
            else
                field->redo();
            break;
        default:
            if (below(4) == 0)
                field->setText(piece + piece);
            else
                field->removeText(0, below(length + 1));
            break;
        }
        const QString text = field->text();
        if (text.size() < 2)
            continue;
        field->setCursorPosition(1 + below(text.size() - 1));
        const qsizetype from = field->cursorPosition();
        if (from == 0 || from == text.size())
            continue;
        QTest::keyClick(field, Qt::Key_Right);
        ASSERT_EQ(field->cursorPosition() > from, !text.isRightToLeft())
            << "step " << step << ", length " << text.size() << ", from " << from;
    }
}

// The direction is read from the first 16,384 characters: an edit that
// moves the deciding letter into them or out of them counts.
TEST_F(LineFieldTest, TheDirectionIsReadFromTheFirst16384Characters)
{
    const QString alef(QChar(0x05D0));
    const auto rightMovesBack = [&] {
        field->setCursorPosition(1);
        key(Qt::Key_Right);
        return field->cursorPosition() == 0;
    };
    field->setText(QString(16384, QChar(u'7')) + alef + QStringLiteral(" 1"));
    EXPECT_FALSE(rightMovesBack());
    field->removeText(0, 1);
    EXPECT_TRUE(rightMovesBack());
    field->insert(QStringLiteral("8"));
    EXPECT_FALSE(rightMovesBack());
    field->removeText(100, 300);
    EXPECT_TRUE(rightMovesBack());
    field->setCursorPosition(0);
    field->insert(QString(300, QChar(u' ')));
    EXPECT_FALSE(rightMovesBack());
    field->undo();
    EXPECT_TRUE(rightMovesBack());
    field->removeText(10, 20);
    field->setCursorPosition(5);
    field->insert(QStringLiteral("a"));
    EXPECT_FALSE(rightMovesBack());
}

// A right-to-left text starts at the field's right; the caret stays in view
// when it is scrolled, and a point over a character finds that character.
// Also in a font whose glyphs reach far past their advances (a right-to-left
// text starts that far off the line's right).
TEST_F(LineFieldTest, ARightToLeftTextStartsAtTheRightAndScrollsToTheLeft)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QString(QChar(0x05D0 + i % 20)) + (i % 5 == 4 ? QStringLiteral(" ") : QString());
    QFont reaching = windowFont();
    reaching.setItalic(true);
    reaching.setPixelSize(24);
    for (const QFont& font : {windowFont(), reaching}) {
        SCOPED_TRACE(font.toString().toStdString());
        field->setFont(font);
        field->setText(text);
        const QRect line = field->contentsRect();
        const QRect first = field->characterRect(0);
        ASSERT_FALSE(first.isEmpty());
        EXPECT_GT(first.left(), line.center().x());
        EXPECT_LE(first.right(), line.right());

        for (const qsizetype position : {qsizetype(0), qsizetype(3), field->length() - 1}) {
            if (position == field->length() - 1)
                key(Qt::Key_End);
            const QRect rect = field->characterRect(position);
            ASSERT_FALSE(rect.isEmpty()) << position;
            const qsizetype under = field->positionAt(rect.center());
            EXPECT_TRUE(under == position || under == position + 1) << position << " " << under;
        }
        EXPECT_GT(field->firstVisiblePosition(), 0);

        // The caret shows where the text is drawn at every step to the left,
        // through the whole text.
        const auto* widget = static_cast<const QWidget*>(field);
        const QRect shown = widget->inputMethodQuery(Qt::ImInputItemClipRectangle).toRect();
        key(Qt::Key_Home);
        for (qsizetype step = 0; step < field->length(); ++step) {
            key(Qt::Key_Left);
            const QRect caret = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            ASSERT_GE(caret.left(), shown.left()) << "at " << field->cursorPosition();
            ASSERT_LE(caret.right(), shown.right()) << "at " << field->cursorPosition();
        }
        EXPECT_EQ(field->cursorPosition(), field->length());

        key(Qt::Key_Home);
        EXPECT_EQ(field->firstVisiblePosition(), 0);
        EXPECT_GT(field->characterRect(0).left(), line.center().x());
    }
}

} // namespace
