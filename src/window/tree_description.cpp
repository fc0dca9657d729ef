// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/tree_description.h"

QString describeTree(const TreeShape& shape, std::optional<std::int32_t> picked)
{
    if (shape.nodeCount == 0)
        return QStringLiteral("Der Baum ist leer");
    QString text = QStringLiteral("%1 Knoten, Höhe %2")
                       .arg(QString::number(shape.nodeCount), QString::number(shape.height));
    if (picked)
        text += QStringLiteral(", gewählt: %1").arg(*picked);
    return text;
}
