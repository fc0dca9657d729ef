// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_fixture.h"

#include "widgets/application_title.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace {

// What a modal dialog showed, seen while it was open.
struct SeenDialog {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    bool windowBlocked = false;
    QFont font;
    QFont textFont;
};

// Waits for the next modal dialog, notes what it shows, and closes it with
// `key`. A close by the dialog itself (not by this helper) fails the test.
class ModalDialogCloser {
public:
    ModalDialogCloser(QWidget* window, Qt::Key key, std::function<void()> whileOpen = {})
        : window_(window), key_(key), whileOpen_(std::move(whileOpen))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    SeenDialog seen;

private:
    void poll()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer_.stop();
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons())
            seen.buttons << button->text();
        seen.font = box->font();
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            seen.textFont = label->font();
        seen.windowBlocked =
            window_->testAttribute(Qt::WA_Disabled) || QApplication::activeModalWidget() != window_;
        if (whileOpen_)
            whileOpen_();
        QTest::keyClick(box, key_);
    }

    QWidget* window_;
    Qt::Key key_;
    std::function<void()> whileOpen_;
    QTimer timer_;
};

class RealDialogs : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        setMessagePresenter(nullptr);
    }
};

TEST_F(RealDialogs, SearchShowsAModalMessageThatEnterCloses)
{
    form->Edit4->setText("5");
    ModalDialogCloser closer(form.get(), Qt::Key_Return);
    click(form->Button4);

    ASSERT_TRUE(closer.seen.seen);
    EXPECT_EQ(closer.seen.title, applicationTitle());
    EXPECT_EQ(closer.seen.text, "Knoten nicht vorhanden!");
    EXPECT_EQ(closer.seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(closer.seen.buttons, QStringList{"OK"});
    EXPECT_TRUE(closer.seen.windowBlocked);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(RealDialogs, ConversionErrorShowsAStopBoxThatEscapeCloses)
{
    form->Edit1->setText("4 a");
    ModalDialogCloser closer(form.get(), Qt::Key_Escape);
    click(form->Button1);

    ASSERT_TRUE(closer.seen.seen);
    EXPECT_EQ(closer.seen.title, applicationTitle());
    EXPECT_EQ(closer.seen.text, "'a' ist kein gültiger Integerwert.");
    EXPECT_EQ(closer.seen.icon, QMessageBox::Critical);
    EXPECT_EQ(closer.seen.buttons, QStringList{"OK"});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // The window keeps working after the box is closed.
    EXPECT_EQ(preorder(), " 4");
    insert("5");
    EXPECT_EQ(preorder(), " 4 5");
}

// The bus that takes the text to a screen reader ends a string at a NUL: the
// box shows the whole token, and its label tells the NUL as a stand-in.
TEST_F(RealDialogs, AConversionErrorWithANulIsToldWhole)
{
    const QChar nul(u'\0');
    form->Edit1->setText(QStringLiteral("7 1") + nul + QStringLiteral("2 6"));
    QString told;
    ModalDialogCloser closer(form.get(), Qt::Key_Escape, [&] {
        const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        told = QAccessible::queryAccessibleInterface(
                   box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                   ->text(QAccessible::Name);
    });
    click(form->Button1);

    ASSERT_TRUE(closer.seen.seen);
    EXPECT_EQ(closer.seen.text,
              QStringLiteral("'1") + nul + QStringLiteral("2' ist kein gültiger Integerwert."));
    EXPECT_EQ(told, QStringLiteral("'1\u24002' ist kein gültiger Integerwert."));
}

// Only the window itself is in the window's font; a message box is in the
// desktop's, as Qt gives it to any window of its own.
TEST_F(RealDialogs, MessagesAreInTheDesktopFont)
{
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    ASSERT_NE(desktop.family(), form->font().family());
    form->Edit4->setText("5");
    ModalDialogCloser closer(form.get(), Qt::Key_Return);
    click(form->Button4);

    ASSERT_TRUE(closer.seen.seen);
    for (const QFont& font : {closer.seen.font, closer.seen.textFont}) {
        EXPECT_EQ(font.family(), desktop.family());
        EXPECT_EQ(font.pointSizeF(), desktop.pointSizeF());
        EXPECT_EQ(font.styleStrategy(), desktop.styleStrategy());
    }
}

TEST_F(RealDialogs, AHugeBadTokenIsShownWithItsMiddleLeftOut)
{
    form->Edit1->setText(QString(1'000'000, u'a'));
    ModalDialogCloser closer(form.get(), Qt::Key_Return);
    click(form->Button1);

    ASSERT_TRUE(closer.seen.seen);
    const QString& text = closer.seen.text;
    EXPECT_LE(text.size(), 3001);
    EXPECT_TRUE(text.startsWith("'aaaaaaaaaa"));
    EXPECT_TRUE(text.endsWith("aaaaaaaaaa' ist kein gültiger Integerwert."));
    EXPECT_EQ(text.count(u'…'), 1);
}

TEST_F(RealDialogs, TheNoticeDuringADeletionComesBeforeTheRedraw)
{
    setMessagePresenter(&presenter);
    insert("4 5 3 2 1");
    setMessagePresenter(nullptr);
    QImage before = shownBox();

    form->Edit3->setText("4");
    QImage pictureWhileOpen;
    ModalDialogCloser closer(form.get(), Qt::Key_Return,
                             [&] { pictureWhileOpen = form->Box->picture(); });
    click(form->Button3);

    ASSERT_TRUE(closer.seen.seen);
    EXPECT_TRUE(sameImage(pictureWhileOpen, before));
    EXPECT_EQ(closer.seen.text, "asfASF");
    EXPECT_EQ(preorder(), " 5 3 2 1");
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));
}

} // namespace
