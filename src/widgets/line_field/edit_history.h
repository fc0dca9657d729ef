// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <deque>
#include <vector>

// The line field's undo history: a plain sequence of steps and the place in
// it, within a size budget. A step holds the replacements made in it, in
// order, with the caret and anchor before and after it. Steps group as
// QLineEdit groups its own: a run of typing, of Backspaces or of Deletes is
// one step, and so is a removed selection with what follows it directly
// (typing over a selection); a caret move, a paste or a command starts a new
// step. The history records an edit before it is made and hands its steps
// back to be undone or redone: it never touches the text itself.
class EditHistory {
public:
    // What made an edit, for grouping. Typing includes input method commits.
    enum class EditKind { Typing, Backspace, Delete, Other, WholeText };

    struct Selection {
        qsizetype caret = 0;
        qsizetype anchor = 0;
        friend bool operator==(const Selection&, const Selection&) = default;
    };

    // [start, start + removed.size()) of the text replaced by `inserted`.
    struct Replacement {
        qsizetype start = 0;
        QString removed;
        QString inserted;
    };

    // The history holds at most about this many characters of text; a step
    // that would pass it forgets the older steps.
    static constexpr qsizetype kCharacterBudget = qsizetype(16) << 20;
    // The history keeps at most this many steps.
    static constexpr qsizetype kStepLimit = 1000;

    explicit EditHistory(qsizetype characterBudget = kCharacterBudget,
                         qsizetype stepLimit = kStepLimit);

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < qsizetype(steps_.size()); }
    // The steps held, and how many of them are done (not undone).
    qsizetype stepCount() const { return qsizetype(steps_.size()); }
    qsizetype doneCount() const { return index_; }
    // The characters of removed and inserted text the steps hold.
    qsizetype heldCharacters() const { return held_; }

    // Ends the step: the next edit begins a new one (QLineEdit's separator flag).
    void separate() { separated_ = true; }

    // Records `edit`, about to be made, with the selection before and after
    // it; `replacesSelection` tells that it replaces exactly the selection.
    // The steps that were undone are gone. Throws std::bad_alloc when memory
    // runs out.
    void record(Replacement edit, EditKind kind, bool replacesSelection, Selection before,
                Selection after);

    // Undoes the last done step: hands its replacements, last first, to
    // `apply(start, removed, inserted, selection)` with the selection to
    // show. A step that began after the one before had ended leaves that end
    // in place when it is undone, and redoing a step goes on to the end after
    // it (QLineEdit's separator command). Nothing happens without a step.
    template <typename Apply> void undo(Apply&& apply)
    {
        if (!canUndo())
            return;
        const Step& step = steps_[index_ - 1];
        for (auto part = step.parts.crbegin(); part != step.parts.crend(); ++part)
            apply(part->start, part->inserted, part->removed, step.before);
        --index_;
        separatorOnTop_ = step.separate;
    }
    template <typename Apply> void redo(Apply&& apply)
    {
        if (!canRedo())
            return;
        const Step& step = steps_[index_];
        for (const Replacement& part : step.parts)
            apply(part.start, part.removed, part.inserted, step.after);
        ++index_;
        separatorOnTop_ = canRedo() && steps_[index_].separate;
    }

private:
    // What a step begins or ends with, for grouping.
    enum class Run { Typing, Backspace, Delete, Selection, Other };

    struct Step {
        std::vector<Replacement> parts;
        Selection before;
        Selection after;
        Run first = Run::Other;
        Run last = Run::Other;
        // Whether a step was ended before this one began.
        bool separate = false;
        // Whether the step's end has been set by the step after it.
        bool sealed = false;
        qsizetype held = 0;
    };

    static qsizetype heldBy(const Replacement& part);
    // Takes `next` into `step` when they group; false when they do not.
    static bool merge(Step& step, const Step& next);

    std::deque<Step> steps_;
    qsizetype index_ = 0;
    qsizetype held_ = 0;
    qsizetype characterBudget_;
    qsizetype stepLimit_;
    // Whether the step has been ended, and whether an undo or redo has left
    // the end of a step on top of the history.
    bool separated_ = false;
    bool separatorOnTop_ = false;
};
