// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/line_field_testing.h"
#include "support/recording_presenter.h"
#include "support/screen_reader.h"
#include "widgets/line_field/line_field.h"
#include "widgets/line_field/line_field_accessible.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Range {
    QString text;
    int start;
    int end;
    friend bool operator==(const Range&, const Range&) = default;
    friend void PrintTo(const Range& r, std::ostream* out)
    {
        *out << '"' << r.text.toStdString() << "\" [" << r.start << ", " << r.end << ')';
    }
};

enum Query { Before, At, After };

// A shown field on its own, read and driven as a screen reader does.
class AccessibleLineField : public testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        label = new QLabel(QStringLiteral("Knoten einfügen"), window.get());
        field = new LineField(QString(), window.get());
        layout->addWidget(label);
        layout->addWidget(field);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        interface = accessible(field);
        ASSERT_NE(interface, nullptr);
        text = interface->textInterface();
        editable = interface->editableTextInterface();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(editable, nullptr);
    }

    void TearDown() override { window.reset(); }

    Range item(Query query, int offset, QAccessible::TextBoundaryType boundary) const
    {
        Range range{{}, -7, -7};
        switch (query) {
        case Before:
            range.text = text->textBeforeOffset(offset, boundary, &range.start, &range.end);
            break;
        case At:
            range.text = text->textAtOffset(offset, boundary, &range.start, &range.end);
            break;
        case After:
            range.text = text->textAfterOffset(offset, boundary, &range.start, &range.end);
            break;
        }
        return range;
    }

    Range selection(int index) const
    {
        Range range{{}, -7, -7};
        text->selection(index, &range.start, &range.end);
        return range;
    }

    std::unique_ptr<QWidget> window;
    QLabel* label = nullptr;
    LineField* field = nullptr;
    QAccessibleInterface* interface = nullptr;
    QAccessibleTextInterface* text = nullptr;
    QAccessibleEditableTextInterface* editable = nullptr;
    ScreenReader reader;
};

const Range kNone{{}, -1, -1};

TEST_F(AccessibleLineField, IsAnEditableTextNamedByItsLabel)
{
    field->setText(QStringLiteral("4 5 3"));
    EXPECT_EQ(interface->role(), QAccessible::EditableText);
    const QAccessible::State state = interface->state();
    EXPECT_TRUE(state.editable);
    EXPECT_TRUE(state.focusable);
    EXPECT_TRUE(state.selectableText);
    EXPECT_FALSE(state.readOnly);
    EXPECT_FALSE(state.multiLine);
    EXPECT_EQ(interface->text(QAccessible::Value), "4 5 3");

    // No name without a label; the label's buddy, or a name set, names it.
    EXPECT_EQ(interface->text(QAccessible::Name), "");
    label->setBuddy(field);
    EXPECT_EQ(interface->text(QAccessible::Name), "Knoten einfügen");
    field->setAccessibleName(QStringLiteral("Suchen"));
    EXPECT_EQ(interface->text(QAccessible::Name), "Suchen");

    field->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(interface->state().focused);
}

TEST_F(AccessibleLineField, ValueSharesTheTextInsteadOfCopyingIt)
{
    field->setText(QString(100'000, QLatin1Char('7')));
    EXPECT_EQ(interface->text(QAccessible::Value).constData(), field->text().constData());
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end).constData(),
              field->text().constData());
}

TEST_F(AccessibleLineField, ReadsCountsAndRanges)
{
    field->setText(QStringLiteral("4 5 33 2"));
    field->setCursorPosition(4);
    EXPECT_EQ(text->characterCount(), 8);
    struct Case {
        int start;
        int end;
        const char* text;
    };
    const Case cases[] = {
        {0, 1, "4"}, {4, 6, "33"}, {0, 8, "4 5 33 2"}, {6, -1, " 2"}, {-2, 6, "33"},
        {3, 3, ""},  {5, 2, ""},   {7, 100, "2"},      {-5, 1, "4"},  {8, 9, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text->text(c.start, c.end), c.text) << c.start << ".." << c.end;

    field->clear();
    EXPECT_EQ(text->characterCount(), 0);
    EXPECT_EQ(text->text(0, -1), "");
}

TEST_F(AccessibleLineField, MovesTheCaretAndSelectsThroughTheField)
{
    field->setText(QStringLiteral("4 5 33 2"));
    text->setCursorPosition(3);
    EXPECT_EQ(field->cursorPosition(), 3);
    EXPECT_EQ(text->cursorPosition(), 3);
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(selection(0), (Range{{}, 0, 0}));

    text->setSelection(0, 2, 6);
    EXPECT_EQ(field->selectedText(), "5 33");
    EXPECT_EQ(text->selectionCount(), 1);
    EXPECT_EQ(selection(0), (Range{{}, 2, 6}));
    EXPECT_EQ(selection(1), (Range{{}, 0, 0}));

    // Only one selection: another replaces it, and other indexes do nothing.
    text->addSelection(6, 4);
    EXPECT_EQ(selection(0), (Range{{}, 4, 6}));
    EXPECT_EQ(text->cursorPosition(), 4);
    text->setSelection(1, 0, 8);
    text->removeSelection(1);
    EXPECT_EQ(selection(0), (Range{{}, 4, 6}));

    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_FALSE(field->hasSelectedText());

    // Offsets beyond the text stop at its ends.
    text->setSelection(0, -3, 50);
    EXPECT_EQ(selection(0), (Range{{}, 0, 8}));
    text->setCursorPosition(99);
    EXPECT_EQ(field->cursorPosition(), 8);
}

TEST_F(AccessibleLineField, EditsThroughTheFieldsUndoableEdits)
{
    struct Case {
        const char* what;
        std::function<void(QAccessibleEditableTextInterface&)> edit;
        const char* after;
        int cursor;
    };
    const Case cases[] = {
        {"insert in the middle", [](auto& e) { e.insertText(2, QStringLiteral("9 ")); }, "4 9 5 33",
         4},
        {"insert at the end", [](auto& e) { e.insertText(-1, QStringLiteral(" 1")); }, "4 5 33 1",
         8},
        {"insert before the start", [](auto& e) { e.insertText(-9, QStringLiteral("0 ")); },
         "0 4 5 33", 2},
        {"insert nothing", [](auto& e) { e.insertText(3, QString()); }, "4 5 33", 6},
        {"delete", [](auto& e) { e.deleteText(1, 3); }, "4 33", 1},
        {"delete backwards range", [](auto& e) { e.deleteText(3, 1); }, "4 5 33", 6},
        {"delete past the end", [](auto& e) { e.deleteText(3, 99); }, "4 5", 3},
        {"replace", [](auto& e) { e.replaceText(4, 6, QStringLiteral("7")); }, "4 5 7", 5},
        {"replace by nothing", [](auto& e) { e.replaceText(0, 2, QString()); }, "5 33", 0},
        {"replace an empty range", [](auto& e) { e.replaceText(2, 2, QStringLiteral("8")); },
         "4 85 33", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        field->setText(QStringLiteral("4 5 33"));
        field->setCursorPosition(6);
        c.edit(*editable);
        EXPECT_EQ(field->text(), c.after);
        EXPECT_EQ(field->cursorPosition(), c.cursor);
        EXPECT_FALSE(field->hasSelectedText());
    }
}

// Items of the listing text that the window writes: a blank before each number.
TEST_F(AccessibleLineField, FindsWordsAndTheGapsBetweenThem)
{
    field->setText(QStringLiteral(" 4 35 2"));
    field->setCursorPosition(4);
    struct Case {
        Query query;
        int offset;
        Range item;
    };
    const auto W = QAccessible::WordBoundary;
    const Case cases[] = {
        {At, 0, {" ", 0, 1}},
        {At, 1, {"4", 1, 2}},
        {At, 2, {" ", 2, 3}},
        {At, 3, {"35", 3, 5}},
        {At, 4, {"35", 3, 5}},
        {At, 6, {"2", 6, 7}},
        {At, 7, kNone},
        {At, -2, {"35", 3, 5}},
        {At, 8, kNone},
        {Before, 0, kNone},
        {Before, 1, {" ", 0, 1}},
        {Before, 4, {" ", 2, 3}},
        {Before, 5, {"35", 3, 5}},
        {Before, -1, {"2", 6, 7}},
        {After, 0, {"4", 1, 2}},
        {After, 4, {" ", 5, 6}},
        {After, 5, {"2", 6, 7}},
        {After, 6, kNone},
        {After, 7, kNone},
        {After, -3, kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item(c.query, c.offset, W), c.item) << c.query << " at " << c.offset;
}

TEST_F(AccessibleLineField, CharactersKeepSurrogatePairsAndCombiningMarksWhole)
{
    // a, U+1F600 as a surrogate pair, e with a combining acute accent.
    const QString grinning = QString::fromUcs4(U"\U0001F600");
    const QString accented = QString::fromUcs4(U"e\u0301");
    field->setText(QStringLiteral("a") + grinning + accented);
    EXPECT_EQ(text->characterCount(), 5);
    const auto C = QAccessible::CharBoundary;
    struct Case {
        Query query;
        int offset;
        Range item;
    };
    const Case cases[] = {
        {At, 0, {"a", 0, 1}},
        {At, 1, {grinning, 1, 3}},
        {At, 2, {grinning, 1, 3}},
        {At, 4, {accented, 3, 5}},
        {At, 5, kNone},
        {Before, 3, {grinning, 1, 3}},
        {Before, 5, {accented, 3, 5}},
        {After, 0, {grinning, 1, 3}},
        {After, 3, kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item(c.query, c.offset, C), c.item) << c.query << " at " << c.offset;
}

TEST_F(AccessibleLineField, SentencesLinesAndTheWholeText)
{
    field->setText(QStringLiteral("Eins. Zwei drei."));
    struct Case {
        Query query;
        QAccessible::TextBoundaryType boundary;
        int offset;
        Range item;
    };
    const Range whole{"Eins. Zwei drei.", 0, 16};
    const Case cases[] = {
        {At, QAccessible::SentenceBoundary, 0, {"Eins. ", 0, 6}},
        {At, QAccessible::SentenceBoundary, 8, {"Zwei drei.", 6, 16}},
        {Before, QAccessible::SentenceBoundary, 8, {"Eins. ", 0, 6}},
        {Before, QAccessible::SentenceBoundary, 3, kNone},
        {After, QAccessible::SentenceBoundary, 2, {"Zwei drei.", 6, 16}},
        {After, QAccessible::SentenceBoundary, 8, kNone},
        // One line: it is the whole text, with nothing before or after it.
        {At, QAccessible::LineBoundary, 3, whole},
        {At, QAccessible::LineBoundary, 16, whole},
        {At, QAccessible::ParagraphBoundary, 0, whole},
        {At, QAccessible::NoBoundary, 9, whole},
        {Before, QAccessible::LineBoundary, 9, kNone},
        {After, QAccessible::LineBoundary, 9, kNone},
        {After, QAccessible::NoBoundary, 0, kNone},
        {At, QAccessible::LineBoundary, 17, kNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item(c.query, c.offset, c.boundary), c.item)
            << c.query << " " << c.boundary << " at " << c.offset;

    field->clear();
    for (Query query : {Before, At, After})
        EXPECT_EQ(item(query, 0, QAccessible::LineBoundary), kNone);
}

TEST_F(AccessibleLineField, FindsItemsLongerThanTheFirstPieceItLooksAt)
{
    // A word of 5000 letters between two short ones.
    const QString longWord(5000, QLatin1Char('a'));
    field->setText(QStringLiteral("x ") + longWord + QStringLiteral(" y"));
    const auto W = QAccessible::WordBoundary;
    EXPECT_EQ(item(At, 2500, W), (Range{longWord, 2, 5002}));
    EXPECT_EQ(item(At, 4990, W), (Range{longWord, 2, 5002}));
    EXPECT_EQ(item(Before, 5003, W), (Range{" ", 5002, 5003}));
    EXPECT_EQ(item(Before, 5002, W), (Range{longWord, 2, 5002}));
    EXPECT_EQ(item(After, 1, W), (Range{longWord, 2, 5002}));
    EXPECT_EQ(item(After, 4000, W), (Range{" ", 5002, 5003}));
}

TEST_F(AccessibleLineField, TellsAnEndlessSentenceInPiecesThatKeepPairsWhole)
{
    // A million emoji as surrogate pairs, with no sentence end anywhere: the
    // sentence is told in a bounded piece around the offset, cut between
    // pairs only.
    const QString grinning = QString::fromUcs4(U"\U0001F600");
    field->setText(grinning.repeated(1'000'000));
    for (int offset : {1, 777'777, 1'000'001, 1'999'999}) {
        SCOPED_TRACE(offset);
        const Range sentence = item(At, offset, QAccessible::SentenceBoundary);
        EXPECT_LE(sentence.start, offset);
        EXPECT_GT(sentence.end, offset);
        EXPECT_LT(sentence.end - sentence.start, 300'000);
        EXPECT_EQ(sentence.start % 2, 0);
        EXPECT_EQ(sentence.end % 2, 0);
        EXPECT_EQ(sentence.text, text->text(sentence.start, sentence.end));
    }
    EXPECT_EQ(item(At, 777'777, QAccessible::CharBoundary), (Range{grinning, 777'776, 777'778}));
}

TEST_F(AccessibleLineField, CharacterGeometryMapsToTheScreen)
{
    field->setText(QStringLiteral("4 5 33"));
    for (int offset : {0, 3, 5}) {
        SCOPED_TRACE(offset);
        const QRect local = field->characterRect(offset);
        ASSERT_FALSE(local.isEmpty());
        const QRect onScreen = text->characterRect(offset);
        EXPECT_EQ(onScreen, QRect(field->mapToGlobal(local.topLeft()), local.size()));
        EXPECT_EQ(text->offsetAtPoint(onScreen.center()), offset);
    }
    EXPECT_TRUE(text->characterRect(6).isEmpty());
    EXPECT_TRUE(text->characterRect(-7).isEmpty());
    EXPECT_EQ(text->offsetAtPoint(field->mapToGlobal(QPoint(-20, -20))), -1);
}

TEST_F(AccessibleLineField, PlainTextHasNoAttributes)
{
    field->setText(QStringLiteral("4 5 33"));
    int start = -7;
    int end = -7;
    EXPECT_EQ(text->attributes(3, &start, &end), "");
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 6);
}

// What a screen reader hears of the field's changes: only the text that
// changed, however long the field's text is.
TEST_F(AccessibleLineField, ChangeEventsCarryOnlyTheChangedText)
{
    const QString numbers = QStringLiteral(" 12345").repeated(200'000);
    field->setText(numbers);
    field->setFocus();
    field->setCursorPosition(numbers.size());
    QApplication::processEvents();

    struct Step {
        const char* what;
        std::function<void()> act;
        ReceivedEvent event;
    };
    const int end = static_cast<int>(numbers.size());
    const Step steps[] = {
        {"type",
         [&] { QTest::keyClicks(field, QStringLiteral("7")); },
         {QAccessible::TextInserted, field, QStringLiteral("7"), {}, end}},
        {"backspace",
         [&] { QTest::keyClick(field, Qt::Key_Backspace); },
         {QAccessible::TextRemoved, field, {}, QStringLiteral("7"), end}},
        {"delete a word backwards",
         [&] { QTest::keyClick(field, Qt::Key_Backspace, Qt::ControlModifier); },
         {QAccessible::TextRemoved, field, {}, QStringLiteral("12345"), end - 5}},
        {"insert through the screen reader",
         [&] { editable->insertText(1, QStringLiteral("9")); },
         {QAccessible::TextInserted, field, QStringLiteral("9"), {}, 1}},
        {"replace through the screen reader",
         [&] { editable->replaceText(1, 3, QStringLiteral("0")); },
         {QAccessible::TextUpdated, field, QStringLiteral("0"), QStringLiteral("91"), 1}},
        {"delete through the screen reader",
         [&] { editable->deleteText(0, 2); },
         {QAccessible::TextRemoved, field, {}, QStringLiteral(" 0"), 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        reader.events.clear();
        step.act();
        std::vector<ReceivedEvent> textEvents;
        for (const ReceivedEvent& event : reader.events) {
            EXPECT_LT(event.inserted.size() + event.removed.size(), 10) << event.type;
            if (event.type == QAccessible::TextInserted || event.type == QAccessible::TextRemoved ||
                event.type == QAccessible::TextUpdated)
                textEvents.push_back(event);
        }
        ASSERT_EQ(textEvents.size(), 1u);
        EXPECT_EQ(textEvents[0].type, step.event.type);
        EXPECT_EQ(textEvents[0].object, step.event.object);
        EXPECT_EQ(textEvents[0].inserted, step.event.inserted);
        EXPECT_EQ(textEvents[0].removed, step.event.removed);
        EXPECT_EQ(textEvents[0].position, step.event.position);
    }

    // Moving the caret tells where it is, with no text at all.
    reader.events.clear();
    QTest::keyClick(field, Qt::Key_End);
    const auto moves = reader.eventsOf(field, QAccessible::TextCaretMoved);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].position, text->characterCount());
    EXPECT_EQ(moves[0].inserted, "");
}

// A change longer than the limit is told by its start only; the field's text
// stays whole for the screen reader that asks for it.
TEST_F(AccessibleLineField, ChangeEventsCarryAtMostTheLimitOfALongChange)
{
    constexpr qsizetype kLimit = LineField::kAccessibleChangeLimit;
    const QString atLimit = QStringLiteral("1234 ").repeated(kLimit / 5 + 1).first(kLimit + 1);
    const QString longer = QStringLiteral("-5 ").repeated(kLimit);
    field->setFocus();

    struct Step {
        const char* what;
        std::function<void()> act;
        QString inserted;
        QString removed;
    };
    const Step steps[] = {
        {"a text of the limit",
         [&] { field->setText(atLimit.first(kLimit)); },
         atLimit.first(kLimit),
         {}},
        {"a text one longer", [&] { field->setText(atLimit); }, atLimit.first(kLimit),
         atLimit.first(kLimit)},
        {"a paste over all of it",
         [&] {
             field->selectAll();
             QGuiApplication::clipboard()->setText(longer);
             field->paste();
         },
         longer.first(kLimit), atLimit.first(kLimit)},
        {"undone", [&] { field->undo(); }, atLimit.first(kLimit), longer.first(kLimit)},
        {"cleared", [&] { field->clear(); }, {}, atLimit.first(kLimit)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        reader.events.clear();
        step.act();
        QString inserted;
        QString removed;
        for (const ReceivedEvent& event : reader.events) {
            if (event.type == QAccessible::TextInserted || event.type == QAccessible::TextRemoved ||
                event.type == QAccessible::TextUpdated) {
                inserted += event.inserted;
                removed += event.removed;
            }
        }
        EXPECT_TRUE(inserted == step.inserted) << inserted.size() << " characters inserted";
        EXPECT_TRUE(removed == step.removed) << removed.size() << " characters removed";
        EXPECT_EQ(text->characterCount(), field->length());
    }
    field->setText(longer);
    EXPECT_TRUE(text->text(0, text->characterCount()) == longer);
}

// Reports the memory running out for every new text the field builds.
void runOutOfMemory(qsizetype)
{
    throw std::bad_alloc();
}

TEST_F(AccessibleLineField, EditsThatRunOutOfMemoryKeepTheTextAndSaySo)
{
    RecordingPresenter presenter;
    MessagePresenter* previous = setMessagePresenter(&presenter);
    field->setText(QStringLiteral("4 5 33"));
    LineFieldTesting::setAllocationCheck(&runOutOfMemory);
    editable->insertText(1, QStringLiteral("0"));
    editable->replaceText(0, 1, QStringLiteral("8"));
    editable->deleteText(0, 2);
    LineFieldTesting::setAllocationCheck(nullptr);
    setMessagePresenter(previous);

    EXPECT_EQ(field->text(), "4 5 33");
    EXPECT_EQ(presenter.errors,
              std::vector<QString>(3, QStringLiteral("Zu wenig Arbeitsspeicher.")));
}

// The accessibility bus ends a string at a NUL: the field tells every NUL as
// the stand-in, one UTF-16 unit for one, so that offsets still fit its text.
TEST_F(AccessibleLineField, TellsANulAsItsStandInAtTheSameOffsets)
{
    const QChar nul(u'\0');
    const QString typed = QStringLiteral("7 1") + nul + QStringLiteral("2 6");
    const QString told = QStringLiteral("7 1\u24002 6");
    field->setText(typed);
    EXPECT_EQ(field->text(), typed);

    EXPECT_EQ(interface->text(QAccessible::Value), told);
    EXPECT_EQ(text->characterCount(), typed.size());
    EXPECT_EQ(text->text(0, -1), told);
    EXPECT_EQ(text->text(3, 4), QStringLiteral("\u2400"));
    EXPECT_EQ(item(At, 3, QAccessible::CharBoundary), (Range{QStringLiteral("\u2400"), 3, 4}));
    EXPECT_EQ(item(At, 0, QAccessible::LineBoundary), (Range{told, 0, 7}));
    const Range word = item(At, 2, QAccessible::WordBoundary);
    EXPECT_FALSE(word.text.contains(nul));
    EXPECT_EQ(word.text, told.mid(word.start, word.end - word.start));

    // What changes is told the same way.
    reader.events.clear();
    editable->insertText(0, QString(2, nul));
    const auto inserted = reader.eventsOf(field, QAccessible::TextInserted);
    ASSERT_EQ(inserted.size(), 1u);
    EXPECT_EQ(inserted[0].inserted, QStringLiteral("\u2400\u2400"));
    EXPECT_EQ(field->text(), QString(2, nul) + typed);
}

} // namespace
