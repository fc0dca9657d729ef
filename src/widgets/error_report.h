// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The text the error box shows for an error message: a period is appended
// unless the message is empty or ends in a character whose code is at most
// that of the period (a period, an exclamation mark or a blank, for example).
QString errorBoxText(const QString& message);

// The message of the exception being handled: "Zu wenig Arbeitsspeicher" for
// std::bad_alloc, the whole message of a conversion error (EConvertError),
// what() for any other std::exception.
// Call only from inside a catch block.
QString currentExceptionMessage();

// Shows the exception being handled in the error box. Never throws.
// Call only from inside a catch block.
void reportCurrentException() noexcept;

// Runs one window command. Every exception that leaves it is shown in the
// error box and goes no further: it never reaches Qt's event dispatch. What
// the command did before the exception stays done.
template <typename Command> void runCommand(Command&& command) noexcept
{
    try {
        command();
    } catch (...) {
        reportCurrentException();
    }
}
