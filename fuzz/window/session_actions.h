// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "support/fuzz_input.h"
#include "window/session_model.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>
#include <string>

// One step of a window session, as a user or a screen reader takes it.
struct Action {
    enum class Kind : std::uint8_t {
        TypeText,          // field, text, replace: typed key by key
        PasteText,         // field, text, replace: Ctrl+V from the clipboard
        PressInsert,       // "einfügen"
        PressDelete,       // "löschen"
        PressSearch,       // "Suche"
        ChooseOrder,       // index: "Inorder", "Preorder" or "Postorder"
        PressList,         // "Ausgeben"
        PressClear,        // "Baum löschen"
        DoubleClickWindow, // point, in the window
        PressBox,          // point, button, presses (1, or 2 for a double-click)
        StepSpread,        // up, times: arrow keys in "Breite"
        TypeSpread,        // text, replace: typed into "Breite"
        LeaveSpread,       // a click into the search field
        Resize,            // size
        RepaintBox,        // rect, in the box: Qt paints it again
        HideAndShow,       // the window is hidden and shown again
        ReaderClick,       // index: "Klicken" on a circle's accessible child
        ReaderHold,        // index: a screen reader keeps a circle's child
        ReaderClickHeld,   // "Klicken" on the child kept, maybe of an old picture
        ReaderPoint,       // point, in the box: the child under it
    };

    Kind kind = Kind::PressInsert;
    SessionModel::Field field = SessionModel::Field::Insert;
    QString text;
    bool replace = true;
    bool up = true;
    int times = 1;
    int index = 0;
    int presses = 1;
    Qt::MouseButton button = Qt::LeftButton;
    QPoint point;
    QSize size;
    QRect rect;
};

// Reads the next action from the input. The points into the box are chosen
// with the model's picture in view: shared points of two circles, the edges
// of hit squares, points inside or outside every circle.
Action decodeAction(FuzzInput& in, const SessionModel& model);

// The action in words, for the log of a failing session.
std::string describeAction(const Action& action);
