// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The line field's rules and its control, without a window: word and
// grapheme steps, the direction, undo steps and their grouping, input
// method replacements, and what the control reports.

#include "widgets/line_field/edit_history.h"
#include "widgets/line_field/line_control.h"
#include "widgets/line_field/text_rules.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Qt 6.4's QLineEdit shows the object replacement character as a blank;
// Qt 6.8's draws it as the font does, and a word runs on over it.
constexpr bool kObjectShowsAsBlank = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

// --- Words ---------------------------------------------------------------------------

struct WordCase {
    const char* name;
    QString text;
    qsizetype from;
    qsizetype nextWord;
    qsizetype previousWord;
};

class WordSteps : public testing::TestWithParam<WordCase> {};

TEST_P(WordSteps, StopAtBlanksAndPunctuationAsQLineEditDoes)
{
    const WordCase& c = GetParam();
    EXPECT_EQ(textRules::nextWord(c.text, c.from), c.nextWord);
    EXPECT_EQ(textRules::previousWord(c.text, c.from), c.previousWord);
}

INSTANTIATE_TEST_SUITE_P(
    TextRules, WordSteps,
    testing::Values(WordCase{"Numbers", "12 345 -6", 3, 7, 0},
                    WordCase{"Punctuation", "12 345 -6", 7, 8, 3},
                    WordCase{"AtTheEnds", "ab cd", 5, 5, 3},
                    WordCase{"TabIsABlank", "ab\tcd", 0, 3, 0},
                    // What shows as a blank is a blank for words, as it is in QLineEdit.
                    WordCase{"ObjectReplacement", QString::fromUtf16(u"ab\uFFFCcd ef"), 0,
                             kObjectShowsAsBlank ? 3 : 6, 0},
                    WordCase{"ObjectReplacementBack", QString::fromUtf16(u"ab\uFFFCcd ef"), 6, 8,
                             kObjectShowsAsBlank ? 3 : 0},
                    WordCase{"ControlCharacter", QString::fromUtf16(u"ab\u0001cd"), 0, 3, 0},
                    WordCase{"LineSeparator", QString::fromUtf16(u"ab\u2028cd"), 0, 3, 0},
                    WordCase{"ParagraphSeparator", QString::fromUtf16(u"ab\u2029cd"), 5, 5, 3},
                    WordCase{"IdeographicSpace", QString::fromUtf16(u"ab\u3000cd"), 0, 3, 0},
                    // A zero-width space is no blank: it joins the word.
                    WordCase{"ZeroWidthSpace", QString::fromUtf16(u"ab\u200Bcd ef"), 0, 6, 0},
                    // A step ends at a grapheme boundary.
                    WordCase{"MarkOnPunctuation", QString::fromUtf16(u"a?\u0301b"), 0, 1, 0}),
    [](const testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

struct WordAtCase {
    const char* name;
    QString text;
    qsizetype position;
    textRules::Range word;
};

class DoubleClickWord : public testing::TestWithParam<WordAtCase> {};

TEST_P(DoubleClickWord, IsTheWordWithoutItsTrailingSpaces)
{
    const WordAtCase& c = GetParam();
    EXPECT_EQ(textRules::wordAt(c.text, c.position), c.word);
}

INSTANTIATE_TEST_SUITE_P(
    TextRules, DoubleClickWord,
    testing::Values(
        WordAtCase{"InAWord", "Hallo Welt", 2, {0, 5}},
        WordAtCase{"OnTheBlankAfterIt", "Hallo Welt", 5, {0, 5}},
        WordAtCase{"TheLastWord", "Hallo Welt", 10, {6, 10}},
        WordAtCase{"Punctuation", "a--b", 1, {1, 3}},
        WordAtCase{"NextToAnObject",
                   QString::fromUtf16(u"ab\uFFFCcd"),
                   3,
                   {kObjectShowsAsBlank ? 3 : 0, 5}},
        WordAtCase{"AnEmptyText", "", 0, {0, 0}},
        // A mark on a blank or on punctuation next to the word
        // goes with its cluster: no end inside it (QLineEdit
        // selects [3,7), [1,2) and [1,3) here).
        WordAtCase{"AfterAMarkOnABlank", QString::fromUtf16(u"12 \u0301345"), 5, {2, 7}},
        WordAtCase{"BeforeAMarkOnPunctuation", QString::fromUtf16(u"a.\u0301b"), 1, {1, 3}},
        WordAtCase{"AfterAMarkOnPunctuation", QString::fromUtf16(u"?\u0301v ab"), 2, {0, 3}}),
    [](const testing::TestParamInfo<WordAtCase>& info) { return std::string(info.param.name); });

// --- Blanks, graphemes and code points ------------------------------------------------

TEST(TextRules, ShowAsBlanksWhatQLineEditShowsAsBlanks)
{
    const QString text = QString::fromUtf16(u"a\u0000\t\n\u2028\u2029\uFFFC\u200B\u3000b", 10);
    EXPECT_EQ(textRules::shownText(text), kObjectShowsAsBlank
                                              ? QString::fromUtf16(u"a \t    \u200B\u3000b")
                                              : QString::fromUtf16(u"a \t   \uFFFC\u200B\u3000b"));
}

TEST(TextRules, GraphemesKeepMarksAndPairsWhole)
{
    const QString text = QString::fromUtf16(u"e\u0301\U0001F600x");
    EXPECT_EQ(textRules::nextGrapheme(text, 0), 2);
    EXPECT_EQ(textRules::nextGrapheme(text, 2), 4);
    EXPECT_EQ(textRules::previousGrapheme(text, 4), 2);
    EXPECT_EQ(textRules::graphemeStart(text, 1), 0);
    EXPECT_EQ(textRules::graphemeEnd(text, 3), 4);
    EXPECT_EQ(textRules::previousCodePoint(text, 2), 1);
    EXPECT_EQ(textRules::previousCodePoint(text, 4), 2);
    EXPECT_EQ(textRules::nextGrapheme(text, 99), text.size());
    EXPECT_EQ(textRules::previousGrapheme(text, -5), 0);
}

// --- Direction -------------------------------------------------------------------------

struct DirectionCase {
    const char* name;
    QString before;
    qsizetype start;
    qsizetype removed;
    QString inserted;
    bool rightToLeft;
};

class DirectionAfterEdits : public testing::TestWithParam<DirectionCase> {};

// The direction kept up to date edit by edit is the one read from the whole text.
TEST_P(DirectionAfterEdits, IsTheDirectionOfTheNewText)
{
    const DirectionCase& c = GetParam();
    QString after = c.before;
    after.replace(c.start, c.removed, c.inserted);
    const textRules::TextDirection kept = textRules::TextDirection::of(c.before).afterEdit(
        after, c.start, c.removed, c.inserted.size());
    EXPECT_EQ(kept.rightToLeft, c.rightToLeft);
    EXPECT_EQ(textRules::TextDirection::of(after).rightToLeft, c.rightToLeft);
    EXPECT_EQ(after.isRightToLeft(), c.rightToLeft);
}

INSTANTIATE_TEST_SUITE_P(
    TextRules, DirectionAfterEdits,
    testing::Values(
        DirectionCase{"DigitsStayLeftToRight", "12 3", 4, 0, "45", false},
        DirectionCase{"AHebrewLetterFirst", "12 ab", 0, 0, QString::fromUtf16(u"\u05D0"), true},
        DirectionCase{"TheDecidingLetterRemoved", QString::fromUtf16(u"1\u05D0b"), 1, 1, "", false},
        DirectionCase{"ALetterAfterTheDecidingOne", QString::fromUtf16(u"\u05D0"), 1, 0, "ab",
                      true},
        DirectionCase{"AnIsolateHidesItsLetters", "12", 0, 0,
                      QString::fromUtf16(u"\u2067\u05D0\u2069a"), false},
        DirectionCase{"AnIsolateClosedBeforeTheLetter", QString::fromUtf16(u"\u2067a\u2069"), 3, 0,
                      QString::fromUtf16(u"\u05D0"), true}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return std::string(info.param.name); });

// --- The control -----------------------------------------------------------------------

// Records what the control reports, in order.
class Recorder final : public LineControl::Listener {
public:
    void textReplaced(qsizetype start, const QString& removed, const QString& inserted,
                      bool wholeText) override
    {
        events.push_back("replaced " + std::to_string(start) + " -" + removed.toStdString() + " +" +
                         inserted.toStdString() + (wholeText ? " whole" : ""));
    }
    void caretMoved(qsizetype oldCaret, bool selectionChanged) override
    {
        events.push_back("caret " + std::to_string(oldCaret) +
                         (selectionChanged ? " selection" : ""));
    }
    void replacementDone() override { events.push_back("done"); }
    void compositionChanged(bool dropped) override
    {
        events.push_back(dropped ? "composition dropped" : "composition");
    }

    std::vector<std::string> events;
};

struct UndoCase {
    const char* name;
    QString text;
    std::function<void(LineControl&)> edits;
    QString afterOneUndo;
};

class UndoGrouping : public testing::TestWithParam<UndoCase> {};

// Undo steps as QLineEdit makes them, on the control alone: a run of
// typing, Backspaces or Deletes is one step, and so is a selection removed
// with what is typed over it; only a caret that really moves ends a step.
TEST_P(UndoGrouping, OneUndoTakesBackTheLastStep)
{
    const UndoCase& c = GetParam();
    LineControl control(c.text);
    control.moveCaret(c.text.size(), false);
    c.edits(control);
    control.undo();
    EXPECT_EQ(control.text(), c.afterOneUndo);
}

INSTANTIATE_TEST_SUITE_P(
    LineControl, UndoGrouping,
    testing::Values(
        UndoCase{"TypingIsOneStep", "", [](LineControl& c) { c.type("1"), c.type("2"); }, ""},
        UndoCase{"BackspacesAreOneStep", "Hallo",
                 [](LineControl& c) { c.backspace(), c.backspace(), c.backspace(); }, "Hallo"},
        UndoCase{"DeletesAreOneStep", "Hallo",
                 [](LineControl& c) { c.moveCaret(0, false), c.del(), c.del(); }, "Hallo"},
        UndoCase{"TypingAfterBackspacesIsAStepOfItsOwn", "Hallo",
                 [](LineControl& c) { c.backspace(), c.backspace(), c.type("x"); }, "Hal"},
        UndoCase{"ASelectionTypedOverIsOneStep", "Hallo",
                 [](LineControl& c) { c.moveCaret(3, true), c.type("x"), c.type("y"); }, "Hallo"},
        UndoCase{"ACaretMoveEndsTheStep", "",
                 [](LineControl& c) {
                     c.type("12"), c.moveCaret(1, false), c.moveCaret(2, false), c.type("34");
                 },
                 "12"},
        UndoCase{"AMoveInPlaceDoesNotEndTheStep", "",
                 [](LineControl& c) { c.type("ab"), c.moveCaret(2, false), c.type("cd"); }, ""},
        UndoCase{"APasteIsAStepOfItsOwn", "", [](LineControl& c) { c.type("ab"), c.paste("cd"); },
                 "ab"},
        UndoCase{"ACommandTextCanBeUndone", "ab", [](LineControl& c) { c.setText("xyz"); }, "ab"},
        UndoCase{"SelectAllEndsTheStep", "",
                 [](LineControl& c) { c.type("ab"), c.selectAll(), c.type("c"); }, "ab"}),
    [](const testing::TestParamInfo<UndoCase>& info) { return std::string(info.param.name); });

TEST(LineControl, UndoAndRedoRestoreTheSelectionAroundAStep)
{
    LineControl control("Hallo Welt");
    control.setSelection(6, 4);
    control.type("Du");
    control.undo();
    EXPECT_EQ(control.text(), "Hallo Welt");
    EXPECT_EQ(control.selectionStart(), 6);
    EXPECT_EQ(control.selectionEnd(), 10);
    control.redo();
    EXPECT_EQ(control.text(), "Hallo Du");
    EXPECT_EQ(control.caret(), 8);
    EXPECT_FALSE(control.hasSelectedText());
    EXPECT_FALSE(control.isRedoAvailable());
}

TEST(LineControl, ANewEditDropsTheStepsThatWereUndone)
{
    LineControl control;
    control.type("a");
    control.paste("b");
    control.undo();
    EXPECT_TRUE(control.isRedoAvailable());
    control.paste("c");
    EXPECT_FALSE(control.isRedoAvailable());
    EXPECT_EQ(control.text(), "ac");
    EXPECT_EQ(control.history().stepCount(), 2);
}

TEST(EditHistory, ForgetsOlderStepsPastItsBudgetAndLimit)
{
    using History = EditHistory;
    History history(/*characterBudget=*/10, /*stepLimit=*/3);
    auto step = [&](qsizetype start, const char* inserted) {
        history.separate();
        history.record({start, QString(), inserted}, History::EditKind::Other, false, {}, {});
    };
    step(0, "abc");
    step(3, "def");
    EXPECT_EQ(history.stepCount(), 2);
    EXPECT_EQ(history.heldCharacters(), 6);
    // Past the budget: the older steps go, the new one stays undoable.
    step(6, "ghijk");
    EXPECT_EQ(history.stepCount(), 1);
    EXPECT_EQ(history.heldCharacters(), 5);
    step(10, "k");
    step(11, "l");
    step(12, "m");
    EXPECT_EQ(history.stepCount(), 3);
    EXPECT_EQ(history.doneCount(), 3);
    EXPECT_EQ(history.heldCharacters(), 3);
}

TEST(LineControl, ReportsEachChangeThenTheCaretThenTheEnd)
{
    Recorder recorder;
    LineControl control("ab", &recorder);
    control.moveCaret(2, false);
    control.type("c");
    control.setSelection(0, 1);
    control.backspace();
    control.setText("xy");
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"caret 0", "replaced 2 - +c", "caret 2", "done",
                                        "caret 3 selection", "replaced 0 -a +", "caret 1 selection",
                                        "done", "replaced 0 -bc +xy whole", "done"}));
}

TEST(LineControl, ASharedTextIsNotCopied)
{
    const QString text(1000, u'7');
    LineControl control;
    control.setText(text);
    EXPECT_TRUE(control.text().isSharedWith(text));
    control.undo();
    control.redo();
    EXPECT_TRUE(control.text().isSharedWith(text));
}

// --- Clipboard ---------------------------------------------------------------------------

// The clipboard and the primary selection the control is given.
class FakeClipboard final : public LineControl::Clipboard {
public:
    QString clipboardText(Mode mode) const override
    {
        return mode == Mode::Clipboard ? clipboard : primary;
    }
    void setClipboardText(Mode mode, const QString& text) override
    {
        (mode == Mode::Clipboard ? clipboard : primary) = text;
    }

    QString clipboard = QStringLiteral("XY");
    QString primary = QStringLiteral("PQ");
};

struct ClipboardCase {
    const char* name;
    qsizetype anchor;
    std::function<void(LineControl&)> act;
    QString expectedText;
    QString expectedClipboard;
    QString expectedPrimary;
};

class ClipboardActions : public testing::TestWithParam<ClipboardCase> {};

TEST_P(ClipboardActions, GoThroughTheClipboardTheControlIsGiven)
{
    const ClipboardCase& c = GetParam();
    FakeClipboard clipboard;
    LineControl control("abcdef", nullptr, &clipboard);
    control.setCaretAndAnchor(4, c.anchor);
    c.act(control);
    EXPECT_EQ(control.text(), c.expectedText);
    EXPECT_EQ(clipboard.clipboard, c.expectedClipboard);
    EXPECT_EQ(clipboard.primary, c.expectedPrimary);
}

using Mode = LineControl::Clipboard::Mode;

INSTANTIATE_TEST_SUITE_P(
    LineControl, ClipboardActions,
    testing::Values(ClipboardCase{"Copy", 1, [](LineControl& c) { c.copy(Mode::Clipboard); },
                                  "abcdef", "bcd", "PQ"},
                    ClipboardCase{"CopyToThePrimarySelection", 1,
                                  [](LineControl& c) { c.copy(Mode::PrimarySelection); }, "abcdef",
                                  "XY", "bcd"},
                    ClipboardCase{"CopyWithoutASelection", 4,
                                  [](LineControl& c) { c.copy(Mode::Clipboard); }, "abcdef", "XY",
                                  "PQ"},
                    ClipboardCase{"Cut", 1, [](LineControl& c) { c.cut(); }, "aef", "bcd", "PQ"},
                    ClipboardCase{"CutWithoutASelection", 4, [](LineControl& c) { c.cut(); },
                                  "abcdef", "XY", "PQ"},
                    ClipboardCase{"Paste", 1, [](LineControl& c) { c.paste(Mode::Clipboard); },
                                  "aXYef", "XY", "PQ"},
                    ClipboardCase{"PasteThePrimarySelection", 4,
                                  [](LineControl& c) { c.paste(Mode::PrimarySelection); },
                                  "abcdPQef", "XY", "PQ"}),
    [](const testing::TestParamInfo<ClipboardCase>& info) { return std::string(info.param.name); });

// --- Input methods -----------------------------------------------------------------------

struct InputCase {
    const char* name;
    QString text;
    qsizetype caret;
    qsizetype anchor;
    QString commit;
    qsizetype replacementStart;
    qsizetype replacementLength;
    QString expectedText;
    qsizetype expectedCaret;
};

class InputMethodCommits : public testing::TestWithParam<InputCase> {};

TEST_P(InputMethodCommits, ReplaceAroundTheCaretAsQLineEditDoes)
{
    const InputCase& c = GetParam();
    LineControl control(c.text);
    control.setCaretAndAnchor(c.caret, c.anchor);
    control.commitInput(c.commit, c.replacementStart, c.replacementLength, QString());
    EXPECT_EQ(control.text(), c.expectedText);
    EXPECT_EQ(control.caret(), c.expectedCaret);
    EXPECT_FALSE(control.hasSelectedText());
}

INSTANTIATE_TEST_SUITE_P(
    LineControl, InputMethodCommits,
    testing::Values(InputCase{"AtTheCaret", "abcd", 2, 2, "XY", 0, 0, "abXYcd", 4},
                    InputCase{"ReplacingTheCharacterBefore", "abcd", 2, 2, "X", -1, 1, "aXcd", 2},
                    InputCase{"RemovingBeforeTheCaret", "abcd", 2, 2, "", -1, 1, "acd", 1},
                    InputCase{"RemovingAfterTheCaretLeavesIt", "abcd", 2, 2, "", 1, 1, "abc", 2},
                    InputCase{"TheSelectionGoesFirst", "abcd", 3, 1, "X", 0, 0, "aXd", 2},
                    InputCase{"ARangePastTheEndIsHeldWithin", "ab", 2, 2, "X", 0, 5, "abX", 3},
                    InputCase{"ARangeFarAfterTheText", "ab", 1, 1, "X", 9, 1, "abX", 3},
                    InputCase{"NothingToCommit", "ab", 1, 1, "", 0, 0, "ab", 1}),
    [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

TEST(LineControl, ACommitIsUndoneWithTheTypingAroundIt)
{
    LineControl control;
    control.type("a");
    control.commitInput("b", 0, 0, QString());
    control.type("c");
    control.undo();
    EXPECT_EQ(control.text(), "");
}

} // namespace
