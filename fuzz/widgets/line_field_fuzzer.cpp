// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives a shown LineField (offscreen, the window's font and style) through a
// sequence of edits, keys, mouse clicks, input method events, accessibility
// calls, resizes and repaints decoded from the input, and checks after every
// step:
//  - where the step's effect on the text, the caret and the selection is
//    certain (setText, insert, removeText, caret and selection calls, the
//    clipboard and deleting keys, the accessible edits), that it happened;
//  - a copy of the text kept only from the field's accessibility events
//    equals text() as a screen reader gets it (each NUL as U+2400), and every caret and selection
//    event tells the field's state at that moment;
//  - caret, selection, first visible position and the input method's view
//    of the text lie within the text and agree with text();
//  - characterRect() and positionAt() stay inside the field and the text;
//  - the accessible text interface answers ranges that lie in the text and
//    hold text().mid() of them, told as to a screen reader.
// At the end every step is undone, which must bring back the empty start
// text, and as many steps redone, which must bring back the last text.

#include "app/accessible_interfaces.h"
#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/fuzzer_application.h"
#include "support/key_text.h"
#include "support/line_field_testing.h"
#include "view/window_font.h"
#include "widgets/line_field/line_field.h"
#include "widgets/message_presenter.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCharFormat>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>

namespace {

// A text as a screen reader gets it: the accessibility bus carries no NUL,
// so each stands as U+2400, one character for one.
QString told(QString text)
{
    text.replace(QChar(u'\0'), QChar(u'\u2400'));
    return text;
}

// No step here runs out of memory, so nothing may end in the error box.
class FailingPresenter : public MessagePresenter {
public:
    void showMessage(const QString& text) override { fail(text); }
    void showError(const QString& text) override { fail(text); }

private:
    static void fail(const QString& text)
    {
        std::fprintf(stderr, "the field showed a message: %s\n", qPrintable(text));
        std::abort();
    }
};

struct Application {
    Application()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application = std::make_unique<QApplication>(argc, argv);
        // The window's style: Fusion, whatever desktop theme is installed.
        QApplication::setStyle(QStringLiteral("Fusion"));
        installAccessibleInterfaces();
        setMessagePresenter(&presenter);
        window = std::make_unique<QWidget>();
        window->setFont(windowFont());
        window->resize(440, 90);
        window->show();
        window->activateWindow();
        for (int i = 0; i < 100 && !window->isActiveWindow(); ++i)
            QApplication::processEvents();
    }

    int argc = 1;
    char name[20] = "line_field_fuzzer";
    char* argv[2] = {name, nullptr};
    FailingPresenter presenter;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QWidget> window;
};

Application* app = nullptr;

// Short pieces of text that meet the field's hard cases: NUL and other
// control characters, lone and paired surrogates, combining marks, joiners,
// right-to-left letters, blanks, tabs and line breaks.
const std::array<QString, 24> kPieces = {
    QStringLiteral("0"),
    QStringLiteral("17"),
    QStringLiteral(" "),
    QString(QChar(u'\0')),
    QString(QChar(char16_t(0xD83D))),
    QString(QChar(char16_t(0xDE00))),
    QString::fromUtf16(u"\U0001F600"),
    QString::fromUtf16(u"\u0301"),
    QString::fromUtf16(u"e\u0301\u0308"),
    QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD"),
    QString::fromUtf16(u"\u0633\u0644\u0627\u0645"),
    QStringLiteral("\t"),
    QStringLiteral("\n"),
    QStringLiteral("\r\n"),
    QString::fromUtf16(u"\u2028"),
    QStringLiteral("ab"),
    QStringLiteral("Wort"),
    QStringLiteral("-"),
    QStringLiteral(". "),
    QString::fromUtf16(u"\u200D"),
    QString::fromUtf16(u"\u200F"),
    QString::fromUtf16(u"\uFFFC"),
    QString::fromUtf16(u"\U0001F469\u200D\U0001F467"),
    QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"),
};

constexpr int kMaxSteps = 400; // well below the undo history's 1000 steps

struct Expected {
    std::optional<QString> text;
    std::optional<qsizetype> caret;
    std::optional<qsizetype> anchor;
};

class FieldRun;
FieldRun* currentRun = nullptr;

class FieldRun {
public:
    explicit FieldRun(FuzzInput& input) : in_(input)
    {
        QGuiApplication::clipboard()->clear();
        field_ = new LineField(QString(), app->window.get());
        field_->setGeometry(8, 8, 121, 21);
        field_->show();
        field_->setFocus();
        currentRun = this;
        LineFieldTesting::setAccessibilityObserver(&FieldRun::observe);
        accessible_ = QAccessible::queryAccessibleInterface(field_);
        FUZZ_REQUIRE(accessible_ && accessible_->textInterface() &&
                         accessible_->editableTextInterface(),
                     "the field has no accessible text interfaces");
    }

    ~FieldRun()
    {
        LineFieldTesting::setAccessibilityObserver(nullptr);
        currentRun = nullptr;
        delete field_;
    }

    void run()
    {
        for (int steps = 0; steps < kMaxSteps && !in_.empty(); ++steps) {
            Expected expected;
            step(expected);
            check(expected);
        }
        undoAndRedoEverything();
    }

private:
    // --- Decoding ----------------------------------------------------------

    QString text()
    {
        QString result;
        const int pieces = in_.byte() % 6;
        for (int i = 0; i < pieces; ++i)
            result += kPieces[in_.byte() % kPieces.size()];
        return result;
    }

    // Mostly a position in or just past the text; sometimes anything.
    qsizetype position()
    {
        const std::uint8_t head = in_.byte();
        switch (head >> 6) {
        case 0:
        case 1:
            return head % (field_->length() + 3) - 1;
        case 2:
            return in_.value();
        default:
            switch (head & 3) {
            case 0:
                return std::numeric_limits<qsizetype>::max();
            case 1:
                return std::numeric_limits<qsizetype>::min();
            default:
                return qsizetype(in_.value()) << 20;
            }
        }
    }

    int offset()
    {
        const qsizetype value = position();
        return int(std::clamp<qsizetype>(value, std::numeric_limits<int>::min(),
                                         std::numeric_limits<int>::max()));
    }

    QPoint point()
    {
        const int x = int(in_.byte()) - 40; // -40 .. 215, the field is 0 .. 120
        const int y = int(in_.byte() % 48) - 12;
        return {x, y};
    }

    // --- Steps -------------------------------------------------------------

    // inputMethodQuery() is public in QWidget.
    QWidget* widget() const { return field_; }

    // The end of the selection that stays when the caret moves.
    qsizetype anchor() const
    {
        const qsizetype caret = field_->cursorPosition();
        if (!field_->hasSelectedText())
            return caret;
        return caret == field_->selectionStart() ? field_->selectionEnd()
                                                 : field_->selectionStart();
    }

    qsizetype clampToText(qsizetype value) const
    {
        return std::clamp<qsizetype>(value, 0, field_->length());
    }

    QString spliced(qsizetype start, qsizetype end, const QString& inserted) const
    {
        const QString old = field_->text();
        return old.left(start) + inserted + old.mid(end);
    }

    void expectReplacement(Expected& expected, qsizetype start, qsizetype end,
                           const QString& inserted) const
    {
        expected.text = spliced(start, end, inserted);
        expected.caret = expected.anchor = start + inserted.size();
    }

    void expectSelectionReplaced(Expected& expected, const QString& inserted) const
    {
        expectReplacement(expected, field_->selectionStart(), field_->selectionEnd(), inserted);
    }

    // A paste puts the clipboard's text over the selection; with nothing to
    // paste and nothing selected the text stays.
    void expectPaste(Expected& expected, const QString& clipboard) const
    {
        if (!clipboard.isEmpty() || field_->hasSelectedText())
            expectSelectionReplaced(expected, clipboard);
        else
            expected.text = field_->text();
    }

    void step(Expected& expected)
    {
        const std::uint8_t kind = in_.byte();
        switch (kind % 24) {
        case 0: {
            const QString value = text();
            field_->setText(value);
            expected.text = value;
            expected.caret = expected.anchor = 0;
            FUZZ_REQUIRE(field_->firstVisiblePosition() == 0, "setText kept the view scrolled");
            break;
        }
        case 1: {
            const QString value = text();
            expectSelectionReplaced(expected, value);
            field_->insert(value);
            break;
        }
        case 2: {
            const qsizetype start = position();
            const qsizetype end = position();
            const qsizetype from = clampToText(start);
            const qsizetype to = std::clamp<qsizetype>(end, from, field_->length());
            expectReplacement(expected, from, to, QString());
            field_->removeText(start, end);
            break;
        }
        case 3: {
            const qsizetype at = position();
            field_->setCursorPosition(at);
            expected.text = field_->text();
            expected.caret = expected.anchor = clampToText(at);
            break;
        }
        case 4: {
            const qsizetype start = position();
            const qsizetype length = position();
            field_->setSelection(start, length);
            expected.text = field_->text();
            expected.anchor = clampToText(start);
            qsizetype caret = 0;
            if (__builtin_add_overflow(*expected.anchor, length, &caret))
                caret = length < 0 ? 0 : field_->length();
            expected.caret = caret;
            break;
        }
        case 5:
            field_->selectAll();
            expected.caret = field_->length();
            expected.anchor = 0;
            break;
        case 6:
            expected.caret = expected.anchor = field_->cursorPosition();
            field_->deselect();
            break;
        case 7:
        case 8:
        case 9:
            keyStep(expected);
            break;
        case 10:
            typeStep(expected);
            break;
        case 11:
            if (in_.byte() & 1)
                field_->undo();
            else
                field_->redo();
            break;
        case 12:
        case 13:
            mouseStep(expected);
            break;
        case 14:
            resizeStep(expected);
            break;
        case 15:
            inputMethodStep();
            break;
        case 16:
        case 17:
            accessibleEditStep(expected);
            break;
        case 18:
            accessibleReadStep();
            break;
        case 19:
            expected.text = field_->text();
            if (in_.byte() & 1)
                field_->repaint();
            else
                (void)field_->grab();
            break;
        case 20:
            menuStep();
            break;
        case 21:
            inputMethodQueries();
            break;
        case 22:
            undoThenRedo();
            break;
        case 23:
            viewStep(expected);
            break;
        }
    }

    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };

    void keyStep(Expected& expected)
    {
        static constexpr std::array<Qt::Key, 17> keys = {
            Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Home, Qt::Key_End, Qt::Key_Backspace,
            Qt::Key_Delete, Qt::Key_Insert, Qt::Key_A,    Qt::Key_C,   Qt::Key_X,
            Qt::Key_V,      Qt::Key_Z,      Qt::Key_Y,    Qt::Key_Up,  Qt::Key_Escape,
            Qt::Key_Return, Qt::Key_Tab,
        };
        const Qt::Key key = keys[in_.byte() % keys.size()];
        const std::uint8_t bits = in_.byte();
        Qt::KeyboardModifiers modifiers;
        if (bits & 1)
            modifiers |= Qt::ShiftModifier;
        if (bits & 2)
            modifiers |= Qt::ControlModifier;
        if ((bits & 0x1C) == 0x1C)
            modifiers |= Qt::AltModifier;
        const bool shift = modifiers == Qt::ShiftModifier;
        const bool control = modifiers == Qt::ControlModifier;
        const bool plain = modifiers == Qt::NoModifier;
        const bool selected = field_->hasSelectedText();
        const QString selection = field_->selectedText();
        const QString clipboard = QGuiApplication::clipboard()->text();
        const qsizetype caret = field_->cursorPosition();
        const qsizetype anchor = this->anchor();
        std::optional<QString> expectClipboard;

        switch (key) {
        case Qt::Key_Home:
        case Qt::Key_End:
            if (plain || shift) {
                expected.text = field_->text();
                expected.caret = key == Qt::Key_Home ? 0 : field_->length();
                expected.anchor = shift ? anchor : *expected.caret;
            }
            break;
        case Qt::Key_Left:
        case Qt::Key_Right:
            expected.text = field_->text();
            if (plain && selected)
                expected.caret = expected.anchor =
                    key == Qt::Key_Left ? field_->selectionStart() : field_->selectionEnd();
            if (shift)
                expected.anchor = anchor;
            break;
        case Qt::Key_Backspace:
            if ((plain || control) && selected) {
                expectSelectionReplaced(expected, QString());
            } else if (plain) {
                const QString old = field_->text();
                qsizetype from = std::max<qsizetype>(caret - 1, 0);
                if (from > 0 && old.at(from).isLowSurrogate() && old.at(from - 1).isHighSurrogate())
                    --from;
                expectReplacement(expected, from, caret, QString());
            }
            break;
        case Qt::Key_Delete:
            if ((plain || control) && selected) {
                expectSelectionReplaced(expected, QString());
            } else if (shift) {
                if (selected) {
                    expectSelectionReplaced(expected, QString());
                    expectClipboard = selection;
                } else {
                    expected.text = field_->text();
                }
            } else if (plain && caret == field_->length()) {
                expected.text = field_->text();
            }
            break;
        case Qt::Key_X:
            if (control) {
                if (selected) {
                    expectSelectionReplaced(expected, QString());
                    expectClipboard = selection;
                } else {
                    expected.text = field_->text();
                    expected.caret = caret;
                    expected.anchor = anchor;
                }
            }
            break;
        case Qt::Key_C:
        case Qt::Key_Insert:
            if (control) {
                expected.text = field_->text();
                expected.caret = caret;
                expected.anchor = anchor;
                expectClipboard = selected ? selection : clipboard;
            }
            if (key == Qt::Key_Insert && shift)
                expectPaste(expected, clipboard);
            break;
        case Qt::Key_V:
            if (control)
                expectPaste(expected, clipboard);
            break;
        case Qt::Key_A:
            if (control) {
                expected.text = field_->text();
                expected.caret = field_->length();
                expected.anchor = 0;
            }
            break;
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Tab:
            // Their texts are control characters: the field types nothing
            // and leaves them to the window.
            expected.text = field_->text();
            expected.caret = caret;
            expected.anchor = anchor;
            expectClipboard = clipboard;
            // Tab and Shift+Tab move the focus along the window's chain, in
            // which the field stands alone: one that has the focus keeps it,
            // one without it gets it, and like QLineEdit selects everything
            // when nothing is selected.
            if (key == Qt::Key_Tab && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)) &&
                !field_->hasFocus() && !selected) {
                expected.caret = field_->length();
                expected.anchor = 0;
            }
            break;
        default:
            break;
        }

        QKeyEvent press(QEvent::KeyPress, key, modifiers, keyText(key, modifiers));
        QApplication::sendEvent(field_, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, keyText(key, modifiers));
        QApplication::sendEvent(field_, &release);

        if (expectClipboard)
            FUZZ_REQUIRE(QGuiApplication::clipboard()->text() == *expectClipboard,
                         "copy or cut left another text in the clipboard");
    }

    // Typing: the field takes the text at the caret or leaves everything as
    // it was (control characters, Ctrl combinations).
    void typeStep(Expected& expected)
    {
        const QString typed = text();
        const Qt::KeyboardModifiers modifiers =
            in_.byte() & 1 ? Qt::NoModifier : Qt::KeyboardModifiers(Qt::ShiftModifier);
        const QString before = field_->text();
        const qsizetype caret = field_->cursorPosition();
        const qsizetype anchor = this->anchor();
        const QString typedInto = spliced(field_->selectionStart(), field_->selectionEnd(), typed);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, modifiers, typed);
        QApplication::sendEvent(field_, &press);
        // Typing the selected text over itself changes only the caret.
        const qsizetype typedEnd = std::min(caret, anchor) + typed.size();
        if (!typed.isEmpty() && field_->text() == typedInto &&
            field_->cursorPosition() == typedEnd && !field_->hasSelectedText())
            return;
        FUZZ_REQUIRE(field_->text() == before, "typing changed the text otherwise");
        expected.caret = caret;
        expected.anchor = anchor;
    }

    void mouseStep(Expected& expected)
    {
        static constexpr std::array<QEvent::Type, 4> types = {
            QEvent::MouseButtonPress, QEvent::MouseMove, QEvent::MouseButtonRelease,
            QEvent::MouseButtonDblClick};
        const QEvent::Type type = types[in_.byte() % types.size()];
        const std::uint8_t bits = in_.byte();
        const Qt::MouseButton button = bits & 1 ? Qt::RightButton : Qt::LeftButton;
        const Qt::KeyboardModifiers modifiers =
            bits & 2 ? Qt::KeyboardModifiers(Qt::ShiftModifier) : Qt::NoModifier;
        const QPoint at = point();
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease || (type == QEvent::MouseMove && (bits & 4))
                ? Qt::NoButton
                : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(at), QPointF(field_->mapToGlobal(at)),
                          type == QEvent::MouseMove ? Qt::NoButton : button, buttons, modifiers);
        expected.text = field_->text();
        QApplication::sendEvent(field_, &event);
    }

    void resizeStep(Expected& expected)
    {
        expected.text = field_->text();
        expected.caret = field_->cursorPosition();
        expected.anchor = anchor();
        const int width = in_.byte() % 4 == 0 ? 0 : in_.byte() + in_.byte() % 200;
        const int height = in_.byte() % 8 == 0 ? int(in_.byte() % 40) : 21;
        field_->resize(width, height);
    }

    void viewStep(Expected& expected)
    {
        expected.text = field_->text();
        switch (in_.byte() % 4) {
        case 0:
            field_->setLayoutDirection(
                field_->layoutDirection() == Qt::LeftToRight ? Qt::RightToLeft : Qt::LeftToRight);
            break;
        case 1: {
            QFont font = windowFont();
            font.setPixelSize(1 + in_.byte() % 40);
            field_->setFont(font);
            break;
        }
        case 2:
            field_->clearFocus();
            break;
        default:
            field_->setFocus(Qt::TabFocusReason);
            break;
        }
    }

    void inputMethodStep()
    {
        const QString preedit = text();
        QList<QInputMethodEvent::Attribute> attributes;
        const int count = in_.byte() % 4;
        for (int i = 0; i < count; ++i) {
            const std::uint8_t what = in_.byte() % 3;
            const int start = offset();
            const int length = offset();
            if (what == 0) {
                attributes.append({QInputMethodEvent::Cursor, start, length});
            } else if (what == 1) {
                QTextCharFormat format;
                format.setFontUnderline(true);
                attributes.append({QInputMethodEvent::TextFormat, start, length, format});
            } else {
                attributes.append({QInputMethodEvent::Selection, start, length});
            }
        }
        QInputMethodEvent event(preedit, attributes);
        const QString commit = text();
        if (in_.byte() & 1)
            event.setCommitString(commit, offset(), offset());
        else
            event.setCommitString(commit);
        QApplication::sendEvent(field_, &event);
    }

    void inputMethodQueries()
    {
        const QString text = field_->text();
        const QString surrounding = widget()->inputMethodQuery(Qt::ImSurroundingText).toString();
        const QString before = widget()->inputMethodQuery(Qt::ImTextBeforeCursor).toString();
        const QString after = widget()->inputMethodQuery(Qt::ImTextAfterCursor).toString();
        const int cursor = widget()->inputMethodQuery(Qt::ImCursorPosition).toInt();
        const int anchor = widget()->inputMethodQuery(Qt::ImAnchorPosition).toInt();
        const qlonglong absolute = widget()->inputMethodQuery(Qt::ImAbsolutePosition).toLongLong();
        FUZZ_REQUIRE(before + after == surrounding, "the text around the caret is split wrongly");
        FUZZ_REQUIRE(cursor == before.size(), "the input method's caret is not after its text");
        FUZZ_REQUIRE(anchor >= 0 && anchor <= surrounding.size(),
                     "the input method's anchor lies outside its text");
        FUZZ_REQUIRE(absolute == field_->cursorPosition(), "the absolute caret is another");
        const qsizetype from = absolute - cursor;
        FUZZ_REQUIRE(from >= 0 && text.mid(from, surrounding.size()) == surrounding,
                     "the input method sees a text that is not the field's");
        const QString selection = widget()->inputMethodQuery(Qt::ImCurrentSelection).toString();
        FUZZ_REQUIRE(field_->selectedText().contains(selection),
                     "the input method sees another selection");
        for (const Qt::InputMethodQuery query :
             {Qt::ImCursorRectangle, Qt::ImAnchorRectangle, Qt::ImFont, Qt::ImHints,
              Qt::ImInputItemClipRectangle, Qt::ImEnabled, Qt::ImMaximumTextLength})
            (void)widget()->inputMethodQuery(query);
    }

    void accessibleEditStep(Expected& expected)
    {
        QAccessibleEditableTextInterface* edit = accessible_->editableTextInterface();
        QAccessibleTextInterface* text = accessible_->textInterface();
        switch (in_.byte() % 6) {
        case 0: {
            const int at = offset();
            const QString inserted = this->text();
            if (!inserted.isEmpty())
                expectReplacement(expected, resolved(at), resolved(at), inserted);
            else
                expected.text = field_->text();
            edit->insertText(at, inserted);
            break;
        }
        case 1: {
            const int start = offset();
            const int end = offset();
            const qsizetype from = resolved(start);
            const qsizetype to = resolved(end);
            if (from < to)
                expectReplacement(expected, from, to, QString());
            else
                expected.text = field_->text();
            edit->deleteText(start, end);
            break;
        }
        case 2: {
            const int start = offset();
            const int end = offset();
            const QString inserted = this->text();
            const qsizetype from = resolved(start);
            const qsizetype to = std::max(from, resolved(end));
            if (!inserted.isEmpty() || from < to)
                expectReplacement(expected, from, to, inserted);
            else
                expected.text = field_->text();
            edit->replaceText(start, end, inserted);
            break;
        }
        case 3: {
            const int start = offset();
            const int end = offset();
            expected.text = field_->text();
            expected.anchor = resolved(start);
            expected.caret = resolved(end);
            text->setSelection(0, start, end);
            break;
        }
        case 4: {
            const int at = offset();
            expected.text = field_->text();
            expected.caret = expected.anchor = resolved(at);
            text->setCursorPosition(at);
            break;
        }
        default: {
            const QString value = this->text();
            expected.text = value;
            expected.caret = expected.anchor = 0;
            accessible_->setText(QAccessible::Value, value);
            break;
        }
        }
    }

    // An accessible offset in the text: -2 the caret, -1 the end.
    qsizetype resolved(int offset) const
    {
        if (offset == -2)
            return field_->cursorPosition();
        if (offset == -1)
            return field_->length();
        return clampToText(offset);
    }

    void accessibleReadStep()
    {
        QAccessibleTextInterface* text = accessible_->textInterface();
        const QString whole = told(field_->text());
        const qsizetype length = whole.size();
        FUZZ_REQUIRE(text->characterCount() == length, "characterCount is not the length");
        FUZZ_REQUIRE(accessible_->text(QAccessible::Value) == whole, "the value is another text");

        const int start = offset();
        const int end = offset();
        const qsizetype from = resolved(start);
        const qsizetype to = resolved(end);
        FUZZ_REQUIRE(text->text(start, end) == (from < to ? whole.mid(from, to - from) : QString()),
                     "the accessible text range is another text");

        const int at = offset();
        const qsizetype atText = at == -2 ? field_->cursorPosition() : at == -1 ? length : at;
        static constexpr std::array<QAccessible::TextBoundaryType, 5> boundaries = {
            QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
            QAccessible::LineBoundary, QAccessible::NoBoundary};
        for (const QAccessible::TextBoundaryType boundary : boundaries) {
            for (int item = 0; item < 3; ++item) {
                int itemStart = -7;
                int itemEnd = -7;
                const QString found =
                    item == 0   ? text->textBeforeOffset(at, boundary, &itemStart, &itemEnd)
                    : item == 1 ? text->textAtOffset(at, boundary, &itemStart, &itemEnd)
                                : text->textAfterOffset(at, boundary, &itemStart, &itemEnd);
                if (itemStart == -1 && itemEnd == -1) {
                    FUZZ_REQUIRE(found.isEmpty(), "no item, but a text");
                    continue;
                }
                FUZZ_REQUIRE(0 <= itemStart && itemStart < itemEnd && itemEnd <= length,
                             "an accessible item lies outside the text");
                FUZZ_REQUIRE(found == whole.mid(itemStart, itemEnd - itemStart),
                             "an accessible item's text is not the text of its range");
                if (boundary == QAccessible::LineBoundary || boundary == QAccessible::NoBoundary)
                    continue;
                if (item == 0)
                    FUZZ_REQUIRE(itemEnd <= atText, "the item before ends after the offset");
                else if (item == 1)
                    FUZZ_REQUIRE(itemStart <= atText && atText < itemEnd,
                                 "the item at the offset does not hold it");
                else
                    FUZZ_REQUIRE(itemStart > atText, "the item after starts before the offset");
            }
        }

        int selectionStart = -7;
        int selectionEnd = -7;
        text->selection(0, &selectionStart, &selectionEnd);
        FUZZ_REQUIRE(text->selectionCount() == (field_->hasSelectedText() ? 1 : 0),
                     "the accessible selection count is wrong");
        if (field_->hasSelectedText())
            FUZZ_REQUIRE(selectionStart == field_->selectionStart() &&
                             selectionEnd == field_->selectionEnd(),
                         "the accessible selection is another");
        FUZZ_REQUIRE(text->cursorPosition() == field_->cursorPosition(),
                     "the accessible caret is another");
        const int pointed = text->offsetAtPoint(field_->mapToGlobal(point()));
        FUZZ_REQUIRE(pointed >= -1 && pointed <= length, "offsetAtPoint lies outside the text");
        (void)text->characterRect(at);
        int attributesStart = 0;
        int attributesEnd = 0;
        (void)text->attributes(at, &attributesStart, &attributesEnd);
        if (in_.byte() & 1)
            text->scrollToSubstring(offset(), offset());
    }

    void menuStep()
    {
        std::unique_ptr<QMenu> menu(field_->createStandardContextMenu());
        QList<QAction*> actions;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                actions.append(action);
        QAction* chosen = actions.value(in_.byte() % (actions.size() + 1));
        if (chosen && chosen->isEnabled())
            chosen->trigger();
    }

    void undoThenRedo()
    {
        if (!field_->isUndoAvailable())
            return;
        const QString before = field_->text();
        field_->undo();
        checkState();
        FUZZ_REQUIRE(field_->isRedoAvailable(), "an undone step cannot be redone");
        field_->redo();
        FUZZ_REQUIRE(field_->text() == before, "undo and redo changed the text");
    }

    void undoAndRedoEverything()
    {
        const QString last = field_->text();
        int undone = 0;
        while (field_->isUndoAvailable()) {
            field_->undo();
            checkState();
            FUZZ_REQUIRE(++undone <= kMaxSteps, "undo never runs out");
        }
        FUZZ_REQUIRE(field_->text().isEmpty(), "undoing every step left a text");
        // Steps undone earlier may wait for a redo beyond the last text.
        for (; undone > 0; --undone) {
            FUZZ_REQUIRE(field_->isRedoAvailable(), "an undone step cannot be redone");
            field_->redo();
            checkState();
        }
        FUZZ_REQUIRE(field_->text() == last, "redoing every step did not bring back the text");
    }

    // --- Checks ------------------------------------------------------------

    void check(const Expected& expected)
    {
        if (expected.text)
            FUZZ_REQUIRE(field_->text() == *expected.text, "the text is not the expected one");
        if (expected.caret)
            FUZZ_REQUIRE(field_->cursorPosition() == clampToText(*expected.caret),
                         "the caret is not where expected");
        if (expected.anchor)
            FUZZ_REQUIRE(anchor() == clampToText(*expected.anchor),
                         "the selection's anchor is not where expected");
        checkState();
    }

    void checkState()
    {
        const QString text = field_->text();
        const qsizetype length = field_->length();
        FUZZ_REQUIRE(length == text.size(), "length() is not the text's size");
        FUZZ_REQUIRE(mirror_ == told(text), "the accessibility events tell another text");
        const qsizetype caret = field_->cursorPosition();
        FUZZ_REQUIRE(0 <= caret && caret <= length, "the caret lies outside the text");
        const qsizetype start = field_->selectionStart();
        const qsizetype end = field_->selectionEnd();
        FUZZ_REQUIRE(0 <= start && start <= end && end <= length,
                     "the selection lies outside the text");
        FUZZ_REQUIRE(field_->hasSelectedText() == (start < end), "hasSelectedText is wrong");
        FUZZ_REQUIRE(caret == start || caret == end, "the caret is not at an end of the selection");
        FUZZ_REQUIRE(field_->selectedText() == text.mid(start, end - start),
                     "selectedText is not the selected part of the text");
        const qsizetype first = field_->firstVisiblePosition();
        FUZZ_REQUIRE(0 <= first && first <= length, "the view starts outside the text");

        const qsizetype a = in_.byte() % (length + 3) - 1;
        const qsizetype b = in_.byte() % (length + 3) - 1;
        const qsizetype from = std::clamp<qsizetype>(a, 0, length);
        const qsizetype to = std::clamp<qsizetype>(b, from, length);
        FUZZ_REQUIRE(field_->textRange(a, b) == text.mid(from, to - from),
                     "textRange is not the text's part");

        // A left-to-right text is cut at the field's right edge, a
        // right-to-left one at its left edge: a visible character starts
        // (left to right) or ends (right to left) inside the field.
        const bool rightToLeft = field_->textDirection() == Qt::RightToLeft;
        for (qsizetype position = first; position < std::min(length, first + 80); ++position) {
            const QRect rect = field_->characterRect(position);
            if (rect.isEmpty())
                continue;
            if (rightToLeft)
                FUZZ_REQUIRE(rect.right() >= 0 && rect.right() < field_->width(),
                             "a visible character ends outside the field");
            else
                FUZZ_REQUIRE(rect.left() >= 0 && rect.left() < field_->width(),
                             "a visible character starts outside the field");
        }
        for (int i = 0; i < 3; ++i) {
            const qsizetype at = field_->positionAt(point());
            FUZZ_REQUIRE(at >= -1 && at <= length, "positionAt lies outside the text");
        }
        FUZZ_REQUIRE(!mirrorFailure_, mirrorFailure_);
    }

    // The field reports its changes to accessibility; keep the text they tell.
    static void observe(QAccessibleEvent* event)
    {
        FieldRun* run = currentRun;
        if (!run || event->object() != run->field_)
            return;
        run->record(event);
    }

    void record(QAccessibleEvent* event)
    {
        auto replace = [&](int position, const QString& removed, const QString& inserted) {
            if (position < 0 || position > mirror_.size() ||
                mirror_.mid(position, removed.size()) != removed) {
                mirrorFailure_ = "a change event removes a text that was not there";
                return;
            }
            mirror_.replace(position, removed.size(), inserted);
            if (mirror_ != told(field_->text()))
                mirrorFailure_ = "a change event tells another change than the field made";
        };
        switch (event->type()) {
        case QAccessible::TextInserted: {
            auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
            replace(insert->changePosition(), QString(), insert->textInserted());
            break;
        }
        case QAccessible::TextRemoved: {
            auto* remove = static_cast<QAccessibleTextRemoveEvent*>(event);
            replace(remove->changePosition(), remove->textRemoved(), QString());
            break;
        }
        case QAccessible::TextUpdated: {
            auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            replace(update->changePosition(), update->textRemoved(), update->textInserted());
            break;
        }
        case QAccessible::TextCaretMoved: {
            auto* moved = static_cast<QAccessibleTextCursorEvent*>(event);
            if (moved->cursorPosition() != field_->cursorPosition())
                mirrorFailure_ = "a caret event tells another caret";
            break;
        }
        case QAccessible::TextSelectionChanged: {
            auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
            const bool selected = field_->hasSelectedText();
            if (selection->cursorPosition() != field_->cursorPosition() ||
                selection->selectionStart() != (selected ? field_->selectionStart() : -1) ||
                selection->selectionEnd() != (selected ? field_->selectionEnd() : -1))
                mirrorFailure_ = "a selection event tells another selection";
            break;
        }
        default:
            break;
        }
    }

    FuzzInput& in_;
    LineField* field_ = nullptr;
    QAccessibleInterface* accessible_ = nullptr;
    QString mirror_;
    const char* mirrorFailure_ = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One for the whole run, ended by exit(): Qt cannot start a second
    // application.
    app = &fuzzerApplication<Application>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    FieldRun run(input);
    run.run();
    return 0;
}
