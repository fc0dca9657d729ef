#include "widgets/error_report.h"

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
