// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/listing_sentence.h"

#include <QLocale>

QString listingSentence(const QString& order, QStringView listingStart, std::size_t count)
{
    if (count == 0)
        return order + QStringLiteral(": Der Baum ist leer");
    QString sentence = order + u':';
    std::size_t spoken = 0;
    for (QStringView number : listingStart.tokenize(u' ', Qt::SkipEmptyParts)) {
        if (spoken == kSpokenNumbers)
            break;
        sentence += u' ';
        sentence += number;
        ++spoken;
    }
    if (count > spoken) {
        sentence += QStringLiteral(" … und %1 weitere")
                        .arg(QLocale(QLocale::German, QLocale::Germany)
                                 .toString(static_cast<qulonglong>(count - spoken)));
    }
    return sentence;
}

QString noOrderSentence()
{
    return QStringLiteral("Kein Baumdurchlauf gewählt");
}
