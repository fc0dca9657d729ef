// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The stand-in for a NUL character in what a screen reader is told: U+2400
// SYMBOL FOR NULL, "␀".
inline constexpr char16_t kNulStandIn = u'\u2400';

// `text` as a screen reader is told it. The accessibility bus (D-Bus) ends
// a string at a NUL character, so a text holding one would arrive cut short;
// every NUL becomes kNulStandIn instead, and all else stays. One UTF-16 unit
// stands for one, so offsets into the text hold for the text told. Every
// accessible name, description, value or piece of text that may hold what a
// user typed or pasted goes through here.
QString accessibleText(QString text);
