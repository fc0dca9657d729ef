// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the picture of the five-node tree 4(3(2(1, -), -), 5) as the box
// shows it, with node 3 picked, to five_node_tree.png in the build folder.
#include "tree_builder.h"

#include "support/tree_guards.h"
#include "tree/search_tree.h"
#include "view/raster_surface.h"
#include "view/tree_view.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

TEST(PictureFileTest, FiveNodeTreeIsWrittenAsPng)
{
    const TreeStateGuard state;
    const OwnedTree tree{4, 5, 3, 2, 1};
    QImage image(669, 297, QImage::Format_RGB32);
    image.fill(Qt::gray);
    RasterSurface surface(image);
    surface.rectangle(0, 0, image.width(), image.height());
    TreeView(surface).drawTree(tree.root(), 0, 0, 0);
    const QString plain = QString(SUCHBAUM_PICTURE_DIR) + "/five_node_tree.png";
    ASSERT_TRUE(image.save(plain, "PNG")) << plain.toStdString();

    surface.rectangle(0, 0, image.width(), image.height());
    TreeView(surface).drawTree(tree.root(), 0, 262, 47);
    const QString picked = QString(SUCHBAUM_PICTURE_DIR) + "/five_node_tree_picked.png";
    ASSERT_TRUE(image.save(picked, "PNG")) << picked.toStdString();
    EXPECT_EQ(QImage(plain).size(), QSize(669, 297));
}
