// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/line_field/edit_history.h"

#include <utility>

EditHistory::EditHistory(qsizetype characterBudget, qsizetype stepLimit)
    : characterBudget_(characterBudget), stepLimit_(stepLimit)
{
}

qsizetype EditHistory::heldBy(const Replacement& part)
{
    return part.removed.size() + part.inserted.size();
}

void EditHistory::record(Replacement edit, EditKind kind, bool replacesSelection, Selection before,
                         Selection after)
{
    // The runs the step begins and ends with: removing the selection
    // always begins a new step, as do the edits that are not keystrokes.
    const bool removesSelection =
        replacesSelection && kind != EditKind::Other && kind != EditKind::WholeText;
    Run first = Run::Other;
    if (kind == EditKind::Typing)
        first = edit.inserted.isEmpty() ? Run::Selection : Run::Typing;
    else if (kind == EditKind::Backspace)
        first = Run::Backspace;
    else if (kind == EditKind::Delete)
        first = Run::Delete;
    Run last = first;
    if (removesSelection) {
        first = Run::Selection;
        if (last != Run::Typing)
            last = Run::Selection;
    }
    // With nothing before it, no step is ended (QLineEdit's first command
    // gets no separator).
    const bool separate =
        (separated_ || separatorOnTop_ || removesSelection || first == Run::Other) && index_ > 0;
    const bool inserts = !edit.inserted.isEmpty();

    Step step;
    step.held = heldBy(edit);
    step.parts.push_back(std::move(edit));
    step.before = before;
    step.after = after;
    step.first = first;
    step.last = last;
    step.separate = separate;

    // Redoing the step before shows the selection this one began with, as
    // QLineEdit records it: one character on when it began with typing or
    // a paste, one back when with a Backspace.
    if (separate && !steps_[index_ - 1].sealed) {
        Step& previous = steps_[index_ - 1];
        qsizetype shift = 0;
        if (!replacesSelection && inserts)
            shift = 1;
        else if (!replacesSelection && kind == EditKind::Backspace)
            shift = -1;
        previous.sealed = true;
        previous.after =
            shift == 0 ? before : Selection{before.caret + shift, before.caret + shift};
    }
    // Forget the older steps; the one being made stays undoable.
    if (held_ + step.held > characterBudget_) {
        steps_.clear();
        index_ = 0;
        held_ = 0;
    }
    // The steps that were undone are gone.
    while (qsizetype(steps_.size()) > index_) {
        held_ -= steps_.back().held;
        steps_.pop_back();
    }
    if (index_ == 0 || !merge(steps_.back(), step)) {
        held_ += step.held;
        steps_.push_back(std::move(step));
        ++index_;
        if (qsizetype(steps_.size()) > stepLimit_) {
            held_ -= steps_.front().held;
            steps_.pop_front();
            --index_;
        }
    } else {
        held_ += step.held;
    }
    separated_ = first == Run::Other;
    separatorOnTop_ = false;
}

bool EditHistory::merge(Step& step, const Step& next)
{
    if (next.separate || step.last == Run::Other || next.first == Run::Other ||
        (step.last != Run::Selection && step.last != next.first))
        return false;
    const Replacement& added = next.parts.front();
    Replacement& part = step.parts.back();
    if (added.removed.isEmpty() && added.start == part.start + part.inserted.size()) {
        part.inserted.append(added.inserted); // typing on
    } else if (added.inserted.isEmpty() && part.inserted.isEmpty() && added.start == part.start) {
        part.removed.append(added.removed); // Delete after Delete
    } else if (added.inserted.isEmpty() && part.inserted.isEmpty() &&
               added.start + added.removed.size() == part.start) {
        part.removed.prepend(added.removed); // Backspace after Backspace
        part.start = added.start;
    } else {
        step.parts.push_back(added);
    }
    step.held += next.held;
    step.after = next.after;
    step.last = next.last;
    return true;
}
