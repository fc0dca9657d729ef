// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/line_field/text_rules.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace textRules {

// --- Blanks ------------------------------------------------------------------

bool showsAsBlank(QChar c)
{
    const char16_t code = c.unicode();
    if ((code < 0x20 && code != u'\t') || c == QChar::LineSeparator ||
        c == QChar::ParagraphSeparator)
        return true;
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8's QLineEdit no longer blanks the object replacement character:
    // its layout draws it as the font does, and words run on over it.
    return c == QChar::ObjectReplacementCharacter;
#else
    return false;
#endif
}

QString shownText(QStringView text)
{
    QString shown = text.toString();
    for (QChar& c : shown) {
        if (showsAsBlank(c))
            c = QChar(u' ');
    }
    return shown;
}

// --- Graphemes and code points -------------------------------------------------

namespace {

// Grapheme boundaries in the window of `text` within kGraphemeReach of
// `position`, as the shown text has them; the finder stands at `position`.
struct GraphemeWindow {
    GraphemeWindow(QStringView text, qsizetype position)
        : from(std::max<qsizetype>(0, position - kGraphemeReach)),
          to(std::min(text.size(), position + kGraphemeReach)),
          shown(shownText(text.sliced(from, to - from))),
          finder(QTextBoundaryFinder::Grapheme, shown)
    {
        finder.setPosition(position - from);
    }

    qsizetype from;
    qsizetype to;
    QString shown;
    QTextBoundaryFinder finder;
};

} // namespace

qsizetype nextGrapheme(QStringView text, qsizetype position)
{
    const qsizetype size = text.size();
    if (position >= size)
        return size;
    GraphemeWindow window(text, std::max<qsizetype>(position, 0));
    const qsizetype next = window.finder.toNextBoundary();
    return next < 0 ? window.to : window.from + next;
}

qsizetype previousGrapheme(QStringView text, qsizetype position)
{
    if (position <= 0)
        return 0;
    GraphemeWindow window(text, std::min(position, text.size()));
    const qsizetype previous = window.finder.toPreviousBoundary();
    return previous < 0 ? window.from : window.from + previous;
}

qsizetype graphemeStart(QStringView text, qsizetype position)
{
    if (position <= 0 || position >= text.size())
        return std::clamp<qsizetype>(position, 0, text.size());
    GraphemeWindow window(text, position);
    if (window.finder.isAtBoundary())
        return position;
    const qsizetype previous = window.finder.toPreviousBoundary();
    return previous < 0 ? window.from : window.from + previous;
}

qsizetype graphemeEnd(QStringView text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    const qsizetype start = graphemeStart(text, position);
    return start == position ? position : nextGrapheme(text, start);
}

qsizetype previousCodePoint(QStringView text, qsizetype position)
{
    if (position <= 0)
        return 0;
    position = std::min(position, text.size()) - 1;
    if (position > 0 && text[position].isLowSurrogate() && text[position - 1].isHighSurrogate())
        --position;
    return position;
}

// --- Words ---------------------------------------------------------------------

bool isWordBlank(QChar c)
{
    return showsAsBlank(c) || c.isSpace();
}

bool isWordSeparator(QChar c)
{
    static constexpr QStringView separators = u".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";
    return separators.contains(c);
}

qsizetype nextWordBoundary(QStringView text, qsizetype position)
{
    const qsizetype size = text.size();
    position = std::max<qsizetype>(position, 0);
    if (position >= size)
        return size;
    if (isWordSeparator(text[position])) {
        ++position;
        while (position < size && isWordSeparator(text[position]))
            ++position;
    } else {
        while (position < size && !isWordBlank(text[position]) && !isWordSeparator(text[position]))
            ++position;
    }
    while (position < size && isWordBlank(text[position]))
        ++position;
    return position;
}

qsizetype previousWordBoundary(QStringView text, qsizetype position)
{
    position = std::min(position, text.size());
    while (position > 0 && isWordBlank(text[position - 1]))
        --position;
    if (position > 0 && isWordSeparator(text[position - 1])) {
        --position;
        while (position > 0 && isWordSeparator(text[position - 1]))
            --position;
    } else {
        while (position > 0 && !isWordBlank(text[position - 1]) &&
               !isWordSeparator(text[position - 1]))
            --position;
    }
    return std::max<qsizetype>(position, 0);
}

qsizetype nextWord(QStringView text, qsizetype position)
{
    return graphemeEnd(text, nextWordBoundary(text, position));
}

qsizetype previousWord(QStringView text, qsizetype position)
{
    return graphemeStart(text, previousWordBoundary(text, position));
}

Range wordAt(QStringView text, qsizetype position)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    const qsizetype next = std::min(position + 1, text.size());
    const qsizetype word = previousWordBoundary(text, next);
    qsizetype end = nextWordBoundary(text, word);
    // Trailing blanks go, as QLineEdit takes them: in the text itself.
    while (end > position && end > word && text[end - 1].isSpace())
        --end;
    return {graphemeStart(text, word), graphemeEnd(text, end)};
}

// --- Direction -------------------------------------------------------------------

DirectionScan scanDirection(QStringView text, qsizetype from, qsizetype to, int depth)
{
    DirectionScan scan;
    scan.depth = depth;
    const char16_t* units = text.utf16();
    for (qsizetype i = from; i < to; ++i) {
        // ASCII but letters (digits, blanks, signs) is neither strong nor an
        // isolate: a list of numbers is passed over in a tight loop.
        while (i < to && units[i] < 0x80 && char16_t((units[i] | 0x20) - u'a') > u'z' - u'a')
            ++i;
        if (i == to)
            break;
        char32_t code = units[i];
        const qsizetype start = i;
        if (QChar::isSurrogate(code)) {
            if (!QChar::isHighSurrogate(code) || i + 1 >= text.size() ||
                !text[i + 1].isLowSurrogate())
                continue;
            code = QChar::surrogateToUcs4(text[start], text[++i]);
        }
        switch (QChar::direction(code)) {
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
            ++scan.depth;
            scan.isolated = true;
            break;
        case QChar::DirPDI:
            if (scan.depth > 0)
                --scan.depth;
            break;
        case QChar::DirL:
        case QChar::DirR:
        case QChar::DirAL:
            if (scan.depth == 0) {
                scan.found = true;
                scan.at = start;
                scan.rightToLeft = QChar::direction(code) != QChar::DirL;
                return scan;
            }
            break;
        default:
            break;
        }
    }
    scan.at = to;
    return scan;
}

TextDirection TextDirection::of(QStringView text)
{
    return TextDirection().afterEdit(text, 0, 0, text.size());
}

// Everything before the deciding character was read at isolate depth 0
// without finding a strong character, so an edit before it needs only its
// own characters read, as long as no isolate is open after them and the
// deciding character is still there. A text of digits and blanks has no
// strong character: typing into it reads only what is typed, and a pasted
// list reads at most kDirectionReach characters.
TextDirection TextDirection::afterEdit(QStringView text, qsizetype start, qsizetype removedLength,
                                       qsizetype insertedLength) const
{
    const qsizetype limit = std::min(text.size(), kDirectionReach);
    const qsizetype growth = insertedLength - removedLength;
    // A surrogate pair cut at the start of the edit is read again whole.
    if (start > 0 && text[start - 1].isHighSurrogate()) {
        --start;
        ++removedLength;
        ++insertedLength;
    }
    if (isolated) {
        start = 0;
        removedLength = text.size() - growth;
        insertedLength = text.size();
    } else if (start > at) {
        return *this;
    }
    const qsizetype insertedEnd = std::min(start + insertedLength, limit);
    DirectionScan scan = scanDirection(text, start, insertedEnd, 0);
    if (!scan.found) {
        qsizetype from = insertedEnd;
        if (scan.depth == 0 && start + removedLength <= at) {
            // The old text up to its deciding character was read before.
            from = std::min(at + growth, limit);
            if (found && from < limit) {
                scan.found = true;
                scan.at = from;
                scan.rightToLeft = rightToLeft;
            } else if (found) {
                from = limit;
            }
        }
        if (!scan.found) {
            const bool wasIsolated = scan.isolated;
            scan = scanDirection(text, from, limit, scan.depth);
            scan.isolated = scan.isolated || wasIsolated;
        }
    }
    TextDirection direction;
    direction.found = scan.found;
    direction.at = scan.found ? scan.at : limit;
    direction.rightToLeft = scan.found && scan.rightToLeft;
    direction.isolated = scan.isolated;
    return direction;
}

} // namespace textRules
