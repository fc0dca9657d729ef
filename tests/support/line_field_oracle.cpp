// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A LineField and Qt's QLineEdit side by side through the same sequence of
// steps, compared after every one, with the field's deliberate differences as
// rules (see line_field_oracle.h and widgets/line_field_oracle_test.cpp).

#include "support/line_field_oracle.h"

#include "support/key_text.h"
#include "support/line_field_testing.h"
#include "support/program_environment.h"
#include "view/window_font.h"
#include "widgets/line_field/line_field.h"
#include "widgets/message_presenter.h"

#include <QAccessibleEvent>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTextBoundaryFinder>
#include <QtGui/private/qguiapplication_p.h>
#include <QtWidgets/private/qlineedit_p.h>
#include <QtWidgets/private/qwidgetlinecontrol_p.h>
#include <qpa/qplatformtheme.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// --- The desktop's keys ------------------------------------------------------

// The offscreen platform's theme with the desktop's key bindings.
class DesktopKeysTheme : public QPlatformTheme {
public:
    DesktopKeysTheme(QPlatformTheme* base, KeyboardSchemes scheme) : base_(base), scheme_(scheme) {}

    QVariant themeHint(ThemeHint hint) const override
    {
        if (hint == KeyboardScheme)
            return int(scheme_);
        return base_ ? base_->themeHint(hint) : QPlatformTheme::themeHint(hint);
    }
    const QPalette* palette(Palette type) const override
    {
        return base_ ? base_->palette(type) : nullptr;
    }
    const QFont* font(Font type) const override { return base_ ? base_->font(type) : nullptr; }

private:
    QPlatformTheme* base_;
    KeyboardSchemes scheme_;
};

// --- Recording -----------------------------------------------------------------

class Presenter : public MessagePresenter {
public:
    void showMessage(const QString& text) override { shown.push_back(text); }
    void showError(const QString& text) override { shown.push_back(text); }
    std::vector<QString> shown;
};

Presenter presenter;

struct State {
    QString text;
    qsizetype caret = 0;
    qsizetype selectionStart = 0;
    qsizetype selectionEnd = 0;
    bool undo = false;
    bool redo = false;
};

std::string show(const QString& text)
{
    QString shown;
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            shown += c;
        else
            shown += QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QChar(u'0'));
    }
    return '"' + shown.toStdString() + '"';
}

std::string show(const State& state)
{
    return show(state.text) + " caret " + std::to_string(state.caret) + " selection [" +
           std::to_string(state.selectionStart) + "," + std::to_string(state.selectionEnd) +
           ") undo " + (state.undo ? "yes" : "no") + " redo " + (state.redo ? "yes" : "no");
}

std::optional<QString> clipboardText(QClipboard::Mode mode = QClipboard::Clipboard)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

void setClipboardText(const std::optional<QString>& text,
                      QClipboard::Mode mode = QClipboard::Clipboard)
{
    if (text)
        QGuiApplication::clipboard()->setText(*text, mode);
    else
        QGuiApplication::clipboard()->clear(mode);
}

// Grapheme boundaries of the text as QLineEdit shows it (its own display
// text, with the characters it shows as blanks replaced).
bool isGraphemeBoundary(const QString& display, qsizetype position)
{
    if (position <= 0 || position >= display.size())
        return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, display);
    finder.setPosition(position);
    return finder.isAtBoundary();
}

std::pair<qsizetype, qsizetype> graphemeAround(const QString& display, qsizetype position)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, display);
    finder.setPosition(position);
    const qsizetype start = finder.toPreviousBoundary();
    finder.setPosition(position);
    const qsizetype end = finder.toNextBoundary();
    return {start < 0 ? 0 : start, end < 0 ? display.size() : end};
}

// Pieces of text: letters and digits, blanks and tabs, punctuation, a
// combining mark after punctuation and after a letter, a surrogate pair, a
// joiner, right-to-left letters, control characters, a long word, and the
// characters a paste can bring that have rules of their own for blanks and
// words: the object replacement character, the zero-width space, the line
// and paragraph separators and the ideographic space; characters outside the
// Basic Multilingual Plane in and between words, a mark after a letter, and a
// mark after a line separator.
const QString kPieces[] = {
    QStringLiteral("0"),
    QStringLiteral("17"),
    QStringLiteral(" "),
    QStringLiteral("\t"),
    QStringLiteral("ab"),
    QStringLiteral("Wort"),
    QStringLiteral("Hallo"),
    QStringLiteral("-"),
    QStringLiteral(". "),
    QStringLiteral("?"),
    QStringLiteral("["),
    QStringLiteral("P "),
    QString::fromUtf16(u"\u00C4"),
    QString::fromUtf16(u"\u0301"),
    QString::fromUtf16(u"?\u0301v"),
    QString::fromUtf16(u"e\u0301\u0308"),
    QString::fromUtf16(u"\U0001F600"),
    QString::fromUtf16(u"\U0001F469\u200D\U0001F467"),
    QString::fromUtf16(u"ab \u05E9\u05DC\u05D5\u05DD"),
    QStringLiteral("4 5 3 2 1"),
    QStringLiteral("12 345 -6"),
    QStringLiteral("WWWWWWWWWWWWWWWWWWWW"),
    QStringLiteral("\n"),
    QString(QChar(u'\0')),
    QString::fromUtf16(u"ab\uFFFCcd"),
    QString::fromUtf16(u"\uFFFC"),
    QString::fromUtf16(u"x\u200By"),
    QString::fromUtf16(u"\u2028"),
    QString::fromUtf16(u"1\u2029 2"),
    QString::fromUtf16(u"\u3000"),
    QString::fromUtf16(u"a\u3000b"),
    QString::fromUtf16(u"\U00010437"),
    QString::fromUtf16(u"a\U00010437b"),
    QString::fromUtf16(u"c\u0303"),
    QString::fromUtf16(u"\u2028\u0303"),
};
constexpr int kPieceCount = int(std::size(kPieces));

struct KeyChoice {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const auto None = Qt::NoModifier;
const auto Shift = Qt::ShiftModifier;
const auto Ctrl = Qt::ControlModifier;
const auto CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
const auto Alt = Qt::AltModifier;

const KeyChoice kKeys[] = {
    {Qt::Key_Left, None},        {Qt::Key_Right, None},      {Qt::Key_Left, Shift},
    {Qt::Key_Right, Shift},      {Qt::Key_Left, Ctrl},       {Qt::Key_Right, Ctrl},
    {Qt::Key_Left, CtrlShift},   {Qt::Key_Right, CtrlShift}, {Qt::Key_Home, None},
    {Qt::Key_End, None},         {Qt::Key_Home, Shift},      {Qt::Key_End, Shift},
    {Qt::Key_Home, Ctrl},        {Qt::Key_End, CtrlShift},   {Qt::Key_Up, None},
    {Qt::Key_Down, Shift},       {Qt::Key_Backspace, None},  {Qt::Key_Backspace, None},
    {Qt::Key_Backspace, None},   {Qt::Key_Delete, None},     {Qt::Key_Delete, None},
    {Qt::Key_Backspace, Ctrl},   {Qt::Key_Delete, Ctrl},     {Qt::Key_Backspace, Shift},
    {Qt::Key_Delete, Shift},     {Qt::Key_Insert, Ctrl},     {Qt::Key_Insert, Shift},
    {Qt::Key_Insert, CtrlShift}, {Qt::Key_A, Ctrl},          {Qt::Key_C, Ctrl},
    {Qt::Key_X, Ctrl},           {Qt::Key_V, Ctrl},          {Qt::Key_Z, Ctrl},
    {Qt::Key_Z, Ctrl},           {Qt::Key_Z, CtrlShift},     {Qt::Key_Y, Ctrl},
    {Qt::Key_K, Ctrl},           {Qt::Key_U, Ctrl},          {Qt::Key_D, Ctrl},
    {Qt::Key_E, Ctrl},           {Qt::Key_F14, None},        {Qt::Key_F16, None},
    {Qt::Key_F18, None},         {Qt::Key_F20, None},        {Qt::Key_Copy, None},
    {Qt::Key_Paste, None},       {Qt::Key_Cut, None},        {Qt::Key_Undo, None},
    {Qt::Key_Redo, None},        {Qt::Key_Z, Alt},           {Qt::Key_A, CtrlShift},
    {Qt::Key_Escape, None},      {Qt::Key_Return, None},     {Qt::Key_Tab, None},
};
constexpr int kKeyCount = int(std::size(kKeys));

// Qt 6.8's QLineEdit deletes only the selection on Ctrl+Backspace and
// Ctrl+Delete where there is one; Qt 6.4's widens it by a word step first.
constexpr bool kWordDeletionTakesOnlyTheSelection = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

std::string keyName(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return QKeySequence(QKeyCombination(modifiers, key)).toString().toStdString();
}

// --- The pair of fields --------------------------------------------------------

class Difference : public std::exception {
public:
    explicit Difference(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string what_;
};

LineField* throwingField = nullptr;
bool traceStates = false;

void throwOnTextChange(QAccessibleEvent* event)
{
    if (throwingField && event->object() == throwingField &&
        (event->type() == QAccessible::TextInserted || event->type() == QAccessible::TextRemoved ||
         event->type() == QAccessible::TextUpdated))
        throw std::bad_alloc();
}

class FieldPair {
public:
    FieldPair(QWidget& window, int width, OracleChoices& choices) : choices_(choices)
    {
        const QString start = randomStartText();
        field_ = new LineField(start, &window);
        edit_ = new QLineEdit(start, &window);
        edit_->setCursorPosition(0);
        field_->setGeometry(8, 8, width, 21);
        edit_->setGeometry(8, 40, width, 21);
        field_->show();
        edit_->show();
        // Where both lay out a left-to-right text from, unscrolled (the same
        // frame); an empty field of the same size tells.
        {
            QLineEdit probe(&window);
            probe.setGeometry(8, 72, width, 21);
            probe.show();
            textLeft_ = probe.inputMethodQuery(Qt::ImCursorRectangle).toRect().x() + 5;
        }
        log("start " + show(start));
    }

    ~FieldPair()
    {
        delete field_;
        delete edit_;
    }

    void run(int steps)
    {
        compare("start");
        for (int i = 0; i < steps; ++i)
            step();
        undoAndRedoEverything();
    }

    std::vector<std::string> takeLog() { return std::move(log_); }
    const std::string& kind() const { return kind_; }

private:
    int chance(int n) { return choices_.between(0, n - 1); }
    int between(int low, int high) { return choices_.between(low, high); }

    void log(const std::string& line) { log_.push_back(line); }

    QString randomText(int maxPieces = 3)
    {
        QString text;
        const int pieces = between(1, maxPieces);
        for (int i = 0; i < pieces; ++i)
            text += kPieces[chance(kPieceCount)];
        return text;
    }

    QString randomStartText()
    {
        if (chance(25) == 0) {
            // Longer than the text an input method sees around the caret.
            QString text;
            while (text.size() < 700)
                text += QStringLiteral("12 345 -6 ");
            return text;
        }
        return chance(5) == 0 ? QString() : randomText(4);
    }

    // --- States ------------------------------------------------------------------

    State fieldState() const
    {
        return {field_->text(),         field_->cursorPosition(),  field_->selectionStart(),
                field_->selectionEnd(), field_->isUndoAvailable(), field_->isRedoAvailable()};
    }

    State editState() const
    {
        State state{
            edit_->text(),           edit_->cursorPosition(), 0, 0, edit_->isUndoAvailable(),
            edit_->isRedoAvailable()};
        if (edit_->hasSelectedText()) {
            state.selectionStart = edit_->selectionStart();
            state.selectionEnd = edit_->selectionEnd();
        } else {
            state.selectionStart = state.selectionEnd = state.caret;
        }
        return state;
    }

    static qsizetype anchorOf(const State& state)
    {
        return state.caret == state.selectionStart ? state.selectionEnd : state.selectionStart;
    }

    // Whether the two selections differ, and only as the grapheme rule has
    // them differ: where QLineEdit's caret or anchor lies inside a cluster,
    // the field's lies at the cluster's start or end.
    bool apartByGraphemeRule(const State& field, const State& edit) const
    {
        bool apart = false;
        const QString display = QLineEditPrivate::get(edit_)->control->displayText();
        auto inCluster = [&](qsizetype editPosition, qsizetype fieldPosition) {
            if (isGraphemeBoundary(display, editPosition) || editPosition == fieldPosition)
                return editPosition == fieldPosition;
            const auto [start, end] = graphemeAround(display, editPosition);
            apart = true;
            return fieldPosition == start || fieldPosition == end;
        };
        return field.text == edit.text && inCluster(edit.caret, field.caret) &&
               inCluster(anchorOf(edit), anchorOf(field)) && apart;
    }

    void compare(const std::string& kind)
    {
        // QLineEdit's redo of a deletion may leave a hidden selection that
        // starts at -1 (shown once the text is not empty, and taken along by
        // the next typing into its undo step): cleared while it is hidden.
        if (!edit_->hasSelectedText())
            edit_->deselect();
        State field = fieldState();
        State edit = editState();
        if (traceStates)
            log("  = field " + show(field) + " | QLineEdit " + show(edit));
        // The caret never lands inside a grapheme cluster.
        if (apartByGraphemeRule(field, edit)) {
            giveOracleTheFieldsSelection();
            edit = editState();
            field = fieldState();
            log("  (grapheme rule: both given the field's selection)");
        }
        // QLineEdit's redo may leave a selection that starts before its text
        // (a deletion it records with -1 as the selection's start): none.
        if (edit_->hasSelectedText() && edit_->selectionStart() < 0) {
            log("  (QLineEdit's selection starts before its text: none)");
            edit_->deselect();
            edit = editState();
        }
        // QLineEdit's redo may leave its caret past the end of its text (it
        // records a step's start one character on when the step began with
        // typing); the field holds it at the end.
        if (field.text == edit.text && edit.caret > edit.text.size() &&
            field.caret == field.text.size() && field.selectionStart == field.selectionEnd) {
            log("  (QLineEdit's caret lies past its text: both at the end)");
            edit_->setCursorPosition(int(field.caret));
            edit = editState();
        }
        if (!presenter.shown.empty())
            fail(kind, "the field showed " + show(presenter.shown.front()));
        // Steps the oracle no longer holds (before a setText) may be undone
        // and redone in the field.
        if (historyBelow_ && field.undo && !edit.undo)
            edit.undo = true;
        if (redoBeyond_ && field.redo && !edit.redo)
            edit.redo = true;
        if (!field.redo)
            redoBeyond_ = false;
        const bool same = field.text == edit.text && field.caret == edit.caret &&
                          field.selectionStart == edit.selectionStart &&
                          field.selectionEnd == edit.selectionEnd && field.undo == edit.undo &&
                          field.redo == edit.redo;
        if (!same) {
            std::string aspect;
            if (field.text != edit.text)
                aspect = "text";
            else if (field.caret != edit.caret || field.selectionStart != edit.selectionStart ||
                     field.selectionEnd != edit.selectionEnd)
                aspect = "caret or selection";
            else
                aspect = field.undo != edit.undo ? "undo available" : "redo available";
            fail(kind, aspect + ": field " + show(field) + ", QLineEdit " + show(edit));
        }
    }

    [[noreturn]] void fail(const std::string& kind, const std::string& what)
    {
        kind_ = kind;
        throw Difference(what);
    }

    // Gives the oracle the field's selection, and ends the undo step in
    // both: where the two put the caret differently by rule, each ended its
    // step or not by its own caret.
    void giveOracleTheFieldsSelection()
    {
        const State field = fieldState();
        const qsizetype anchor = anchorOf(field);
        const qsizetype elsewhere = field.caret == 0 ? field.text.size() : 0;
        if (elsewhere != field.caret) {
            field_->setCursorPosition(elsewhere);
            edit_->setCursorPosition(int(elsewhere));
        }
        field_->setSelection(anchor, field.caret - anchor);
        edit_->setSelection(int(anchor), int(field.caret - anchor));
    }

    // Gives the oracle the field's text and selection; its history is gone.
    // The field's undo step ends there too, where the oracle's history starts.
    void giveOracleTheFieldsState()
    {
        const State field = fieldState();
        const qsizetype fieldAnchor = anchorOf(field);
        const qsizetype elsewhere = field.caret == 0 ? field.text.size() : 0;
        if (elsewhere != field.caret)
            field_->setCursorPosition(elsewhere);
        field_->setSelection(fieldAnchor, field.caret - fieldAnchor);
        edit_->setText(field.text);
        const qsizetype anchor = anchorOf(field);
        edit_->setSelection(int(anchor), int(field.caret - anchor));
        if (field.caret == anchor)
            edit_->setCursorPosition(int(field.caret));
        historyBelow_ = true;
        redoBeyond_ = field.redo;
    }

    // The event loop paints between two steps, and QLineEdit scrolls its
    // view when it paints.
    void paintOracle() { edit_->render(&canvas_, QPoint(), QRegion(0, 0, 1, 1)); }

    // Runs a step on the field and then on the oracle, each from the same
    // clipboard, and compares the clipboards they leave.
    template <typename OnField, typename OnEdit>
    void both(const std::string& kind, OnField onField, OnEdit onEdit)
    {
        const std::optional<QString> clipboard = clipboardText();
        const bool primary = QGuiApplication::clipboard()->supportsSelection();
        const std::optional<QString> selection =
            primary ? clipboardText(QClipboard::Selection) : std::nullopt;
        onField();
        const std::optional<QString> fieldClipboard = clipboardText();
        const std::optional<QString> fieldSelection =
            primary ? clipboardText(QClipboard::Selection) : std::nullopt;
        setClipboardText(clipboard);
        if (primary)
            setClipboardText(selection, QClipboard::Selection);
        onEdit();
        const auto shown = [](const std::optional<QString>& text) {
            return text ? show(*text) : std::string("none");
        };
        const std::optional<QString> editClipboard = clipboardText();
        if (fieldClipboard != editClipboard)
            fail(kind, "clipboard: field " + shown(fieldClipboard) + ", QLineEdit " +
                           shown(editClipboard));
        const std::optional<QString> editSelection =
            primary ? clipboardText(QClipboard::Selection) : std::nullopt;
        if (fieldSelection != editSelection &&
            primarySelectionsApartByRule(selection, fieldSelection, editSelection))
            return;
        if (fieldSelection != editSelection)
            fail(kind, "primary selection: field " + shown(fieldSelection) + ", QLineEdit " +
                           shown(editSelection));
    }

    // Where the selections differ by rule, the primary selections do too:
    // each may hold its own selection, and the field's nothing new where
    // QLineEdit's selection starts before its text. Checked after the step,
    // before the step's rules give the oracle the field's selection.
    bool primarySelectionsApartByRule(const std::optional<QString>& before,
                                      const std::optional<QString>& field,
                                      const std::optional<QString>& edit)
    {
        // A copy without a selection leaves the primary selection as it was.
        const auto holds = [&](const std::optional<QString>& primary, const QString& selected) {
            return primary == (selected.isEmpty() ? before : selected);
        };
        const bool eachHoldsItsOwn =
            holds(field, field_->selectedText()) && holds(edit, edit_->selectedText());
        // The mouse's rules: views that stand apart, whose points the step
        // ends by giving the oracle the field's selection.
        const bool viewsApart =
            (bidiScrolled_ || scrolledApartAtEdge_) && field_->text() == edit_->text();
        const char* rule = historyPastOracle_ ? "the field's history reaches past the oracle's"
                           : viewsApart       ? "views apart"
                           : apartByGraphemeRule(fieldState(), editState()) ? "grapheme rule"
                                                                            : nullptr;
        if (rule && eachHoldsItsOwn) {
            log(std::string("  (") + rule + ": each primary selection holds its own selection)");
            return true;
        }
        if (edit_->hasSelectedText() && edit_->selectionStart() < 0 &&
            edit == edit_->selectedText() && !field_->hasSelectedText() && field == before) {
            log("  (QLineEdit's selection starts before its text: the primary selection it took "
                "is none)");
            return true;
        }
        return false;
    }

    // The same step, `act` applied to the field and then to the oracle.
    template <typename Act> void bothWith(const std::string& kind, Act act)
    {
        const auto onField = [&] { act(field_); };
        const auto onEdit = [&] { act(edit_); };
        both(kind, onField, onEdit);
    }

    // --- Steps ---------------------------------------------------------------------

    void step()
    {
        caretBeforeStep_ = field_->cursorPosition();
        const int kind = chance(100);
        if (kind < 18)
            typeStep();
        else if (kind < 50)
            keyStep(kKeys[chance(kKeyCount)]);
        else if (kind < 72)
            mouseStep();
        else if (kind < 78)
            clipboardStep();
        else if (kind < 86)
            menuStep();
        else if (kind < 95)
            inputMethodStep();
        else if (kind < 98)
            setTextStep();
        else
            allocationFailureStep();
    }

    void typeStep()
    {
        const QString typed = randomText(2);
        const Qt::KeyboardModifiers modifiers = chance(3) == 0 ? Shift : None;
        log("type " + show(typed));
        auto send = [&](QWidget* target) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, modifiers, typed);
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, modifiers, typed);
            QApplication::sendEvent(target, &release);
        };
        bothWith("typing", send);
        compare("typing");
    }

    static void sendKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        const QString text = keyText(key, modifiers);
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(target, &release);
    }

    void keyStep(KeyChoice choice)
    {
        const std::string name = keyName(choice.key, choice.modifiers);
        log("key " + name);
        KeyChoice oracle = choice;
        // Ctrl+Y also redoes.
        if (choice.key == Qt::Key_Y && choice.modifiers == Ctrl)
            oracle = {Qt::Key_Z, CtrlShift};
        // Ctrl+Backspace and Ctrl+Delete with a selection delete exactly it.
        if (!kWordDeletionTakesOnlyTheSelection &&
            (choice.key == Qt::Key_Backspace || choice.key == Qt::Key_Delete) &&
            choice.modifiers == Ctrl && edit_->hasSelectedText())
            oracle = {Qt::Key_Delete, None};
        const bool undoing = choice.key == Qt::Key_Z || choice.key == Qt::Key_Y ||
                             choice.key == Qt::Key_Undo || choice.key == Qt::Key_Redo ||
                             choice.key == Qt::Key_F14;
        const bool oracleCouldUndo = edit_->isUndoAvailable();
        const bool oracleCouldRedo = edit_->isRedoAvailable();
        const State before = fieldState();
        historyPastOracle_ = undoing && ((historyBelow_ && !oracleCouldUndo && before.undo) ||
                                         (redoBeyond_ && !oracleCouldRedo && before.redo));
        both(
            "key " + name, [&] { sendKey(field_, choice.key, choice.modifiers); },
            [&] { sendKey(edit_, oracle.key, oracle.modifiers); });
        historyPastOracle_ = false;
        if (undoing)
            afterHistoryStep(before, oracleCouldUndo, oracleCouldRedo);
        compare("key " + name);
    }

    // Where the field undid or redid a step that the oracle no longer holds,
    // the oracle takes the field's state.
    void afterHistoryStep(const State& before, bool oracleCouldUndo, bool oracleCouldRedo)
    {
        const State after = fieldState();
        const bool fieldMoved =
            after.text != before.text || after.undo != before.undo || after.redo != before.redo;
        if (!fieldMoved)
            return;
        if ((historyBelow_ && !oracleCouldUndo && before.undo && after.redo) ||
            (redoBeyond_ && !oracleCouldRedo && before.redo)) {
            giveOracleTheFieldsState();
            redoBeyond_ = after.redo;
            log("  (the field's history reaches past the oracle's: oracle takes its state)");
        }
    }

    // --- Mouse ---------------------------------------------------------------------

    // The x in the oracle that lies over the same place of the laid-out text
    // as `x` in the field.
    // How far QLineEdit's view is scrolled: where it draws its caret tells.
    int editScroll() const
    {
        const QTextLine line = QLineEditPrivate::get(edit_)->control->textLayout()->lineAt(0);
        const qreal caretX = line.isValid() ? line.cursorToX(edit_->cursorPosition()) : 0;
        return qRound(caretX) -
               (edit_->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() + 5 - textLeft_);
    }

    int oracleX(int x) const
    {
        const QTextLine line = QLineEditPrivate::get(edit_)->control->textLayout()->lineAt(0);
        // A right-to-left text is aligned at the right: where the field lays
        // it out from, its caret tells (exact where it shows the whole text,
        // the only case where a place in the one stands for one in the other).
        if (line.isValid() && field_->text() == edit_->text() && edit_->text().isRightToLeft()) {
            const int fieldLeft = static_cast<const QWidget*>(field_)
                                      ->inputMethodQuery(Qt::ImCursorRectangle)
                                      .toRect()
                                      .x() -
                                  qRound(line.cursorToX(int(field_->cursorPosition())));
            return x - fieldLeft + textLeft_ - editScroll();
        }
        return qRound(x + fieldScroll() - editScroll());
    }

    // How far the field's view is scrolled, in QLineEdit's pixels: where
    // QLineEdit lays out the field's first visible character.
    qreal fieldScroll() const
    {
        const QTextLine line = QLineEditPrivate::get(edit_)->control->textLayout()->lineAt(0);
        const qsizetype first = field_->firstVisiblePosition();
        return line.isValid() && first > 0 ? line.cursorToX(int(first)) : 0;
    }

    // Whether QLineEdit's text layout answers a position for the point at
    // `x` that lies far from it, within the text (Qt 6.4's QTextLine does
    // near some clusters of marks and joined emoji: the end of the text).
    bool oracleMisplaces(int x) const
    {
        const QTextLine line = QLineEditPrivate::get(edit_)->control->textLayout()->lineAt(0);
        if (!line.isValid())
            return false;
        const qreal at = x - textLeft_ + editScroll();
        if (at < 0 || at > line.naturalTextWidth())
            return false;
        const int answer = edit_->inputMethodQuery(Qt::ImCursorPosition, QPointF(x, 10)).toInt();
        return std::abs(line.cursorToX(answer) - at) > 20;
    }

    // A point in the field: over a character's edge, anywhere, in a margin,
    // or well past an edge.
    QPoint target(int y = 10)
    {
        const int width = field_->width();
        int x = 0;
        switch (chance(8)) {
        case 0:
        case 1:
        case 2: {
            const qsizetype length = field_->length();
            const qsizetype position = between(0, int(length));
            const QRect rect = field_->characterRect(position);
            if (!rect.isEmpty()) {
                x = rect.left() + between(-1, 2);
                break;
            }
            x = between(0, width - 1);
            break;
        }
        case 3:
        case 4:
            x = between(-20, width + 20);
            break;
        case 5:
            x = chance(2) == 0 ? between(0, 4) : between(width - 5, width);
            break;
        default:
            x = chance(2) == 0 ? between(-150, -1) : between(width, width + 150);
            break;
        }
        if (chance(10) == 0)
            y = between(-30, 50);
        return {x, y};
    }

    static bool hasRightToLeft(const QString& text)
    {
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
            return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
        });
    }

    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               std::optional<QPoint> oracleAt = std::nullopt)
    {
        // The field lays out only the slice of the text it shows. A scrolled
        // view of right-to-left text, or a right-to-left run that reaches
        // past the slice, shows the characters in another order than the
        // whole text does: no place in the one view stands for a place in
        // the other. The same holds for tabs in a scrolled view, whose stops
        // count from the view's start.
        const bool scrolled =
            field_->firstVisiblePosition() > 0 || QLineEditPrivate::get(edit_)->hscroll > 0;
        if ((hasRightToLeft(field_->text()) && (scrolled || field_->length() > 64)) ||
            (field_->text().contains(u'\t') && scrolled))
            bidiScrolled_ = true;
        paintOracle();
        const QPoint editAt = oracleAt ? *oracleAt : QPoint(oracleX(at.x()), at.y());
        if (type != QEvent::MouseButtonRelease && oracleMisplaces(editAt.x()))
            bidiScrolled_ = true;
        lastOracleAt_ = editAt;
        const char* names[] = {"press", "release", "double-click", "move"};
        const int index = type == QEvent::MouseButtonPress      ? 0
                          : type == QEvent::MouseButtonRelease  ? 1
                          : type == QEvent::MouseButtonDblClick ? 2
                                                                : 3;
        log(std::string("  ") + names[index] + " at " + std::to_string(at.x()) + "," +
            std::to_string(at.y()) + " (oracle " + std::to_string(editAt.x()) + "; views from " +
            std::to_string(field_->firstVisiblePosition()) + " and " +
            std::to_string(QLineEditPrivate::get(edit_)->hscroll) + " px" +
            (traceStates
                 ? "; under it " + std::to_string(field_->positionAt(at)) + " and " +
                       std::to_string(
                           edit_->inputMethodQuery(Qt::ImCursorPosition, QPointF(editAt)).toInt())
                 : std::string()) +
            ")" +
            (button == Qt::RightButton    ? " right"
             : button == Qt::MiddleButton ? " middle"
                                          : "") +
            (modifiers & Shift ? " shift" : ""));
        time_ += 50;
        struct Trace {
            FieldPair* pair;
            ~Trace()
            {
                if (traceStates)
                    pair->log("    = field " + show(pair->fieldState()) + " | QLineEdit " +
                              show(pair->editState()));
            }
        } trace{this};
        both(
            mouseKind_,
            [&] {
                QMouseEvent event(type, QPointF(at), QPointF(field_->mapToGlobal(at)), button,
                                  buttons, modifiers);
                event.setTimestamp(time_);
                QApplication::sendEvent(field_, &event);
            },
            [&] {
                QMouseEvent event(type, QPointF(editAt), QPointF(edit_->mapToGlobal(editAt)),
                                  button, buttons, modifiers);
                event.setTimestamp(time_);
                QApplication::sendEvent(edit_, &event);
            });
        paintOracle();
        // A point past the field's left or right edge lies over no text:
        // each view takes its own edge, and where one scrolled by pixels and
        // the other by whole characters, the edges stand over other places.
        if ((at.x() < 0 || at.x() >= field_->width()) && buttons != Qt::NoButton &&
            field_->text() == edit_->text() && !edit_->text().isRightToLeft() &&
            qRound(fieldScroll()) != editScroll())
            scrolledApartAtEdge_ = true;
    }

    bool offText(QPoint at) const
    {
        return at.x() < 5 || at.x() > field_->width() - 5 || at.y() < 0 || at.y() > 21;
    }

    void press(QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, button, button, at, modifiers);
    }
    void release(QPoint at, Qt::MouseButton button = Qt::LeftButton)
    {
        mouse(QEvent::MouseButtonRelease, button, Qt::NoButton, at);
    }
    void moveHeld(QPoint at) { mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at); }

    // Moves with the button held, sometimes into a margin or past an edge.
    QPoint drag(QPoint from)
    {
        QPoint at = from;
        const int moves = between(1, 3);
        for (int i = 0; i < moves; ++i) {
            at = target(from.y());
            if (offText(at) && mouseKind_.find(" to an edge") == std::string::npos)
                mouseKind_ += " to an edge";
            moveHeld(at);
        }
        return at;
    }

    void mouseStep()
    {
        // Time passes between two gestures: a double-click's chance of
        // becoming a triple-click is over (QLineEdit's timer has run out).
        time_ += 5000;
        QLineEditPrivate::get(edit_)->tripleClickTimer.stop();
        const QPoint at = target();
        mouseKind_ = "mouse";
        bidiScrolled_ = false;
        scrolledApartAtEdge_ = false;
        switch (chance(10)) {
        case 0:
            log("click");
            mouseKind_ = "click";
            press(at);
            release(at);
            break;
        case 1:
            log("shift-click");
            mouseKind_ = "shift-click";
            press(at, Qt::LeftButton, Shift);
            release(at);
            break;
        case 2:
        case 3: {
            log("drag");
            mouseKind_ = "drag";
            press(at);
            release(drag(at));
            break;
        }
        case 4:
        case 5: {
            log("double-click");
            mouseKind_ = "double-click";
            press(at);
            release(at);
            mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, at);
            QPoint last = at;
            if (chance(2) == 0) {
                mouseKind_ = "drag after a double-click";
                last = drag(at);
            }
            release(last);
            break;
        }
        case 6: {
            log("triple-click");
            mouseKind_ = "triple-click";
            press(at);
            release(at);
            mouse(QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, at);
            // The pointer has not moved: the third click comes where the
            // second came, whatever either view has scrolled since.
            const QPoint second = lastOracleAt_;
            mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at, Qt::NoModifier,
                  second);
            mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at, Qt::NoModifier,
                  second);
            QPoint last = at;
            if (chance(2) == 0) {
                mouseKind_ = "drag after a triple-click";
                last = drag(at);
            }
            release(last);
            break;
        }
        case 7: {
            // Out past the right edge and released at once: no time for
            // the field's drag scrolling.
            log("drag past the right edge");
            mouseKind_ = "drag past the right edge";
            press(at);
            const QPoint past(field_->width() + between(1, 150), at.y());
            moveHeld(past);
            release(past);
            break;
        }
        case 8:
            log("right click");
            mouseKind_ = "right click";
            press(at, Qt::RightButton);
            release(at, Qt::RightButton);
            break;
        default:
            log("middle click");
            mouseKind_ = "middle click";
            press(at, Qt::MiddleButton);
            // The release pastes at the caret the press put down: where the
            // views hold no common places, at the field's.
            if (bidiScrolled_ && field_->cursorPosition() != edit_->cursorPosition()) {
                log("  (no common places in the views: the oracle pastes at the field's caret)");
                giveOracleTheFieldsSelection();
            }
            release(at, Qt::MiddleButton);
            break;
        }
        if (bidiScrolled_ && field_->text() == edit_->text()) {
            const State field = fieldState();
            const State edit = editState();
            if (field.caret != edit.caret || field.selectionStart != edit.selectionStart ||
                field.selectionEnd != edit.selectionEnd) {
                log("  (right-to-left text or tabs past the field's slice, or QLineEdit's layout "
                    "misplacing the point: the oracle takes the field's selection)");
                giveOracleTheFieldsSelection();
            }
        }
        if (scrolledApartAtEdge_ && field_->text() == edit_->text()) {
            const State field = fieldState();
            const State edit = editState();
            if (field.caret != edit.caret || field.selectionStart != edit.selectionStart ||
                field.selectionEnd != edit.selectionEnd) {
                log("  (dragged past an edge while the views scrolled apart, one by pixels and "
                    "one by whole characters: the oracle takes the field's selection)");
                giveOracleTheFieldsSelection();
            }
        }
        compare(mouseKind_);
    }

    // --- Clipboard and menu ----------------------------------------------------

    void clipboardStep()
    {
        switch (chance(4)) {
        case 0:
            log("clipboard emptied");
            QGuiApplication::clipboard()->clear();
            break;
        case 1:
            log("clipboard holds an empty text");
            QGuiApplication::clipboard()->setText(QString());
            break;
        default: {
            const QString text = randomText(2);
            log("clipboard holds " + show(text));
            QGuiApplication::clipboard()->setText(text);
            break;
        }
        }
    }

    static QList<QAction*> items(QMenu* menu)
    {
        QList<QAction*> actions;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->menu() == nullptr)
                actions.append(action);
        return actions;
    }

    static QString shownKeys(const QAction* action)
    {
        const QString text = action->text();
        const qsizetype tab = text.indexOf(u'\t');
        return tab < 0 ? QString() : text.mid(tab + 1);
    }

    void menuStep()
    {
        std::unique_ptr<QMenu> fieldMenu(field_->createStandardContextMenu());
        std::unique_ptr<QMenu> editMenu(edit_->createStandardContextMenu());
        const QList<QAction*> fieldItems = items(fieldMenu.get());
        const QList<QAction*> editItems = items(editMenu.get());
        const int chosen = chance(int(editItems.size()));
        log("menu item " + std::to_string(chosen) + " " +
            (chosen < fieldItems.size() ? fieldItems[chosen]->text().toStdString() : "?"));
        if (fieldItems.size() != editItems.size())
            fail("menu", "the menus have " + std::to_string(fieldItems.size()) + " and " +
                             std::to_string(editItems.size()) + " items");
        for (int i = 0; i < editItems.size(); ++i) {
            const std::string name = editItems[i]->text().toStdString();
            bool editEnabled = editItems[i]->isEnabled();
            // Steps the oracle no longer holds (the first two items: undo, redo).
            if ((i == 0 && historyBelow_) || (i == 1 && redoBeyond_))
                editEnabled = editEnabled || fieldItems[i]->isEnabled();
            if (fieldItems[i]->isEnabled() != editEnabled)
                fail("menu state of " + name,
                     std::string("the field's item is ") +
                         (fieldItems[i]->isEnabled() ? "enabled" : "disabled"));
        }
        for (int i = 0; i < editItems.size(); ++i) {
            const std::string name = editItems[i]->text().toStdString();
            if (shownKeys(fieldItems[i]) != shownKeys(editItems[i]))
                fail("menu keys of " + name, "the field shows " + show(shownKeys(fieldItems[i])) +
                                                 ", QLineEdit " + show(shownKeys(editItems[i])));
        }
        const std::string kind = "menu " + editItems[chosen]->text().toStdString();
        if (!editItems[chosen]->isEnabled() || !fieldItems[chosen]->isEnabled())
            return;
        const bool oracleCouldUndo = edit_->isUndoAvailable();
        const bool oracleCouldRedo = edit_->isRedoAvailable();
        const State before = fieldState();
        const auto onField = [&] { fieldItems[chosen]->trigger(); };
        const auto onEdit = [&] { editItems[chosen]->trigger(); };
        both(kind, onField, onEdit);
        if (chosen <= 1)
            afterHistoryStep(before, oracleCouldUndo, oracleCouldRedo);
        compare(kind);
    }

    // --- Input methods -----------------------------------------------------------

    // Where the text an input method sees around the caret starts.
    static qsizetype surroundingStart(QWidget* target)
    {
        const QVariant absolute = target->inputMethodQuery(Qt::ImAbsolutePosition);
        const qsizetype cursor = target->inputMethodQuery(Qt::ImCursorPosition).toInt();
        return absolute.isValid() ? absolute.toLongLong() - cursor : 0;
    }

    void inputMethodStep()
    {
        switch (chance(4)) {
        case 0: {
            // A commit that replaces text around the caret.
            // A range of the text the input method sees, relative to the
            // caret it finds after the selection has gone.
            const QString commit = chance(3) == 0 ? QString() : randomText(1);
            const int caret =
                int(edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition());
            const int rest = int(edit_->text().size()) - int(edit_->selectedText().size());
            // At the text's start, the range may start before it.
            const int start = caret == 0 && chance(4) == 0
                                  ? -1
                                  : between(-std::min(caret, 3), std::min(rest - caret, 3));
            const int length = between(0, std::min(4, rest - caret - start));
            log("input method commits " + show(commit) + " replacing (" + std::to_string(start) +
                "," + std::to_string(length) + ")");
            auto send = [&](QWidget* target) {
                QInputMethodEvent event;
                event.setCommitString(commit, start, length);
                QApplication::sendEvent(target, &event);
            };
            bothWith("input method replacement", send);
            // A range that starts before the text: the field moves it to the
            // text's start, held within the text, and selects nothing.
            if (caret + start < 0) {
                const State field = fieldState();
                const State edit = editState();
                if (field.text != edit.text || field.caret != edit.caret ||
                    field.selectionStart != edit.selectionStart ||
                    field.selectionEnd != edit.selectionEnd) {
                    log("  (a range before the text: the oracle takes the field's state)");
                    // The field's step ends where the oracle's history starts:
                    // setting the same text ends it and records nothing.
                    const qsizetype anchor = anchorOf(field);
                    field_->setText(field.text);
                    field_->setSelection(anchor, field.caret - anchor);
                    giveOracleTheFieldsState();
                }
            }
            compare("input method replacement");
            break;
        }
        case 1: {
            // A composition, then its commit.
            const QString preedit = randomText(1);
            const QString commit = chance(4) == 0 ? QString() : preedit;
            log("input method composes " + show(preedit) + ", commits " + show(commit));
            auto send = [&](QWidget* target) {
                QList<QInputMethodEvent::Attribute> attributes = {
                    {QInputMethodEvent::Cursor, int(preedit.size()), 1}};
                QInputMethodEvent composing(preedit, attributes);
                QApplication::sendEvent(target, &composing);
                QInputMethodEvent committing;
                committing.setCommitString(commit);
                QApplication::sendEvent(target, &committing);
            };
            bothWith("input method composition", send);
            compare("input method composition");
            break;
        }
        default: {
            // The input method selects: its positions are in the text it sees.
            const int length = int(field_->length());
            const int start = between(0, length);
            const int selected = between(-start, length - start);
            log("input method selects (" + std::to_string(start) + "," + std::to_string(selected) +
                ")");
            auto send = [&](QWidget* target) {
                const qsizetype from = surroundingStart(target);
                QList<QInputMethodEvent::Attribute> attributes = {
                    {QInputMethodEvent::Selection, int(start - from), selected}};
                QInputMethodEvent event(QString(), attributes);
                QApplication::sendEvent(target, &event);
            };
            bothWith("input method selection", send);
            compare("input method selection");
            break;
        }
        }
    }

    // --- Commands and failures -------------------------------------------------

    void setTextStep()
    {
        const QString text = chance(4) == 0 ? randomStartText() : randomText(3);
        log("setText " + show(text));
        both(
            "setText", [&] { field_->setText(text); },
            [&] {
                edit_->setText(text);
                edit_->setCursorPosition(0);
            });
        // The oracle's history is gone, the field's kept.
        historyBelow_ = true;
        redoBeyond_ = field_->isRedoAvailable();
        compare("setText");
    }

    // The screen reader notification of the next edit runs out of memory.
    void allocationFailureStep()
    {
        log("memory runs out in the next edit's notification:");
        const State before = fieldState();
        throwingField = field_;
        LineFieldTesting::setAccessibilityObserver(&throwOnTextChange);
        struct Restore {
            ~Restore()
            {
                LineFieldTesting::setAccessibilityObserver(nullptr);
                throwingField = nullptr;
            }
        } restore;
        const int what = chance(3);
        const QString typed = randomText(1);
        auto act = [&](QWidget* target) {
            if (what == 0) {
                sendKey(target, Qt::Key_Backspace, None);
            } else if (what == 1) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, None, typed);
                QApplication::sendEvent(target, &press);
            } else {
                sendKey(target, Qt::Key_Delete, None);
            }
        };
        log(what == 0 ? "  Backspace" : what == 1 ? "  type " + show(typed) : "  Delete");
        bothWith("allocation failure", act);
        const State after = fieldState();
        if (!presenter.shown.empty()) {
            // The error box tells that nothing happened.
            presenter.shown.clear();
            if (after.text != before.text || after.caret != before.caret ||
                after.selectionStart != before.selectionStart ||
                after.selectionEnd != before.selectionEnd)
                fail("allocation failure", "the error box showed, yet the field changed: " +
                                               show(before) + " became " + show(after));
            giveOracleTheFieldsState();
            redoBeyond_ = after.redo;
        }
        compare("allocation failure");
    }

    // --- The end: every step undone and redone -------------------------------------

    void undoAndRedoEverything()
    {
        for (int i = 0; i < 200 && (edit_->isUndoAvailable() || field_->isUndoAvailable()); ++i) {
            if (!edit_->isUndoAvailable() && historyBelow_)
                break;
            log("undo at the end");
            both(
                "undo at the end", [&] { sendKey(field_, Qt::Key_Z, Ctrl); },
                [&] { sendKey(edit_, Qt::Key_Z, Ctrl); });
            compare("undo at the end");
        }
        for (int i = 0; i < 200 && (edit_->isRedoAvailable() || field_->isRedoAvailable()); ++i) {
            if (!edit_->isRedoAvailable() && redoBeyond_)
                break;
            log("redo at the end");
            both(
                "redo at the end", [&] { sendKey(field_, Qt::Key_Z, CtrlShift); },
                [&] { sendKey(edit_, Qt::Key_Z, CtrlShift); });
            compare("redo at the end");
        }
    }

    OracleChoices& choices_;
    LineField* field_ = nullptr;
    QLineEdit* edit_ = nullptr;
    std::vector<std::string> log_;
    std::string kind_;
    std::string mouseKind_;
    bool bidiScrolled_ = false;
    // The step undoes or redoes in the field what the oracle no longer holds.
    bool historyPastOracle_ = false;
    bool scrolledApartAtEdge_ = false;
    qsizetype caretBeforeStep_ = 0;
    QPoint lastOracleAt_;
    quint64 time_ = 1000;
    int textLeft_ = 0;
    QImage canvas_{1, 1, QImage::Format_ARGB32_Premultiplied};
    bool historyBelow_ = false;
    bool redoBeyond_ = false;
};

} // namespace

int SeededChoices::between(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random_);
}

MessagePresenter& oracleMessagePresenter()
{
    return presenter;
}

void traceOracleStates(bool on)
{
    traceStates = on;
}

DesktopKeys::DesktopKeys() : previous_(QGuiApplicationPrivate::platform_theme)
{
    theme_ = std::make_unique<DesktopKeysTheme>(previous_, QPlatformTheme::X11KeyboardScheme);
    QGuiApplicationPrivate::platform_theme = theme_.get();
}

DesktopKeys::~DesktopKeys()
{
    QGuiApplicationPrivate::platform_theme = previous_;
}

OracleRun runSequence(QWidget& window, int width, OracleChoices& choices, int steps)
{
    presenter.shown.clear();
    QGuiApplication::clipboard()->clear();
    FieldPair pair(window, width, choices);
    OracleRun result;
    try {
        pair.run(steps);
    } catch (const Difference& difference) {
        result.what = difference.what();
        result.kind = pair.kind();
    }
    result.log = pair.takeLog();
    return result;
}
