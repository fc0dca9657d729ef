// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/decimal_text.h"

#include <QString>
#include <QStringView>

#include <cstddef>

// A listing is spoken up to this many numbers; the rest are only counted.
inline constexpr std::size_t kSpokenNumbers = 20;
// The start of a listing that holds its spoken numbers: each is one blank and
// at most kMaxDecimalLength characters.
inline constexpr qsizetype kSpokenListingLength = kSpokenNumbers * (1 + kMaxDecimalLength);

// What a screen reader says after a listing in the order named `order` of a
// tree of `count` numbers, whose listing begins with `listingStart` (at
// least its first kSpokenListingLength characters, or all of it):
// "Inorder: 20 30 40", or for more than kSpokenNumbers numbers
// "Inorder: 1 2 … 20 … und 999.980 weitere"; for an empty tree
// "Inorder: Der Baum ist leer".
QString listingSentence(const QString& order, QStringView listingStart, std::size_t count);

// What a screen reader says after "Ausgeben" with no order chosen.
QString noOrderSentence();
