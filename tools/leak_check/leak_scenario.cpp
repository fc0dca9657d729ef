// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A whole session with the real window, offscreen, for a leak check under
// valgrind: every command, the error box for a bad number and for exhausted
// memory, a real modal dialog closed by a timer, resizing, and closing the
// window. Exits 0 when every step did what it should.

#include "style/application_style.h"
#include "support/recording_presenter.h"
#include "support/wait_limit.h"
#include "tree/search_tree.h"
#include "widgets/line_field/line_field.h"
#include "widgets/message_presenter.h"
#include "widgets/paint_box.h"
#include "widgets/radio_group.h"
#include "window/main_window.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <new>
#include <random>
#include <string>
#include <vector>

namespace {

int failures = 0;

void expect(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "leak scenario: %s\n", what);
        ++failures;
    }
}

TNode* failingAllocator(std::int32_t)
{
    throw std::bad_alloc();
}

// Closes the next modal dialog as soon as it is open.
void closeNextDialog()
{
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, timer, [timer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialog->close();
            timer->deleteLater();
        }
    });
    timer->start(20);
}

QString randomList(int count)
{
    std::mt19937 random(5);
    std::uniform_int_distribution<std::int32_t> value(-1000000, 1000000);
    QString text;
    for (int i = 0; i < count; ++i)
        text += QString::number(value(random)) + u' ';
    return text;
}

void session(TForm1& form, RecordingPresenter& presenter)
{
    auto insert = [&](const QString& text) {
        form.Edit1->setText(text);
        QTest::mouseClick(form.Button1, Qt::LeftButton);
    };

    QTest::mouseClick(form.Button1, Qt::LeftButton); // "4 5 3 2 1"
    insert(randomList(3000));
    QTest::mouseClick(form.Box, Qt::LeftButton, Qt::NoModifier, QPoint(262, 47));
    expect(form.Edit3->text() == "3", "picking node 3");
    for (int order = 0; order < 3; ++order) {
        form.RadioGroup2->setItemIndex(order);
        QTest::mouseClick(form.Button2, Qt::LeftButton);
    }
    expect(form.Edit2->text().startsWith(' '), "listing the tree");

    form.Edit3->setText("4"); // two children: the successor notice
    QTest::mouseClick(form.Button3, Qt::LeftButton);
    expect(!findValue(root, 4), "deleting 4");
    form.Edit4->setText("5");
    QTest::mouseClick(form.Button4, Qt::LeftButton);

    insert("7 abc 8"); // the conversion error
    setNodeAllocator(&failingAllocator);
    insert("123456789"); // exhausted memory
    setNodeAllocator(nullptr);
    expect(presenter.errors.size() == 2, "two error boxes");

    // One message through the real dialog.
    MessagePresenter* recording = setMessagePresenter(nullptr);
    closeNextDialog();
    form.Edit4->setText("7");
    QTest::mouseClick(form.Button4, Qt::LeftButton);
    setMessagePresenter(recording);

    // Editing in a field: typing, words, the clipboard, undo and the menu.
    form.Edit4->setFocus();
    QTest::keyClick(form.Edit4, Qt::Key_End);
    QTest::keyClicks(form.Edit4, " 12 345");
    QTest::keyClick(form.Edit4, Qt::Key_Backspace, Qt::ControlModifier);
    QTest::keyClick(form.Edit4, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form.Edit4, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(form.Edit4, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form.Edit4, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(form.Edit4, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form.Edit4, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(form.Edit4, Qt::Key_Y, Qt::ControlModifier);
    expect(form.Edit4->text() == "7 12 ", "editing in a field");
    delete form.Edit4->createStandardContextMenu();

    form.resize(900, 600);
    QApplication::processEvents();
    QTest::mouseClick(form.Button5, Qt::LeftButton);
    expect(root == nullptr, "emptying the tree");
    insert("1 2 3");
    QTest::mouseDClick(&form, Qt::LeftButton, Qt::NoModifier, QPoint(300, 125));
    expect(root == nullptr, "emptying the tree by a double-click");
    insert("10 5 15 3 7 12 20");
    form.close();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    applyApplicationStyle(application);

    RecordingPresenter presenter;
    setMessagePresenter(&presenter);
    {
        TForm1 form;
        form.show();
        expect(QTest::qWaitForWindowExposed(&form, waitMilliseconds()), "showing the window");
        session(form, presenter);
    }
    setMessagePresenter(nullptr);
    clearTree();

    std::printf("leak scenario: %s\n", failures == 0 ? "every step passed" : "steps failed");
    return failures == 0 ? 0 : 1;
}
