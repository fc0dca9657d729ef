#include "message_presenter.h"

#include "application_title.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

MessagePresenter* installedPresenter = nullptr;

void showBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, applicationTitle(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("OK"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(ok);
    box.exec();
}

} // namespace

void DialogPresenter::showMessage(const QString& text)
{
    showBox(QMessageBox::NoIcon, text);
}

void DialogPresenter::showError(const QString& text)
{
    showBox(QMessageBox::Critical, text);
}

MessagePresenter& messagePresenter()
{
    static DialogPresenter dialogs;
    return installedPresenter ? *installedPresenter : dialogs;
}

MessagePresenter* setMessagePresenter(MessagePresenter* presenter)
{
    MessagePresenter* previous = installedPresenter;
    installedPresenter = presenter;
    return previous;
}
