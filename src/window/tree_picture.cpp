// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/tree_picture.h"

#include "tree/program_tree.h"
#include "tree/tree_node.h"
#include "tree/tree_shape.h"
#include "view/tree_view.h"
#include "widgets/paint_box.h"
#include "window/tree_description.h"

#include <QAccessible>

TreePicture::TreePicture(PaintBox& box) : box_(box)
{
    box_.setDescriptionSource([this] { return description(); });
    if (QAccessible::isActive())
        told_ = description();
}

void TreePicture::redraw(std::int32_t spread, std::int32_t clickX, std::int32_t clickY)
{
    const TNode* const picked =
        TreeView(box_.startPicture()).drawTree(root, spread, clickX, clickY);
    picked_ = picked ? std::optional(picked->value) : std::nullopt;
    box_.showPicture();
    tellDescription();
}

void TreePicture::treeChanged()
{
    if (root == nullptr)
        picked_.reset();
    tellDescription();
}

QString TreePicture::description() const
{
    return describeTree(measureTree(root), picked_);
}

void TreePicture::tellDescription()
{
    // Without a screen reader nobody listens, and the description is not
    // worked out for nothing.
    if (!QAccessible::isActive()) {
        told_.reset();
        return;
    }
    QString now = description();
    if (now == told_)
        return;
    told_ = std::move(now);
    box_.descriptionChanged();
}
