#include "line_field.h"

#include "error_report.h"
#include "line_field_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// The margins QLineEdit keeps between its contents rectangle and the text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;

// How far around a position the grapheme and input-method lookups read.
constexpr qsizetype kGraphemeReach = 64;
constexpr qsizetype kSurroundingReach = 256;

// The visible slice holds at least this many characters (or as many as the
// field is pixels wide), and grows up to kMaxSlice while it does not fill the
// field (narrow or zero-width characters).
constexpr qsizetype kMinSlice = 64;
constexpr qsizetype kMaxSlice = 16384;

// The undo history holds at most about this many characters of text; a step
// that would pass it forgets the older steps.
constexpr qsizetype kHistoryBudget = qsizetype(16) << 20;

// Room left after a rebuilt text, so that typing goes on in place.
constexpr qsizetype kMaxSlack = 65536;

LineField::AllocationCheck allocationCheck = nullptr;

int toInt(qsizetype value)
{
    return static_cast<int>(std::clamp<qsizetype>(value, INT_MIN, INT_MAX));
}

bool isAcceptableInput(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.front();
    // Formatting characters (ZWJ, RLM...) come with Ctrl+Shift on some systems.
    if (c.category() == QChar::Other_Format)
        return true;
    // Ctrl and Ctrl+Shift are shortcuts; Ctrl+Alt is AltGr on some keyboards.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    if (c.isPrint() || c.category() == QChar::Other_PrivateUse)
        return true;
    return c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate();
}

void layOut(QTextLayout& layout, const QString& text, const QFont& font,
            Qt::LayoutDirection direction, const QList<QTextLayout::FormatRange>& formats)
{
    layout.setText(text);
    layout.setFont(font);
    QTextOption option;
    option.setTextDirection(direction);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

} // namespace

// One undoable replacement of [start, start + removed.size()) by `inserted`,
// with the caret and anchor before and after it. The field has already made
// the change when the command is pushed, so its first redo() does nothing.
class LineField::EditCommand : public QUndoCommand {
public:
    EditCommand(LineField& field, qsizetype start, QString removed, QString inserted,
                qsizetype caretBefore, qsizetype anchorBefore, qsizetype caretAfter,
                qsizetype anchorAfter, bool typing, quint64 group)
        : field_(field), start_(start), removed_(std::move(removed)),
          inserted_(std::move(inserted)), caretBefore_(caretBefore), anchorBefore_(anchorBefore),
          caretAfter_(caretAfter), anchorAfter_(anchorAfter), typing_(typing), group_(group)
    {
        field_.historyChars_ += held();
    }

    ~EditCommand() override { field_.historyChars_ -= held(); }

    int id() const override { return typing_ ? 1 : -1; }

    // Typing right after typing becomes one step.
    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* next = static_cast<const EditCommand*>(other);
        if (!next->typing_ || next->group_ != group_ || !next->removed_.isEmpty() ||
            next->start_ != start_ + inserted_.size())
            return false;
        inserted_.append(next->inserted_);
        field_.historyChars_ += next->inserted_.size();
        caretAfter_ = next->caretAfter_;
        anchorAfter_ = next->anchorAfter_;
        return true;
    }

    void undo() override
    {
        field_.replaceText(start_, inserted_.size(), removed_, caretBefore_, anchorBefore_);
    }

    void redo() override
    {
        if (alreadyDone_) {
            alreadyDone_ = false;
            return;
        }
        field_.replaceText(start_, removed_.size(), inserted_, caretAfter_, anchorAfter_);
    }

    qsizetype held() const { return removed_.size() + inserted_.size(); }

private:
    LineField& field_;
    qsizetype start_;
    QString removed_;
    QString inserted_;
    qsizetype caretBefore_;
    qsizetype anchorBefore_;
    qsizetype caretAfter_;
    qsizetype anchorAfter_;
    bool typing_;
    quint64 group_;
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
}

LineField::~LineField()
{
    // The commands count themselves out of historyChars_ as they go.
    history_.reset();
}

void LineField::setAllocationCheck(AllocationCheck check)
{
    allocationCheck = check;
}

// --- Text and selection ----------------------------------------------------

QString LineField::text() const
{
    return text_;
}

void LineField::setText(const QString& text)
{
    clearPreedit();
    if (text.size() == text_.size() && text == text_) {
        setCaretAndAnchor(0, 0);
    } else {
        edit(0, length(), text, 0, 0, EditKind::Other);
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
    separateEdits();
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
    separateEdits();
    start = std::clamp<qsizetype>(start, 0, this->length());
    setCaretAndAnchor(start + length, start);
    ensureCaretVisible();
    restartBlinking();
}

void LineField::deselect()
{
    separateEdits();
    setCaretAndAnchor(caret_, caret_);
}

void LineField::selectAll()
{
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
    if (QAccessible::isActive()) {
        if (selectionMoved) {
            QAccessibleTextSelectionEvent event(this,
                                                hasSelectedText() ? toInt(selectionStart()) : -1,
                                                hasSelectedText() ? toInt(selectionEnd()) : -1);
            event.setCursorPosition(toInt(caret_));
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextCursorEvent event(this, toInt(caret_));
            QAccessible::updateAccessibility(&event);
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

    auto command =
        std::make_unique<EditCommand>(*this, start, removed, inserted, caret_, anchor_, caret,
                                      anchor, kind == EditKind::Typing, editGroup_);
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

    commitReplacement(std::move(prepared), start, removedLength, inserted);
    if (kind != EditKind::Typing)
        separateEdits();
    afterReplacement(start, removed, inserted, caret, anchor);
}

void LineField::replaceText(qsizetype start, qsizetype removedLength, const QString& inserted,
                            qsizetype caret, qsizetype anchor)
{
    start = std::clamp<qsizetype>(start, 0, length());
    removedLength = std::clamp<qsizetype>(removedLength, 0, length() - start);
    std::optional<QString> prepared = prepareReplacement(start, removedLength, inserted);
    QString removed;
    if (QAccessible::isActive())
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
    const QChar* own = text_.constData();
    const bool aliases = inserted.constData() >= own &&
                         inserted.constData() < own + text_.size() + data.freeSpaceAtEnd();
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
        return;
    }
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

void LineField::afterReplacement(qsizetype start, const QString& removed, const QString& inserted,
                                 qsizetype caret, qsizetype anchor)
{
    // Keep the view on the same characters where it can.
    const qsizetype removedLength = removed.size();
    if (start < firstVisible_) {
        if (start + removedLength <= firstVisible_)
            firstVisible_ += inserted.size() - removedLength;
        else
            firstVisible_ = start;
    }
    firstVisible_ = graphemeStart(std::clamp<qsizetype>(firstVisible_, 0, length()));
    invalidateSlice();
    notifyTextChange(start, removed, inserted);
    // The old positions may lie beyond the new end.
    caret_ = std::min(caret_, length());
    anchor_ = std::min(anchor_, length());
    setCaretAndAnchor(caret, anchor);
    ensureCaretVisible();
    restartBlinking();
    update();
    emit textChanged();
}

void LineField::notifyTextChange(qsizetype start, const QString& removed, const QString& inserted)
{
    if (!QAccessible::isActive())
        return;
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(this, toInt(start), inserted);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, toInt(start), removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, toInt(start), removed, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void LineField::typeText(const QString& text)
{
    const qsizetype start = selectionStart();
    const qsizetype caret = start + text.size();
    edit(start, selectionEnd(), text, caret, caret, EditKind::Typing);
}

void LineField::deleteSelectionOr(qsizetype start, qsizetype end)
{
    if (hasSelectedText())
        removeText(selectionStart(), selectionEnd());
    else if (start != end)
        removeText(start, end);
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
    clearPreedit();
    separateEdits();
    try {
        history_->undo();
    } catch (...) {
        reportCurrentException();
    }
    separateEdits();
}

void LineField::redo()
{
    clearPreedit();
    separateEdits();
    try {
        history_->redo();
    } catch (...) {
        reportCurrentException();
    }
    separateEdits();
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
        removeText(selectionStart(), selectionEnd());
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

// --- Graphemes and words ---------------------------------------------------

// Grapheme boundaries come from a short window of text around the position;
// a cluster longer than kGraphemeReach is cut there.
qsizetype LineField::nextGrapheme(qsizetype position) const
{
    const qsizetype size = length();
    if (position >= size)
        return size;
    position = std::max<qsizetype>(position, 0);
    const qsizetype from = std::max<qsizetype>(0, position - kGraphemeReach);
    const qsizetype to = std::min(size, position + kGraphemeReach);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from, to - from);
    finder.setPosition(position - from);
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? to : from + next;
}

qsizetype LineField::previousGrapheme(qsizetype position) const
{
    if (position <= 0)
        return 0;
    position = std::min(position, length());
    const qsizetype from = std::max<qsizetype>(0, position - kGraphemeReach);
    const qsizetype to = std::min(length(), position + kGraphemeReach);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from, to - from);
    finder.setPosition(position - from);
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? from : from + previous;
}

qsizetype LineField::graphemeStart(qsizetype position) const
{
    if (position <= 0 || position >= length())
        return std::clamp<qsizetype>(position, 0, length());
    const qsizetype from = std::max<qsizetype>(0, position - kGraphemeReach);
    const qsizetype to = std::min(length(), position + kGraphemeReach);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + from, to - from);
    finder.setPosition(position - from);
    if (finder.isAtBoundary())
        return position;
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? from : from + previous;
}

qsizetype LineField::graphemeEnd(qsizetype position) const
{
    const qsizetype start = graphemeStart(position);
    return start == position ? position : nextGrapheme(start);
}

// Backspace takes one code point, so that an accent can be typed again.
qsizetype LineField::previousCodePoint(qsizetype position) const
{
    if (position <= 0)
        return 0;
    --position;
    if (position > 0 && text_.at(position).isLowSurrogate() &&
        text_.at(position - 1).isHighSurrogate())
        --position;
    return position;
}

// Words as QLineEdit sees them: runs between blanks and punctuation.
bool LineField::isWordSeparator(qsizetype position) const
{
    static constexpr QStringView separators = u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\\t";
    return separators.contains(text_.at(position));
}

qsizetype LineField::nextWord(qsizetype position) const
{
    const qsizetype size = length();
    if (position >= size)
        return size;
    if (isWordSeparator(position)) {
        ++position;
        while (position < size && isWordSeparator(position))
            ++position;
    } else {
        while (position < size && !text_.at(position).isSpace() && !isWordSeparator(position))
            ++position;
    }
    while (position < size && text_.at(position).isSpace())
        ++position;
    return graphemeEnd(position);
}

qsizetype LineField::previousWord(qsizetype position) const
{
    while (position > 0 && text_.at(position - 1).isSpace())
        --position;
    if (position > 0 && isWordSeparator(position - 1)) {
        --position;
        while (position > 0 && isWordSeparator(position - 1))
            --position;
    } else {
        while (position > 0 && !text_.at(position - 1).isSpace() && !isWordSeparator(position - 1))
            --position;
    }
    return graphemeStart(position);
}

void LineField::selectWordAt(qsizetype position)
{
    qsizetype next = std::min(position + 1, length());
    const qsizetype start = previousWord(next);
    qsizetype end = nextWord(start);
    while (end > position && end > start && text_.at(end - 1).isSpace())
        --end;
    setCaretAndAnchor(end, start);
    ensureCaretVisible();
    restartBlinking();
}

// --- Geometry and the visible slice ------------------------------------------

void LineField::initStyleOption(QStyleOptionFrame* option) const
{
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QRect LineField::textRect() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
}

QRect LineField::lineRect() const
{
    const QRect area = textRect();
    const int height = fontMetrics().height();
    const int top = area.y() + (area.height() - height + 1) / 2;
    return {area.x() + kHorizontalMargin, top, area.width() - 2 * kHorizontalMargin, height};
}

QPoint LineField::layoutOrigin() const
{
    const Slice& shown = slice();
    const int ascent = qRound(shown.layout.lineAt(0).ascent());
    return lineRect().topLeft() - QPoint(0, ascent - fontMetrics().ascent());
}

int LineField::caretWidth() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, this);
}

// What the field draws for [start, end): control characters show as blanks.
QString LineField::displayText(qsizetype start, qsizetype end) const
{
    QString shown = text_.mid(start, end - start);
    for (QChar& c : shown) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\t') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c == QChar::ObjectReplacementCharacter)
            c = QChar(u' ');
    }
    return shown;
}

const LineField::Slice& LineField::slice() const
{
    if (slice_)
        return *slice_;
    auto shown = std::make_unique<Slice>();
    const qreal width = lineRect().width();
    qsizetype count = std::max<qsizetype>(kMinSlice, qsizetype(width));
    for (;;) {
        shown->start = firstVisible_;
        shown->end =
            count >= length() - firstVisible_ ? length() : graphemeEnd(firstVisible_ + count);
        QString display = displayText(shown->start, shown->end);
        QList<QTextLayout::FormatRange> formats;
        shown->preeditAt = 0;
        shown->preeditLength = 0;
        if (!preedit_.isEmpty() && caret_ >= shown->start && caret_ <= shown->end) {
            shown->preeditAt = caret_ - shown->start;
            shown->preeditLength = preedit_.size();
            display.insert(shown->preeditAt, preedit_);
            for (QTextLayout::FormatRange range : preeditFormats_) {
                range.start += toInt(shown->preeditAt);
                formats.append(range);
            }
        }
        layOut(shown->layout, display, font(), layoutDirection(), formats);
        if (shown->end >= length() || count >= kMaxSlice ||
            shown->layout.lineAt(0).naturalTextWidth() > width)
            break;
        count *= 4;
    }
    slice_ = std::move(shown);
    return *slice_;
}

void LineField::invalidateSlice()
{
    slice_.reset();
}

qsizetype LineField::layoutIndex(qsizetype position) const
{
    const Slice& shown = slice();
    qsizetype index = std::clamp(position, shown.start, shown.end) - shown.start;
    if (shown.preeditLength > 0 && index > shown.preeditAt)
        index += shown.preeditLength;
    return index;
}

qsizetype LineField::positionOfLayoutIndex(qsizetype index) const
{
    const Slice& shown = slice();
    if (shown.preeditLength > 0 && index > shown.preeditAt) {
        if (index < shown.preeditAt + shown.preeditLength)
            index = shown.preeditAt;
        else
            index -= shown.preeditLength;
    }
    return std::clamp(shown.start + index, shown.start, shown.end);
}

qreal LineField::xOfPosition(qsizetype position) const
{
    return slice().layout.lineAt(0).cursorToX(toInt(layoutIndex(position)));
}

qsizetype LineField::positionAtX(int x) const
{
    const QTextLine line = slice().layout.lineAt(0);
    const int index = line.xToCursor(x - layoutOrigin().x(), QTextLine::CursorBetweenCharacters);
    return positionOfLayoutIndex(index);
}

// The first grapheme start from which `position` lies at most `width`
// pixels to the right; lays out only the text just before `position`.
qsizetype LineField::startShowingUpTo(qsizetype position, qreal width) const
{
    qsizetype count = std::max<qsizetype>(kMinSlice, qsizetype(width));
    for (;;) {
        const qsizetype from = graphemeStart(std::max<qsizetype>(0, position - count));
        QTextLayout layout;
        layOut(layout, displayText(from, position), font(), layoutDirection(), {});
        const QTextLine line = layout.lineAt(0);
        const qreal target = line.cursorToX(toInt(position - from)) - width;
        if (target <= 0) {
            if (from == 0 || count >= kMaxSlice)
                return from;
            count *= 4;
            continue;
        }
        int index = line.xToCursor(target, QTextLine::CursorBetweenCharacters);
        while (index < position - from && line.cursorToX(index) < target)
            index = layout.nextCursorPosition(index);
        return graphemeStart(from + index);
    }
}

void LineField::ensureCaretVisible()
{
    const qreal width = lineRect().width() - 1;
    if (width <= 0)
        return;
    const qsizetype oldFirst = firstVisible_;
    if (caret_ < firstVisible_) {
        firstVisible_ = graphemeStart(caret_);
    } else {
        const Slice& shown = slice();
        const bool inSlice = caret_ <= shown.end;
        qreal caretX = inSlice ? xOfPosition(caret_) : width + 1;
        if (inSlice && shown.preeditLength > 0 && caret_ == shown.start + shown.preeditAt)
            caretX = shown.layout.lineAt(0).cursorToX(
                toInt(shown.preeditAt + std::clamp<qsizetype>(preeditCaret_, 0, preedit_.size())));
        if (caretX > width)
            firstVisible_ = std::max(firstVisible_, startShowingUpTo(caret_, width));
    }
    if (firstVisible_ != oldFirst)
        invalidateSlice();
    // No blank at the right while text lies hidden at the left.
    if (firstVisible_ > 0) {
        const Slice& shown = slice();
        if (shown.end == length() && shown.layout.lineAt(0).naturalTextWidth() < width) {
            const qsizetype fill = startShowingUpTo(length(), width);
            if (fill < firstVisible_) {
                firstVisible_ = fill;
                invalidateSlice();
            }
        }
    }
    if (firstVisible_ != oldFirst)
        update();
}

qsizetype LineField::firstVisiblePosition() const
{
    return firstVisible_;
}

QRect LineField::caretRect() const
{
    const Slice& shown = slice();
    const QRect line = lineRect();
    if (caret_ < shown.start || caret_ > shown.end)
        return {};
    qsizetype index = layoutIndex(caret_);
    if (shown.preeditLength > 0)
        index = shown.preeditAt + std::clamp<qsizetype>(preeditCaret_, 0, preedit_.size());
    const qreal x = shown.layout.lineAt(0).cursorToX(toInt(index));
    const QPoint origin = layoutOrigin();
    return {origin.x() + qRound(x), line.y(), caretWidth(), line.height()};
}

QRect LineField::characterRect(qsizetype position) const
{
    const Slice& shown = slice();
    if (position < shown.start || position >= shown.end)
        return {};
    const QTextLine line = shown.layout.lineAt(0);
    const int index = toInt(layoutIndex(position));
    const int next = shown.layout.nextCursorPosition(index);
    const qreal x1 = line.cursorToX(index);
    const qreal x2 = line.cursorToX(std::max(next, index + 1));
    const qreal left = std::min(x1, x2);
    const qreal right = std::max(x1, x2);
    const QRect area = lineRect();
    if (left >= area.width())
        return {};
    const QPoint origin = layoutOrigin();
    return {origin.x() + qRound(left), area.y(), std::max(1, qRound(right - left)), area.height()};
}

qsizetype LineField::positionAt(QPoint point) const
{
    if (!textRect().contains(point))
        return -1;
    return positionAtX(point.x());
}

QSize LineField::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), 14) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LineField::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// --- Painting --------------------------------------------------------------

void LineField::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    painter.setClipRect(area);

    const Slice& shown = slice();
    const QPoint origin = layoutOrigin();
    painter.setPen(panel.palette.text().color());

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const qsizetype start = std::max(selectionStart(), shown.start);
        const qsizetype end = std::min(selectionEnd(), shown.end);
        if (start < end) {
            QTextLayout::FormatRange selection;
            selection.start = toInt(layoutIndex(start));
            selection.length = toInt(layoutIndex(end) - selection.start);
            selection.format.setBackground(panel.palette.brush(QPalette::Highlight));
            selection.format.setForeground(panel.palette.brush(QPalette::HighlightedText));
            selections.append(selection);
        }
    }
    shown.layout.draw(&painter, origin, selections, area);

    if (caretOn_ && hasFocus() && caret_ >= shown.start && caret_ <= shown.end) {
        qsizetype index = layoutIndex(caret_);
        if (shown.preeditLength > 0)
            index = shown.preeditAt + std::clamp<qsizetype>(preeditCaret_, 0, preedit_.size());
        shown.layout.drawCursor(&painter, origin, toInt(index),
                                style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
    }
}

void LineField::restartBlinking()
{
    caretOn_ = hasFocus();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && flashTime >= 2)
        blinkTimer_.start(flashTime / 2, this);
    else
        blinkTimer_.stop();
    update();
}

void LineField::timerEvent(QTimerEvent* event)
{
    try {
        if (event->timerId() == blinkTimer_.timerId()) {
            caretOn_ = !caretOn_;
            update(caretRect().adjusted(-1, -1, 1, 1));
        } else if (event->timerId() == dragScrollTimer_.timerId()) {
            const int steps = 1 + dragScrollDistance_ / 8;
            qsizetype position = caret_;
            for (int i = 0; i < steps; ++i)
                position =
                    dragScrollDirection_ < 0 ? previousGrapheme(position) : nextGrapheme(position);
            moveCaret(position, true);
        } else if (event->timerId() == tripleClickTimer_.timerId()) {
            tripleClickTimer_.stop();
        } else if (event->timerId() == primaryTimer_.timerId()) {
            fillPrimarySelection();
        } else {
            QWidget::timerEvent(event);
        }
    } catch (...) {
        reportCurrentException();
    }
}

// --- Keyboard --------------------------------------------------------------

namespace {

enum class KeyAction {
    None,
    Left,
    Right,
    Home,
    End,
    Backspace,
    Delete,
    SelectAll,
    Copy,
    Cut,
    Paste,
    Undo,
    Redo,
};

KeyAction keyAction(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (modifiers & (Qt::AltModifier | Qt::MetaModifier))
        return KeyAction::None;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool control = modifiers & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        return KeyAction::Left;
    case Qt::Key_Right:
        return KeyAction::Right;
    case Qt::Key_Home:
        return KeyAction::Home;
    case Qt::Key_End:
        return KeyAction::End;
    case Qt::Key_Backspace:
        return KeyAction::Backspace;
    case Qt::Key_Delete:
        return shift && !control ? KeyAction::Cut : KeyAction::Delete;
    case Qt::Key_Insert:
        if (control && !shift)
            return KeyAction::Copy;
        if (shift && !control)
            return KeyAction::Paste;
        return KeyAction::None;
    default:
        break;
    }
    if (!control)
        return KeyAction::None;
    switch (event->key()) {
    case Qt::Key_A:
        return shift ? KeyAction::None : KeyAction::SelectAll;
    case Qt::Key_C:
        return shift ? KeyAction::None : KeyAction::Copy;
    case Qt::Key_X:
        return shift ? KeyAction::None : KeyAction::Cut;
    case Qt::Key_V:
        return shift ? KeyAction::None : KeyAction::Paste;
    case Qt::Key_Z:
        return shift ? KeyAction::Redo : KeyAction::Undo;
    case Qt::Key_Y:
        return shift ? KeyAction::None : KeyAction::Redo;
    default:
        return KeyAction::None;
    }
}

} // namespace

bool LineField::isEditKey(QKeyEvent* event) const
{
    return keyAction(event) != KeyAction::None || isAcceptableInput(event);
}

bool LineField::handleKey(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (keyAction(event)) {
    case KeyAction::Left:
        separateEdits();
        if (control)
            moveCaret(previousWord(caret_), shift);
        else if (hasSelectedText() && !shift)
            moveCaret(selectionStart(), false);
        else
            moveCaret(previousGrapheme(caret_), shift);
        return true;
    case KeyAction::Right:
        separateEdits();
        if (control)
            moveCaret(nextWord(caret_), shift);
        else if (hasSelectedText() && !shift)
            moveCaret(selectionEnd(), false);
        else
            moveCaret(nextGrapheme(caret_), shift);
        return true;
    case KeyAction::Home:
        separateEdits();
        moveCaret(0, shift);
        return true;
    case KeyAction::End:
        separateEdits();
        moveCaret(length(), shift);
        return true;
    case KeyAction::Backspace:
        deleteSelectionOr(control ? previousWord(caret_) : previousCodePoint(caret_), caret_);
        return true;
    case KeyAction::Delete:
        deleteSelectionOr(caret_, control ? nextWord(caret_) : nextGrapheme(caret_));
        return true;
    case KeyAction::SelectAll:
        selectAll();
        fillPrimarySelection();
        return true;
    case KeyAction::Copy:
        copy();
        return true;
    case KeyAction::Cut:
        cut();
        return true;
    case KeyAction::Paste:
        pasteFrom(QClipboard::Clipboard);
        return true;
    case KeyAction::Undo:
        undo();
        return true;
    case KeyAction::Redo:
        redo();
        return true;
    case KeyAction::None:
        break;
    }
    if (isAcceptableInput(event)) {
        typeText(event->text());
        return true;
    }
    return false;
}

void LineField::keyPressEvent(QKeyEvent* event)
{
    bool handled = true;
    try {
        handled = handleKey(event);
    } catch (...) {
        reportCurrentException();
    }
    if (handled)
        event->accept();
    else
        event->ignore();
}

bool LineField::event(QEvent* event)
{
    // The field's keys win over shortcuts of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (isEditKey(key)) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

// --- Mouse -----------------------------------------------------------------

void LineField::mousePressEvent(QMouseEvent* event)
{
    try {
        if (!preedit_.isEmpty())
            QGuiApplication::inputMethod()->commit();
        separateEdits();
        const QPoint point = event->position().toPoint();
        if (event->button() == Qt::LeftButton) {
            if (tripleClickTimer_.isActive() &&
                (point - tripleClickPoint_).manhattanLength() < QApplication::startDragDistance()) {
                selectAll();
                fillPrimarySelection();
                return;
            }
            moveCaret(positionAtX(point.x()), event->modifiers() & Qt::ShiftModifier);
            selecting_ = true;
        }
    } catch (...) {
        reportCurrentException();
    }
}

void LineField::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    try {
        const int x = event->position().toPoint().x();
        const QRect line = lineRect();
        if (x < line.left() || x > line.right()) {
            dragScrollDirection_ = x < line.left() ? -1 : 1;
            dragScrollDistance_ = x < line.left() ? line.left() - x : x - line.right();
            if (!dragScrollTimer_.isActive())
                dragScrollTimer_.start(50, this);
        } else {
            stopDragScrolling();
            moveCaret(positionAtX(x), true);
        }
    } catch (...) {
        reportCurrentException();
    }
}

void LineField::mouseReleaseEvent(QMouseEvent* event)
{
    try {
        if (event->button() == Qt::LeftButton) {
            selecting_ = false;
            stopDragScrolling();
            fillPrimarySelection();
        } else if (event->button() == Qt::MiddleButton &&
                   QGuiApplication::clipboard()->supportsSelection()) {
            setCaretAndAnchor(positionAtX(event->position().toPoint().x()), caret_);
            deselect();
            pasteFrom(QClipboard::Selection);
        }
    } catch (...) {
        reportCurrentException();
    }
}

void LineField::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    try {
        separateEdits();
        const QPoint point = event->position().toPoint();
        selectWordAt(positionAtX(point.x()));
        selecting_ = false;
        tripleClickPoint_ = point;
        tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
        fillPrimarySelection();
    } catch (...) {
        reportCurrentException();
    }
}

void LineField::stopDragScrolling()
{
    dragScrollTimer_.stop();
    dragScrollDirection_ = 0;
}

// --- Context menu ----------------------------------------------------------

QMenu* LineField::createStandardContextMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool showKeys = !QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus);
    auto add = [&](const QString& text, QKeySequence keys, bool enabled, auto slot) {
        QString label = text;
        if (showKeys && !keys.isEmpty())
            label += u'\t' + keys.toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(label);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    const bool selected = hasSelectedText();
    add(QStringLiteral("&Rückgängig"), QKeySequence(Qt::CTRL | Qt::Key_Z), isUndoAvailable(),
        &LineField::undo);
    add(QStringLiteral("Wieder&herstellen"), QKeySequence(Qt::CTRL | Qt::Key_Y), isRedoAvailable(),
        &LineField::redo);
    menu->addSeparator();
    add(QStringLiteral("&Ausschneiden"), QKeySequence(Qt::CTRL | Qt::Key_X), selected,
        &LineField::cut);
    add(QStringLiteral("&Kopieren"), QKeySequence(Qt::CTRL | Qt::Key_C), selected,
        &LineField::copy);
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    add(QStringLiteral("Einf&ügen"), QKeySequence(Qt::CTRL | Qt::Key_V),
        clipboard && clipboard->hasText(), &LineField::paste);
    add(QStringLiteral("Löschen"), QKeySequence(Qt::Key_Delete), selected, [this] {
        try {
            deleteSelectionOr(caret_, caret_);
        } catch (...) {
            reportCurrentException();
        }
    });
    menu->addSeparator();
    add(QStringLiteral("Alles auswählen"), QKeySequence(Qt::CTRL | Qt::Key_A),
        length() > 0 && !(selectionStart() == 0 && selectionEnd() == length()), [this] {
            try {
                selectAll();
                fillPrimarySelection();
            } catch (...) {
                reportCurrentException();
            }
        });
    return menu;
}

void LineField::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// --- Focus, input methods, changes -------------------------------------------

void LineField::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
         reason == Qt::ShortcutFocusReason) &&
        !hasSelectedText())
        selectAll();
    restartBlinking();
    QWidget::focusInEvent(event);
}

void LineField::focusOutEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    selecting_ = false;
    stopDragScrolling();
    restartBlinking();
    QWidget::focusOutEvent(event);
}

void LineField::clearPreedit()
{
    if (preedit_.isEmpty())
        return;
    preedit_.clear();
    preeditFormats_.clear();
    preeditCaret_ = 0;
    invalidateSlice();
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    update();
}

void LineField::inputMethodEvent(QInputMethodEvent* event)
{
    try {
        const QString& commit = event->commitString();
        const bool gettingInput = !commit.isEmpty() || !event->preeditString().isEmpty() ||
                                  event->replacementLength() > 0 || event->replacementStart() < 0;
        qsizetype start = caret_;
        qsizetype end = caret_;
        if (gettingInput && hasSelectedText()) {
            start = selectionStart();
            end = selectionEnd();
        } else if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            start = std::clamp<qsizetype>(caret_ + event->replacementStart(), 0, length());
            end = std::clamp<qsizetype>(start + event->replacementLength(), start, length());
        }
        preedit_ = event->preeditString();
        preeditCaret_ = preedit_.size();
        preeditFormats_.clear();
        invalidateSlice();
        if (start != end || !commit.isEmpty()) {
            const qsizetype caret = start + commit.size();
            edit(start, end, commit, caret, caret, EditKind::Typing);
        }
        for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
            if (attribute.type == QInputMethodEvent::Cursor) {
                preeditCaret_ = attribute.start;
            } else if (attribute.type == QInputMethodEvent::TextFormat) {
                const QTextCharFormat format =
                    qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
                if (format.isValid())
                    preeditFormats_.append({attribute.start, attribute.length, format});
            } else if (attribute.type == QInputMethodEvent::Selection && preedit_.isEmpty()) {
                setCaretAndAnchor(attribute.start + attribute.length, attribute.start);
            }
        }
        invalidateSlice();
        ensureCaretVisible();
        restartBlinking();
        update();
        event->accept();
    } catch (...) {
        reportCurrentException();
    }
}

QVariant LineField::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Input methods see only the text around the caret.
    const qsizetype from = graphemeStart(std::max<qsizetype>(0, caret_ - kSurroundingReach));
    const qsizetype to = graphemeEnd(std::min(length(), caret_ + kSurroundingReach));
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle: {
        const QRect caret = caretRect();
        return caret.isEmpty() ? QRect(lineRect().topLeft(), QSize(1, lineRect().height())) : caret;
    }
    case Qt::ImAnchorRectangle: {
        const QRect anchor = characterRect(anchor_);
        return anchor.isEmpty() ? caretRect() : QRect(anchor.topLeft(), QSize(1, anchor.height()));
    }
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return toInt(caret_ - from);
    case Qt::ImAnchorPosition:
        return toInt(std::clamp(anchor_, from, to) - from);
    case Qt::ImSurroundingText:
        return textRange(from, to);
    case Qt::ImCurrentSelection:
        return textRange(std::max(selectionStart(), from), std::min(selectionEnd(), to));
    case Qt::ImTextBeforeCursor:
        return textRange(from, caret_);
    case Qt::ImTextAfterCursor:
        return textRange(caret_, to);
    case Qt::ImAbsolutePosition:
        return QVariant::fromValue(qlonglong(caret_));
    case Qt::ImMaximumTextLength:
        return QVariant();
    case Qt::ImHints:
        return int(inputMethodHints());
    case Qt::ImReadOnly:
        return false;
    case Qt::ImInputItemClipRectangle:
        return textRect();
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void LineField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    invalidateSlice();
    ensureCaretVisible();
}

void LineField::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        invalidateSlice();
        ensureCaretVisible();
        update();
        break;
    case QEvent::ActivationChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}
