// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "widgets/message_presenter.h"

#include "widgets/accessible_text.h"
#include "widgets/application_title.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>

namespace {

MessagePresenter* installedPresenter = nullptr;

// A message box lays its text out several times while it sizes itself, and
// for a million characters that takes many seconds. No screen shows more
// than a few thousand characters anyway, so a longer text is shown with its
// middle left out.
constexpr qsizetype kShownHead = 2000;
constexpr qsizetype kShownTail = 1000;

QString shownText(const QString& text)
{
    if (text.size() <= kShownHead + kShownTail + 1)
        return text;
    return text.left(kShownHead) + u'…' + text.right(kShownTail);
}

void showBox(QMessageBox::Icon icon, const QString& text)
{
    const QString shown = shownText(text);
    QMessageBox box(icon, applicationTitle(), shown, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // A screen reader reads the message from the label that shows it.
    for (QLabel* label : box.findChildren<QLabel*>())
        if (label->text() == shown)
            label->setAccessibleName(accessibleText(shown));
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
