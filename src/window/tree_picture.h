// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class PaintBox;

// The picture of the program's tree (`root`) in the box, and what the box
// says about it to a screen reader. It keeps which value the picture shows
// picked, and tells screen readers of a new description once, when it reads
// otherwise than the one they were last told.
class TreePicture {
public:
    explicit TreePicture(PaintBox& box);

    // Draws the tree on a new picture by the drawing pass, with `spread`,
    // picking at (clickX, clickY), and shows it; `selectedNode` is left to
    // the pass.
    void redraw(std::int32_t spread, std::int32_t clickX, std::int32_t clickY);

    // The tree has changed and the picture stays as it was.
    void treeChanged();

    // The value the picture shows picked: a copy, so that it stays safe to
    // read when that node is deleted. None once the tree is empty, even while
    // its old picture stays.
    std::optional<std::int32_t> picked() const { return picked_; }

    // For example "5 Knoten, Höhe 3, gewählt: 3", or "Der Baum ist leer".
    QString description() const;

private:
    void tellDescription();

    PaintBox& box_;
    std::optional<std::int32_t> picked_;
    // What screen readers were last told; none while nobody listens, so
    // that the first change after one starts listening is told.
    std::optional<QString> told_;
};
