// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/error_report.h"

#include "input/parse_integer.h"
#include "widgets/message_presenter.h"

#include <exception>
#include <new>

QString errorBoxText(const QString& message)
{
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

QString currentExceptionMessage()
{
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Zu wenig Arbeitsspeicher");
    } catch (const EConvertError& error) {
        // The whole text, also past a NUL character in it.
        const std::string& message = error.message();
        return QString::fromUtf8(message.data(), qsizetype(message.size()));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

void reportCurrentException() noexcept
{
    try {
        messagePresenter().showError(errorBoxText(currentExceptionMessage()));
    } catch (...) {
        // Nothing is left to show the error with; the window goes on working.
    }
}
