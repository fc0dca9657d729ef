// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

// The line field's rules about its characters, each written once: which
// characters show as blanks, where graphemes, code points and words begin
// and end, and which direction a text runs in. Pure functions of the text,
// with Qt Core only; positions are UTF-16 code unit indexes from 0 to
// text.size(), and a position outside the text is held within it.
namespace textRules {

// --- Blanks ------------------------------------------------------------------

// Whether the field shows `c` as a blank, as QLineEdit does: control
// characters but tab, line and paragraph separators, and before Qt 6.8 the
// object replacement character (a stand-in for an object).
bool showsAsBlank(QChar c);
// `text` as the field shows it: a copy with those characters as blanks.
QString shownText(QStringView text);

// --- Graphemes and code points -------------------------------------------------

// Grapheme boundaries of the shown text. They are found in a short window
// around the position: a cluster longer than kGraphemeReach is cut there.
inline constexpr qsizetype kGraphemeReach = 64;
qsizetype nextGrapheme(QStringView text, qsizetype position);
qsizetype previousGrapheme(QStringView text, qsizetype position);
// The start and the end of the cluster around `position`; `position`
// itself where it is a boundary.
qsizetype graphemeStart(QStringView text, qsizetype position);
qsizetype graphemeEnd(QStringView text, qsizetype position);
// The start of the code point before `position`: Backspace takes one, so
// that an accent can be typed again.
qsizetype previousCodePoint(QStringView text, qsizetype position);

// --- Words ---------------------------------------------------------------------

// Words as QLineEdit sees them in the text it shows: runs between blanks
// (what shows as a blank, and the space characters) and the punctuation of
// Qt's text layout; a tab is a blank, not punctuation.
bool isWordBlank(QChar c);
bool isWordSeparator(QChar c);
// Qt's word boundaries: after the word or run of punctuation at `position`
// and the blanks that follow; before the blanks and the word or run of
// punctuation before `position`. They may lie inside a cluster (after a
// mark on punctuation).
qsizetype nextWordBoundary(QStringView text, qsizetype position);
qsizetype previousWordBoundary(QStringView text, qsizetype position);
// The caret's word steps: the boundaries moved out of a cluster.
qsizetype nextWord(QStringView text, qsizetype position);
qsizetype previousWord(QStringView text, qsizetype position);

struct Range {
    qsizetype start = 0;
    qsizetype end = 0;
    friend bool operator==(const Range&, const Range&) = default;
};
// The word a double-click at `position` selects, as QLineEdit selects it:
// the word around the character at `position` without its trailing space
// characters (in the text itself), widened to whole clusters.
Range wordAt(QStringView text, qsizetype position);

// --- Direction -------------------------------------------------------------------

// A text's direction is read from at most this many characters at its start
// (as many as the field lays out at most); a text with no strong character
// in them is left to right. Reading more would cost a pasted list of numbers
// more than the paste itself.
inline constexpr qsizetype kDirectionReach = 16384;

// What a scan for the first strong character found in [from, to): whether
// and where it is, whether it is right to left, the isolate depth at the end
// of the range, and whether an isolate opened.
struct DirectionScan {
    bool found = false;
    qsizetype at = 0;
    bool rightToLeft = false;
    int depth = 0;
    bool isolated = false;
};

// Reads as QString::isRightToLeft() does: strong characters inside isolates
// do not count, and an unpaired surrogate is neutral. A character that
// starts before `to` is read whole. `depth` is the isolate depth at `from`.
DirectionScan scanDirection(QStringView text, qsizetype from, qsizetype to, int depth);

// The direction of a text as an edit keeps it up to date: the text's first
// strong character outside isolates among the ones read for it, whether
// there is one, where it is (else where reading stopped), whether it is right
// to left, and whether isolates come before it.
struct TextDirection {
    qsizetype at = 0;
    bool found = false;
    bool rightToLeft = false;
    bool isolated = false;

    // The direction of the whole of `text`.
    static TextDirection of(QStringView text);
    // The direction after [start, start + removedLength) of the text was
    // replaced by `insertedLength` characters, giving `text`: reads only the
    // inserted characters, unless the edit took the deciding character or
    // isolates come before it (then the text on from the edit).
    TextDirection afterEdit(QStringView text, qsizetype start, qsizetype removedLength,
                            qsizetype insertedLength) const;
};

} // namespace textRules
