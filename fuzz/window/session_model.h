// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/reference_tree.h"
#include "window/picture_model.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The main window as the window session fuzzer expects it, step by step,
// written from the program's rules and not from its code: the tree (a
// ReferenceTree), the texts of the fields, the spread field and its focus,
// the chosen traversal, the window's size, what the box shows, and the
// messages that each step must bring.
class SessionModel {
public:
    static constexpr int kBoxHeight = 297;
    static constexpr std::int32_t kSpreadMin = -100;
    static constexpr std::int32_t kSpreadMax = 100;
    static constexpr int kSpreadMaxLength = 100;

    enum class Field { Insert, Delete, Search };

    // Where a point of the window lands.
    enum class Spot {
        Bare,    // the window's bare client area
        Box,     // the drawing area
        Inert,   // a label or the bare part of a group box: it ignores the mouse
        Control, // a field, a button, the traversal choice or the spread field
    };

    // What the box's picture did in the last step.
    enum class PictureChange { None, Drawn, WipedAll, WipedPart };

    struct Step {
        std::vector<QString> messages;
        std::vector<QString> errors;
        PictureChange picture = PictureChange::None;
        QRect wiped; // with WipedPart, in the box's coordinates
    };

    SessionModel();

    // --- The user's steps -------------------------------------------------

    // Types or pastes `text` into a field, over its whole text or after it;
    // the field takes the focus.
    void enterText(Field field, const QString& text, bool replace);
    void pressInsert();
    void pressDelete();
    void pressSearch();
    void chooseOrder(int order);
    void pressList();
    void pressClear();
    void doubleClickWindow(QPoint point);
    // `presses` presses of a mouse button at `point` in the box.
    void pressBox(QPoint point, int presses);
    // The arrow keys in the spread field, which takes the focus.
    void stepSpread(bool up, int times);
    void typeSpread(const QString& text, bool replace);
    // The focus goes from the spread field to the search field.
    void leaveSpread();
    void resize(QSize size);
    // Qt paints the part `rect` (box coordinates) of the box again.
    void repaintBox(QRect rect);
    // The window is hidden and shown again: its focus goes and comes back.
    void hideAndShow();

    // --- What the window holds --------------------------------------------

    const ReferenceTree& tree() const { return tree_; }
    const QString& text(Field field) const;
    const QString& outputText() const { return output_; }
    const QString& spreadText() const { return spreadText_; }
    bool spreadFocused() const { return spreadFocused_; }
    int order() const { return order_; }
    QSize windowSize() const { return window_; }
    QRect boxGeometry() const;

    // The spread that a drawing uses now: the integer in the field's text,
    // within the range or not, or the minimum for a text that is no integer.
    std::int32_t spread() const;
    // The pass that a press into the box at `point` would draw now.
    picture::Pass passAt(QPoint point) const;

    // The circles that the box shows.
    const std::vector<picture::Circle>& circles() const { return circles_; }
    // Counts the changes of circles(): every drawing and every loss of a
    // circle. A screen reader's child of an earlier count is gone.
    std::uint64_t circlesVersion() const { return circlesVersion_; }
    // The last drawing pass, while its picture is not wiped.
    const std::optional<picture::Pass>& lastPass() const { return pass_; }

    Spot spotAt(QPoint point) const;

    // What the last step did; beginStep() forgets it.
    void beginStep() { step_ = Step(); }
    const Step& step() const { return step_; }

    // The error box's text for a field's text that is no integer.
    static QString conversionError(const QString& text);

private:
    // A click that takes the focus: the spread field, when it had it, brings
    // an integer outside its range to the nearer bound.
    void focusLeavesSpread();
    void focusSpread();
    // Clears the box and draws the tree, picking at (clickX, clickY).
    void redraw(std::int32_t clickX, std::int32_t clickY);
    void pickAt(QPoint point);
    void wipeAll();

    ReferenceTree tree_;
    QString insert_;
    QString output_;
    QString delete_;
    QString search_;
    QString spreadText_;
    bool spreadFocused_ = false;
    int order_ = -1;
    QSize window_;

    std::vector<picture::Circle> circles_;
    std::uint64_t circlesVersion_ = 0;
    std::optional<picture::Pass> pass_;

    Step step_;
};
