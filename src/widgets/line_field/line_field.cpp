// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/line_field/line_field.h"

#include "widgets/error_report.h"
#include "widgets/line_field/line_field_accessible.h"
#include "widgets/line_field/to_int.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <vector>

namespace {

// The undo history holds at most about this many characters of text; a step
// that would pass it forgets the older steps.
constexpr qsizetype kHistoryBudget = qsizetype(16) << 20;

// The undo history keeps at most this many steps.
constexpr int kUndoSteps = 1000;

// Room left after a rebuilt text, so that typing goes on in place.
constexpr qsizetype kMaxSlack = 65536;

LineField::AllocationCheck allocationCheck = nullptr;
LineField::AccessibilityObserver accessibilityObserver = nullptr;

// The text's direction is read from at most this many characters at its
// start (as many as the view lays out at most); a text with no strong
// character in them is left to right. Reading more would cost a pasted list
// of numbers more than the paste itself.
constexpr qsizetype kDirectionReach = 16384;

// What a scan for the first strong character found in [from, to): whether
// and where it is, whether it is right to left, the isolate depth at the end
// of the range, and whether an isolate opened.
struct DirectionScan {
    bool found = false;
    qsizetype at = 0;
    bool rightToLeft = false;
    int depth = 0;
    bool isolated = false;
};

// Reads as QString::isRightToLeft() does: strong characters inside isolates
// do not count, and an unpaired surrogate is neutral. A character that
// starts before `to` is read whole.
DirectionScan scanDirection(QStringView text, qsizetype from, qsizetype to, int depth)
{
    DirectionScan scan;
    scan.depth = depth;
    const char16_t* units = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = from; i < to; ++i) {
        // ASCII but letters (digits, blanks, signs) is neither strong nor an
        // isolate: a list of numbers is passed over in a tight loop.
        while (i < to && units[i] < 0x80 && char16_t((units[i] | 0x20) - u'a') > u'z' - u'a')
            ++i;
        if (i == to)
            break;
        char32_t code = units[i];
        const qsizetype start = i;
        if (QChar::isSurrogate(code)) {
            if (!QChar::isHighSurrogate(code) || i + 1 >= text.size() ||
                !text[i + 1].isLowSurrogate())
                continue;
            code = QChar::surrogateToUcs4(text[start], text[++i]);
        }
        switch (QChar::direction(code)) {
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
            ++scan.depth;
            scan.isolated = true;
            break;
        case QChar::DirPDI:
            if (scan.depth > 0)
                --scan.depth;
            break;
        case QChar::DirL:
        case QChar::DirR:
        case QChar::DirAL:
            if (scan.depth == 0) {
                scan.found = true;
                scan.at = start;
                scan.rightToLeft = QChar::direction(code) != QChar::DirL;
                return scan;
            }
            break;
        default:
            break;
        }
    }
    scan.at = to;
    return scan;
}

} // namespace

// Events are made only when someone listens: they hold the changed text.
bool LineField::accessibilityWanted()
{
    return accessibilityObserver || QAccessible::isActive();
}

// A screen reader that cannot be told (memory running out) misses the event:
// the change it reports is made and stays.
void LineField::postAccessibilityEvent(QAccessibleEvent* event) noexcept
{
    try {
        if (accessibilityObserver)
            accessibilityObserver(event);
        else
            QAccessible::updateAccessibility(event);
    } catch (...) {
    }
}

// One undo step: the replacements made in it, in order, with the caret and
// anchor before and after it. Steps group as QLineEdit groups its own: a run
// of typing, of Backspaces or of Deletes is one step, and so is a removed
// selection with what follows it directly (typing over a selection); a caret
// move, a paste or a command starts a new step. The field has already made
// the change when the command is pushed, so its first redo() does nothing.
class LineField::EditCommand : public QUndoCommand {
public:
    EditCommand(LineField& field, qsizetype start, QString removed, QString inserted,
                qsizetype caretBefore, qsizetype anchorBefore, qsizetype caretAfter,
                qsizetype anchorAfter, EditRun first, EditRun last, bool separate)
        : field_(field), caretBefore_(caretBefore), anchorBefore_(anchorBefore),
          caretAfter_(caretAfter), anchorAfter_(anchorAfter), first_(first), last_(last),
          separate_(separate)
    {
        parts_.push_back({start, std::move(removed), std::move(inserted)});
        field_.historyChars_ += held();
    }

    ~EditCommand() override { field_.historyChars_ -= held(); }

    int id() const override { return 1; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const EditCommand*>(other);
        if (next->separate_ || last_ == EditRun::Other || next->first_ == EditRun::Other ||
            (last_ != EditRun::Selection && last_ != next->first_))
            return false;
        const Part& added = next->parts_.front();
        Part& part = parts_.back();
        const qsizetype before = held();
        if (added.removed.isEmpty() && added.start == part.start + part.inserted.size()) {
            part.inserted.append(added.inserted); // typing on
        } else if (added.inserted.isEmpty() && part.inserted.isEmpty() &&
                   added.start == part.start) {
            part.removed.append(added.removed); // Delete after Delete
        } else if (added.inserted.isEmpty() && part.inserted.isEmpty() &&
                   added.start + added.removed.size() == part.start) {
            part.removed.prepend(added.removed); // Backspace after Backspace
            part.start = added.start;
        } else {
            parts_.push_back(added);
        }
        field_.historyChars_ += held() - before;
        caretAfter_ = next->caretAfter_;
        anchorAfter_ = next->anchorAfter_;
        last_ = next->last_;
        return true;
    }

    void undo() override
    {
        for (auto part = parts_.crbegin(); part != parts_.crend(); ++part)
            field_.replaceText(part->start, part->inserted.size(), part->removed, caretBefore_,
                               anchorBefore_);
    }

    void redo() override
    {
        if (alreadyDone_) {
            alreadyDone_ = false;
            return;
        }
        for (const Part& part : parts_)
            field_.replaceText(part.start, part.removed.size(), part.inserted, caretAfter_,
                               anchorAfter_);
    }

    qsizetype held() const
    {
        qsizetype chars = 0;
        for (const Part& part : parts_)
            chars += part.removed.size() + part.inserted.size();
        return chars;
    }

    // Whether a step was ended before this one began.
    bool separate() const { return separate_; }
    // Redoing this step shows the selection that the next step began with:
    // the first one only, as QLineEdit's separator between them stays when
    // that step is undone and another takes its place.
    void setStateAfter(qsizetype caret, qsizetype anchor)
    {
        if (sealed_)
            return;
        sealed_ = true;
        caretAfter_ = caret;
        anchorAfter_ = anchor;
    }

private:
    struct Part {
        qsizetype start;
        QString removed;
        QString inserted;
    };
    LineField& field_;
    std::vector<Part> parts_;
    qsizetype caretBefore_;
    qsizetype anchorBefore_;
    qsizetype caretAfter_;
    qsizetype anchorAfter_;
    EditRun first_;
    EditRun last_;
    bool separate_;
    bool sealed_ = false;
    bool alreadyDone_ = true;
};

LineField::LineField(const QString& text, QWidget* parent)
    : QWidget(parent), text_(text), history_(std::make_unique<QUndoStack>())
{
    installLineFieldAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    setCursor(Qt::IBeamCursor);
    history_->setUndoLimit(kUndoSteps);
    updateTextDirection(0, 0, text_.size());
}

LineField::~LineField()
{
    // The commands count themselves out of historyChars_ as they go.
    history_.reset();
}

// --- The text's direction ------------------------------------------------------

Qt::LayoutDirection LineField::textDirection() const
{
    return rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight;
}

// Everything before the deciding character was read at isolate depth 0
// without finding a strong character, so an edit before it needs only its
// own characters read, as long as no isolate is open after them and the
// deciding character is still there. A text of digits and blanks has no
// strong character: typing into it reads only what is typed, and a pasted
// list reads at most kDirectionReach characters.
void LineField::updateTextDirection(qsizetype start, qsizetype removedLength,
                                    qsizetype insertedLength) noexcept
{
    const QStringView text(text_);
    const qsizetype limit = std::min(text.size(), kDirectionReach);
    const qsizetype oldAt = directionAt_;
    const bool oldFound = directionFound_;
    const bool oldRightToLeft = rightToLeft_;
    const qsizetype growth = insertedLength - removedLength;
    // A surrogate pair cut at the start of the edit is read again whole.
    if (start > 0 && text[start - 1].isHighSurrogate()) {
        --start;
        ++removedLength;
        ++insertedLength;
    }
    if (directionIsolated_) {
        start = 0;
        removedLength = text.size() - growth;
        insertedLength = text.size();
    } else if (start > oldAt) {
        return;
    }
    const qsizetype insertedEnd = std::min(start + insertedLength, limit);
    DirectionScan scan = scanDirection(text, start, insertedEnd, 0);
    if (!scan.found) {
        qsizetype from = insertedEnd;
        if (scan.depth == 0 && start + removedLength <= oldAt) {
            // The old text up to its deciding character was read before.
            from = std::min(oldAt + growth, limit);
            if (oldFound && from < limit) {
                scan.found = true;
                scan.at = from;
                scan.rightToLeft = oldRightToLeft;
            } else if (oldFound) {
                from = limit;
            }
        }
        if (!scan.found) {
            const bool isolated = scan.isolated;
            scan = scanDirection(text, from, limit, scan.depth);
            scan.isolated = scan.isolated || isolated;
        }
    }
    directionFound_ = scan.found;
    directionAt_ = scan.found ? scan.at : limit;
    rightToLeft_ = scan.found && scan.rightToLeft;
    directionIsolated_ = scan.isolated;
}

void LineField::setAllocationCheck(AllocationCheck check)
{
    allocationCheck = check;
}

void LineField::setAccessibilityObserver(AccessibilityObserver observer)
{
    accessibilityObserver = observer;
}

// --- Text and selection ----------------------------------------------------

QString LineField::text() const
{
    return text_;
}

void LineField::setText(const QString& text)
{
    clearPreedit();
    if (text == text_) {
        setCaretAndAnchor(0, 0);
    } else {
        edit(0, length(), text, 0, 0, EditKind::WholeText);
    }
    firstVisible_ = 0;
    invalidateSlice();
    separateEdits();
    update();
}

void LineField::clear()
{
    setText(QString());
}

qsizetype LineField::length() const
{
    return text_.size();
}

QString LineField::textRange(qsizetype start, qsizetype end) const
{
    start = std::clamp<qsizetype>(start, 0, length());
    end = std::clamp<qsizetype>(end, start, length());
    return text_.mid(start, end - start);
}

qsizetype LineField::cursorPosition() const
{
    return caret_;
}

void LineField::setCursorPosition(qsizetype position)
{
    moveCaret(position, false);
}

bool LineField::hasSelectedText() const
{
    return caret_ != anchor_;
}

qsizetype LineField::selectionStart() const
{
    return std::min(caret_, anchor_);
}

qsizetype LineField::selectionEnd() const
{
    return std::max(caret_, anchor_);
}

QString LineField::selectedText() const
{
    return textRange(selectionStart(), selectionEnd());
}

void LineField::setSelection(qsizetype start, qsizetype length)
{
    start = std::clamp<qsizetype>(start, 0, this->length());
    // Held within the text before it is added: any length, no overflow.
    length = std::clamp<qsizetype>(length, -start, this->length() - start);
    setCaretAndAnchor(start + length, start);
    ensureCaretVisible();
    restartBlinking();
}

void LineField::deselect()
{
    setCaretAndAnchor(caret_, caret_);
}

void LineField::selectAll()
{
    // As QLineEdit, which moves the caret to the start and then selects to
    // the end: the undo step ends unless the text is empty.
    if (length() > 0)
        separateEdits();
    setCaretAndAnchor(length(), 0);
    ensureCaretVisible();
    restartBlinking();
}

void LineField::insert(const QString& text)
{
    const qsizetype start = selectionStart();
    const qsizetype caret = start + text.size();
    edit(start, selectionEnd(), text, caret, caret, EditKind::Other);
}

void LineField::removeText(qsizetype start, qsizetype end)
{
    start = std::clamp<qsizetype>(start, 0, length());
    end = std::clamp<qsizetype>(end, start, length());
    edit(start, end, QString(), start, start, EditKind::Other);
}

void LineField::moveCaret(qsizetype position, bool extend)
{
    position = std::clamp<qsizetype>(position, 0, length());
    // As QLineEdit: a caret move ends the undo step, a move in place not.
    if (position != caret_)
        separateEdits();
    setCaretAndAnchor(position, extend ? anchor_ : position);
    ensureCaretVisible();
    restartBlinking();
    if (extend)
        schedulePrimarySelection();
}

void LineField::setCaretAndAnchor(qsizetype caret, qsizetype anchor)
{
    caret = std::clamp<qsizetype>(caret, 0, length());
    anchor = std::clamp<qsizetype>(anchor, 0, length());
    const qsizetype oldCaret = caret_;
    const bool hadSelection = hasSelectedText();
    const qsizetype oldStart = selectionStart();
    const qsizetype oldEnd = selectionEnd();
    caret_ = caret;
    anchor_ = anchor;
    const bool selectionMoved = (hadSelection || hasSelectedText()) &&
                                (oldStart != selectionStart() || oldEnd != selectionEnd());
    if (caret_ == oldCaret && !selectionMoved)
        return;
    if (accessibilityWanted()) {
        if (selectionMoved) {
            QAccessibleTextSelectionEvent event(this,
                                                hasSelectedText() ? toInt(selectionStart()) : -1,
                                                hasSelectedText() ? toInt(selectionEnd()) : -1);
            event.setCursorPosition(toInt(caret_));
            postAccessibilityEvent(&event);
        } else {
            QAccessibleTextCursorEvent event(this, toInt(caret_));
            postAccessibilityEvent(&event);
        }
    }
    update();
    if (caret_ != oldCaret)
        emit cursorPositionChanged(oldCaret, caret_);
    if (selectionMoved)
        emit selectionChanged();
}

// --- Editing ---------------------------------------------------------------

void LineField::edit(qsizetype start, qsizetype end, const QString& inserted, qsizetype caret,
                     qsizetype anchor, EditKind kind)
{
    start = std::clamp<qsizetype>(start, 0, length());
    end = std::clamp<qsizetype>(end, start, length());
    if (start == end && inserted.isEmpty()) {
        setCaretAndAnchor(caret, anchor);
        ensureCaretVisible();
        return;
    }
    const qsizetype removedLength = end - start;
    const QString removed = removedLength == length() ? text_ : text_.mid(start, removedLength);
    std::optional<QString> prepared = prepareReplacement(start, removedLength, inserted);

    // The runs the step begins and ends with: removing the selection
    // always begins a new step, as do the edits that are not keystrokes.
    const bool replacesSelection =
        hasSelectedText() && start == selectionStart() && end == selectionEnd();
    const bool removesSelection =
        replacesSelection && kind != EditKind::Other && kind != EditKind::WholeText;
    EditRun first = EditRun::Other;
    if (kind == EditKind::Typing)
        first = inserted.isEmpty() ? EditRun::Selection : EditRun::Typing;
    else if (kind == EditKind::Backspace)
        first = EditRun::Backspace;
    else if (kind == EditKind::Delete)
        first = EditRun::Delete;
    EditRun last = first;
    if (removesSelection) {
        first = EditRun::Selection;
        if (last != EditRun::Typing)
            last = EditRun::Selection;
    }
    // With nothing before it, no step is ended (QLineEdit's first command
    // gets no separator).
    const bool separate =
        (separated_ || separatorOnTop_ || removesSelection || first == EditRun::Other) &&
        history_->index() > 0;
    auto command = std::make_unique<EditCommand>(*this, start, removed, inserted, caret_, anchor_,
                                                 caret, anchor, first, last, separate);
    // Redoing the step before shows the selection this one began with, as
    // QLineEdit records it: one character on when it began with typing or
    // a paste, one back when with a Backspace.
    if (separate && history_->index() > 0) {
        qsizetype shift = 0;
        if (!replacesSelection && !inserted.isEmpty())
            shift = 1;
        else if (!replacesSelection && kind == EditKind::Backspace)
            shift = -1;
        auto* before = static_cast<EditCommand*>(
            const_cast<QUndoCommand*>(history_->command(history_->index() - 1)));
        if (shift == 0)
            before->setStateAfter(caret_, anchor_);
        else
            before->setStateAfter(caret_ + shift, caret_ + shift);
    }
    if (historyChars_ > kHistoryBudget) {
        // Forget the older steps; the one being made stays undoable. The
        // command counts itself, so take it out while the stack is emptied.
        const qsizetype own = command->held();
        historyChars_ -= own;
        history_->clear();
        historyChars_ += own;
    }
    history_->push(command.get());
    command.release();

    separated_ = first == EditRun::Other;
    separatorOnTop_ = false;
    commitReplacement(std::move(prepared), start, removedLength, inserted);
    afterReplacement(start, removed, inserted, caret, anchor, kind == EditKind::WholeText);
}

void LineField::replaceText(qsizetype start, qsizetype removedLength, const QString& inserted,
                            qsizetype caret, qsizetype anchor)
{
    start = std::clamp<qsizetype>(start, 0, length());
    removedLength = std::clamp<qsizetype>(removedLength, 0, length() - start);
    std::optional<QString> prepared = prepareReplacement(start, removedLength, inserted);
    QString removed;
    if (accessibilityWanted())
        removed = removedLength == length() ? text_ : text_.mid(start, removedLength);
    commitReplacement(std::move(prepared), start, removedLength, inserted);
    afterReplacement(start, removed, inserted, caret, anchor);
}

std::optional<QString> LineField::prepareReplacement(qsizetype start, qsizetype removedLength,
                                                     const QString& inserted) const
{
    if (start == 0 && removedLength == length())
        return inserted; // shared, not copied
    const qsizetype growth = inserted.size() - removedLength;
    const QString::DataPointer& data = text_.data_ptr();
    // An inserted text that lies in our own buffer must not be overwritten.
    const auto own = reinterpret_cast<quintptr>(text_.constData());
    const auto source = reinterpret_cast<quintptr>(inserted.constData());
    const bool aliases =
        source >= own &&
        source < own + sizeof(QChar) * quintptr(text_.size() + data.freeSpaceAtEnd());
    if (!data.needsDetach() && !aliases && (growth <= 0 || data.freeSpaceAtEnd() >= growth))
        return std::nullopt;

    const qsizetype newLength = length() + growth;
    if (allocationCheck)
        allocationCheck(newLength);
    QString result;
    result.reserve(newLength + std::min(newLength / 16, kMaxSlack));
    const QStringView old(text_);
    result.append(old.first(start));
    result.append(inserted);
    result.append(old.sliced(start + removedLength));
    return result;
}

void LineField::commitReplacement(std::optional<QString> prepared, qsizetype start,
                                  qsizetype removedLength, const QString& inserted) noexcept
{
    if (prepared) {
        text_ = std::move(*prepared);
    } else {
        // In place: the text is not shared and has room, so nothing allocates.
        const qsizetype oldLength = text_.size();
        const qsizetype growth = inserted.size() - removedLength;
        if (growth > 0)
            text_.resize(oldLength + growth);
        QChar* data = text_.data();
        const qsizetype tail = oldLength - start - removedLength;
        std::memmove(data + start + inserted.size(), data + start + removedLength,
                     static_cast<std::size_t>(tail) * sizeof(QChar));
        std::copy(inserted.cbegin(), inserted.cend(), data + start);
        if (growth < 0)
            text_.resize(oldLength + growth);
    }
    updateTextDirection(start, removedLength, inserted.size());
}

void LineField::afterReplacement(qsizetype start, const QString& removed, const QString& inserted,
                                 qsizetype caret, qsizetype anchor, bool wholeText)
{
    // The old positions may lie beyond the new end: held within the text
    // before anything that can throw.
    caret_ = std::min(caret_, length());
    anchor_ = std::min(anchor_, length());
    // Keep the view on the same characters where it can.
    const qsizetype removedLength = removed.size();
    if (start < firstVisible_) {
        if (start + removedLength <= firstVisible_)
            firstVisible_ += inserted.size() - removedLength;
        else
            firstVisible_ = start;
    }
    firstVisible_ = std::clamp<qsizetype>(firstVisible_, 0, length());
    invalidateSlice();
    notifyTextChange(start, removed, inserted, wholeText);
    setCaretAndAnchor(caret, anchor);
    // The edit is made: a view that cannot be laid out (memory running out)
    // catches up at the next paint.
    try {
        firstVisible_ = graphemeStart(firstVisible_);
        ensureCaretVisible();
    } catch (const std::bad_alloc&) {
        invalidateSlice();
    }
    restartBlinking();
    update();
    emit textChanged();
}

void LineField::notifyTextChange(qsizetype start, const QString& removedText,
                                 const QString& insertedText, bool wholeText)
{
    if (!accessibilityWanted())
        return;
    const auto told = [](const QString& text) {
        return text.size() > kAccessibleChangeLimit ? text.first(kAccessibleChangeLimit) : text;
    };
    QString removed;
    QString inserted;
    try {
        removed = told(removedText);
        inserted = told(insertedText);
    } catch (const std::bad_alloc&) {
        return; // as any notice that cannot be made
    }
    if (wholeText) {
        QAccessibleTextUpdateEvent event(this, toInt(start), removed, inserted);
        postAccessibilityEvent(&event);
    } else if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, toInt(start), inserted);
        postAccessibilityEvent(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, toInt(start), removed);
        postAccessibilityEvent(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, toInt(start), removed, inserted);
        postAccessibilityEvent(&event);
    }
}

void LineField::typeText(const QString& text)
{
    const qsizetype start = selectionStart();
    const qsizetype caret = start + text.size();
    edit(start, selectionEnd(), text, caret, caret, EditKind::Typing);
}

void LineField::deleteSelectionOr(qsizetype start, qsizetype end, EditKind kind)
{
    if (hasSelectedText())
        edit(selectionStart(), selectionEnd(), QString(), selectionStart(), selectionStart(), kind);
    else if (start != end)
        edit(start, end, QString(), start, start, kind);
}

bool LineField::isUndoAvailable() const
{
    return history_->canUndo();
}

bool LineField::isRedoAvailable() const
{
    return history_->canRedo();
}

void LineField::undo()
{
    stepHistory(true);
}

void LineField::redo()
{
    stepHistory(false);
}

// As QLineEdit's history: a step that began after the one before had ended
// leaves that end in place when it is undone, and redoing a step goes on to
// the end after it.
void LineField::stepHistory(bool undoing)
{
    clearPreedit();
    try {
        auto step = [this](int index) {
            return static_cast<const EditCommand*>(history_->command(index));
        };
        if (undoing && history_->canUndo()) {
            const bool separate = step(history_->index() - 1)->separate();
            history_->undo();
            separatorOnTop_ = separate;
        } else if (!undoing && history_->canRedo()) {
            history_->redo();
            separatorOnTop_ =
                history_->index() < history_->count() && step(history_->index())->separate();
        }
    } catch (...) {
        reportCurrentException();
    }
}

// --- Clipboard -------------------------------------------------------------

void LineField::copy() const
{
    try {
        if (hasSelectedText())
            QGuiApplication::clipboard()->setText(selectedText());
    } catch (...) {
        reportCurrentException();
    }
}

void LineField::cut()
{
    try {
        if (!hasSelectedText())
            return;
        QGuiApplication::clipboard()->setText(selectedText());
        deleteSelectionOr(caret_, caret_, EditKind::Delete);
    } catch (...) {
        reportCurrentException();
    }
}

void LineField::paste()
{
    try {
        pasteFrom(QClipboard::Clipboard);
    } catch (...) {
        reportCurrentException();
    }
}

void LineField::pasteFrom(int mode)
{
    const QString pasted = QGuiApplication::clipboard()->text(static_cast<QClipboard::Mode>(mode));
    if (pasted.isEmpty() && !hasSelectedText())
        return;
    separateEdits();
    insert(pasted);
}

void LineField::fillPrimarySelection()
{
    primaryTimer_.stop();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection() && hasSelectedText())
        clipboard->setText(selectedText(), QClipboard::Selection);
}

void LineField::schedulePrimarySelection()
{
    // Coalesces the changes of a selection made key by key.
    if (QGuiApplication::clipboard()->supportsSelection())
        primaryTimer_.start(100, this);
}
