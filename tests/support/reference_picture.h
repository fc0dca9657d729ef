// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QRegion>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

// Drawn pictures against reference pictures kept beside the tests (made on
// Debian 12, Qt 6.4), pixel for pixel outside the areas a test leaves out.

// A rectangle in logical pixels as the device pixels it touches at `ratio`,
// grown by `margin` device pixels on each side.
inline QRect devicePixels(const QRect& logical, qreal ratio, int margin = 0)
{
    const QRectF scaled(logical.x() * ratio, logical.y() * ratio, logical.width() * ratio,
                        logical.height() * ratio);
    const QRect touched(QPoint(static_cast<int>(std::floor(scaled.left())),
                               static_cast<int>(std::floor(scaled.top()))),
                        QPoint(static_cast<int>(std::ceil(scaled.right())) - 1,
                               static_cast<int>(std::ceil(scaled.bottom())) - 1));
    return touched.adjusted(-margin, -margin, margin, margin);
}

// Compares `drawn` with the reference picture `name` in `folder`, leaving out
// `leftOut` (device pixels). Where they differ, or whenever the environment
// variable SUCHBAUM_PICTURE_OUTPUT names a folder, the drawn picture is saved
// under the same name into that folder (or the current one): to look at, or
// to become the reference.
inline testing::AssertionResult matchesReference(const QImage& drawn, const QString& folder,
                                                 const QString& name, const QRegion& leftOut)
{
    const QString outputFolder =
        qEnvironmentVariable("SUCHBAUM_PICTURE_OUTPUT", QDir::currentPath());
    QDir().mkpath(outputFolder);
    const QString saved = QDir(outputFolder).filePath(name);
    if (qEnvironmentVariableIsSet("SUCHBAUM_PICTURE_OUTPUT"))
        drawn.save(saved, "PNG");

    const QString referencePath = QDir(folder).filePath(name);
    const QImage reference = QImage(referencePath).convertToFormat(QImage::Format_ARGB32);
    const QImage actual = drawn.convertToFormat(QImage::Format_ARGB32);
    std::ostringstream failure;
    if (reference.isNull()) {
        failure << "no reference picture " << referencePath.toStdString();
    } else if (reference.size() != actual.size()) {
        failure << "drawn " << actual.width() << "x" << actual.height() << ", reference "
                << reference.width() << "x" << reference.height();
    } else {
        int count = 0;
        QRect bounds;
        for (int y = 0; y < actual.height(); ++y) {
            for (int x = 0; x < actual.width(); ++x) {
                if (actual.pixel(x, y) == reference.pixel(x, y) || leftOut.contains(QPoint(x, y)))
                    continue;
                if (count == 0) {
                    failure << "first at " << x << "," << y << ": drawn " << std::hex
                            << actual.pixel(x, y) << ", reference " << reference.pixel(x, y)
                            << std::dec << "; ";
                }
                ++count;
                bounds |= QRect(x, y, 1, 1);
            }
        }
        if (count == 0)
            return testing::AssertionSuccess();
        failure << count << " pixels differ within " << bounds.x() << "," << bounds.y() << " "
                << bounds.width() << "x" << bounds.height();
    }
    drawn.save(saved, "PNG");
    return testing::AssertionFailure()
           << name.toStdString() << ": " << failure.str() << " (drawn picture saved as "
           << QFileInfo(saved).absoluteFilePath().toStdString() << ")";
}
