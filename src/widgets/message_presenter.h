#pragma once

#include <QString>

// Where the window's commands show their modal messages. The running program
// shows message boxes; tests install a presenter that records the texts.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;

    // A modal message: the application's title as caption, no icon, one "OK"
    // button. Returns when the user has closed it.
    virtual void showMessage(const QString& text) = 0;

    // A modal error box: as showMessage(), with a stop icon.
    virtual void showError(const QString& text) = 0;
};

// Shows QMessageBox dialogs over the active window. OK, Enter, Escape and the
// close box all close them.
class DialogPresenter : public MessagePresenter {
public:
    void showMessage(const QString& text) override;
    void showError(const QString& text) override;
};

// The presenter in use: the one installed last, or a DialogPresenter.
MessagePresenter& messagePresenter();

// Installs `presenter` (nullptr for the dialogs) and returns the previous one
// (nullptr when the dialogs were in use). The caller keeps ownership.
MessagePresenter* setMessagePresenter(MessagePresenter* presenter);
