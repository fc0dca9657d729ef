// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// The line field as the window's insert field: memory running out during a
// paste, and a million numbers pasted, inserted and listed.

#include "support/line_field_testing.h"
#include "support/number_list_text.h"
#include "window_fixture.h"

#include <QClipboard>

#include <new>

namespace {

// --- Memory running out --------------------------------------------------------

void failEveryAllocation(qsizetype)
{
    throw std::bad_alloc();
}

using LineFieldInWindow = WindowTest;

TEST_F(LineFieldInWindow, APasteThatRunsOutOfMemoryKeepsTheTextAndSaysSo)
{
    form->Edit1->setFocus();
    form->Edit1->setCursorPosition(5);
    QGuiApplication::clipboard()->setText(QStringLiteral(" 7 8"));
    LineFieldTesting::setAllocationCheck(&failEveryAllocation);
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(form->Edit1, "9");
    LineFieldTesting::setAllocationCheck(nullptr);

    EXPECT_EQ(form->Edit1->text(), "4 5 3 2 1");
    EXPECT_EQ(form->Edit1->cursorPosition(), 5);
    EXPECT_FALSE(form->Edit1->isUndoAvailable());
    EXPECT_EQ(presenter.errors,
              (std::vector<QString>{"Zu wenig Arbeitsspeicher.", "Zu wenig Arbeitsspeicher."}));

    // The field goes on working.
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->Edit1->text(), "4 5 3 7 8 2 1");
    click(form->Button1);
    EXPECT_EQ(preorder(), " 4 3 2 1 5 7 8");
}

// --- A million numbers ---------------------------------------------------------

TEST_F(LineFieldInWindow, AMillionPastedRandomNumbersAreInsertedAndListedInOrder)
{
    const QString list = numberList(1'000'000, 7);
    QGuiApplication::clipboard()->setText(list);
    form->Edit1->setFocus();
    QTest::keyClick(form->Edit1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(form->Edit1->text(), list);
    EXPECT_EQ(form->Edit1->cursorPosition(), list.size());
    EXPECT_FALSE(form->Edit1->characterRect(list.size() - 2).isEmpty());

    click(form->Button1);
    form->RadioGroup2->setItemIndex(0);
    click(form->Button2);

    QString expected;
    expected.reserve(list.size());
    for (int value = 1; value <= 1'000'000; ++value)
        expected += u' ' + QString::number(value);
    EXPECT_TRUE(presenter.errors.empty());
    EXPECT_EQ(form->Edit2->text(), expected);
    EXPECT_EQ(form->Edit2->cursorPosition(), 0);
    EXPECT_EQ(form->Edit2->firstVisiblePosition(), 0);
}

} // namespace
