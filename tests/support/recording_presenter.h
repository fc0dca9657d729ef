#pragma once

#include "support/scoped_install.h"
#include "widgets/message_presenter.h"

#include <QString>

#include <vector>

// Records the messages instead of showing dialogs.
class RecordingPresenter : public MessagePresenter {
public:
    void showMessage(const QString& text) override { messages.push_back(text); }
    void showError(const QString& text) override { errors.push_back(text); }

    std::vector<QString> messages;
    std::vector<QString> errors;
};

// Installs a message presenter for its scope.
using ScopedMessagePresenter = ScopedInstall<MessagePresenter*, setMessagePresenter>;
