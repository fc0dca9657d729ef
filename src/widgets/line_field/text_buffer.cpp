// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/line_field/text_buffer.h"

#include <algorithm>
#include <cstring>

namespace {

// Room left after a rebuilt text, so that typing goes on in place.
constexpr qsizetype kMaxSlack = 65536;

} // namespace

void (*TextBuffer::allocationCheck_)(qsizetype length) = nullptr;

TextBuffer::TextBuffer(const QString& text)
    : text_(text), direction_(textRules::TextDirection::of(text_))
{
}

QString TextBuffer::range(qsizetype start, qsizetype end) const
{
    start = std::clamp<qsizetype>(start, 0, size());
    end = std::clamp<qsizetype>(end, start, size());
    return text_.mid(start, end - start);
}

std::optional<QString> TextBuffer::prepare(qsizetype start, qsizetype removedLength,
                                           const QString& inserted) const
{
    if (start == 0 && removedLength == size())
        return inserted; // shared, not copied
    const qsizetype growth = inserted.size() - removedLength;
    const QString::DataPointer& data = text_.data_ptr();
    // An inserted text that lies in our own buffer must not be overwritten.
    const auto own = reinterpret_cast<quintptr>(text_.constData());
    const auto source = reinterpret_cast<quintptr>(inserted.constData());
    const bool aliases =
        source >= own &&
        source < own + sizeof(QChar) * quintptr(text_.size() + data.freeSpaceAtEnd());
    if (!data.needsDetach() && !aliases && (growth <= 0 || data.freeSpaceAtEnd() >= growth))
        return std::nullopt;

    const qsizetype newLength = size() + growth;
    if (allocationCheck_)
        allocationCheck_(newLength);
    QString result;
    result.reserve(newLength + std::min(newLength / 16, kMaxSlack));
    const QStringView old(text_);
    result.append(old.first(start));
    result.append(inserted);
    result.append(old.sliced(start + removedLength));
    return result;
}

void TextBuffer::commit(std::optional<QString> prepared, qsizetype start, qsizetype removedLength,
                        const QString& inserted) noexcept
{
    if (prepared) {
        text_ = std::move(*prepared);
    } else {
        // In place: the text is not shared and has room, so nothing allocates.
        const qsizetype oldLength = text_.size();
        const qsizetype growth = inserted.size() - removedLength;
        if (growth > 0)
            text_.resize(oldLength + growth);
        QChar* data = text_.data();
        const qsizetype tail = oldLength - start - removedLength;
        std::memmove(data + start + inserted.size(), data + start + removedLength,
                     static_cast<std::size_t>(tail) * sizeof(QChar));
        std::copy(inserted.cbegin(), inserted.cend(), data + start);
        if (growth < 0)
            text_.resize(oldLength + growth);
    }
    direction_ = direction_.afterEdit(text_, start, removedLength, inserted.size());
}
