#include "app/qt_translation.h"
#include "widgets/spin_field.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

// A shown spin field holding "42", all of it selected.
class SpinFieldMenu : public testing::Test {
protected:
    void SetUp() override
    {
        spin = new SpinField(-100, 100, &window);
        spin->setValue(42);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        spin->setFocus();
        spin->lineEdit()->selectAll();
    }

    // Opens the field's context menu as the menu key does and calls
    // `whileOpen` with it once it shows. Returns whether it showed.
    bool openMenu(const std::function<void(QMenu&)>& whileOpen)
    {
        bool shown = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || !menu->isVisible())
                return;
            poll.stop();
            shown = true;
            whileOpen(*menu);
            if (menu->isVisible())
                menu->close();
        });
        poll.start();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                spin->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(spin, &event);
        return shown;
    }

    static QStringList itemTexts(const QMenu& menu)
    {
        QStringList texts;
        for (const QAction* action : menu.actions())
            if (!action->isSeparator())
                texts << action->text();
        return texts;
    }

    QWidget window;
    SpinField* spin = nullptr;
};

// The item's label, without the shortcut after the tab.
QString label(const QAction& action)
{
    return action.text().section(u'\t', 0, 0);
}

TEST_F(SpinFieldMenu, ItemsReadGermanEachWithAnAcceleratorOfItsOwn)
{
    QStringList labels;
    QString copyShortcut;
    ASSERT_TRUE(openMenu([&](QMenu& menu) {
        for (const QAction* action : menu.actions()) {
            if (action->isSeparator())
                continue;
            labels << label(*action);
            if (label(*action) == "&Kopieren")
                copyShortcut = action->text().section(u'\t', 1);
        }
    }));
    EXPECT_EQ(labels, (QStringList{"&Rückgängig", "Wieder&herstellen", "&Ausschneiden", "&Kopieren",
                                   "Einf&ügen", "&Löschen", "Alles aus&wählen", "&Inkrementieren",
                                   "&Dekrementieren"}));
    EXPECT_EQ(copyShortcut, "Strg+C");

    QSet<QChar> accelerators;
    for (const QString& text : labels) {
        const qsizetype amp = text.indexOf(u'&');
        ASSERT_GE(amp, 0) << text.toStdString();
        accelerators.insert(text.at(amp + 1).toLower());
    }
    EXPECT_EQ(accelerators.size(), labels.size());
}

// The menu is in the desktop's font, as Qt gives it to any menu, not in the
// window's font.
TEST_F(SpinFieldMenu, IsInTheDesktopFont)
{
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont menuFont;
    ASSERT_TRUE(openMenu([&](QMenu& menu) { menuFont = menu.font(); }));
    EXPECT_EQ(menuFont.family(), desktop.family());
    EXPECT_EQ(menuFont.pointSizeF(), desktop.pointSizeF());
    EXPECT_EQ(menuFont.styleStrategy(), desktop.styleStrategy());
}

struct AcceleratorCase {
    Qt::Key key;
    bool selectAllFirst;
    const char* text;
    const char* clipboard;
    const char* selected;
};

void PrintTo(const AcceleratorCase& c, std::ostream* out)
{
    *out << QKeySequence(c.key).toString().toStdString();
}

class SpinFieldMenuAccelerator : public SpinFieldMenu,
                                 public testing::WithParamInterface<AcceleratorCase> {};

TEST_P(SpinFieldMenuAccelerator, TheLetterTriggersItsItem)
{
    const AcceleratorCase& c = GetParam();
    QApplication::clipboard()->setText("vorher");
    if (!c.selectAllFirst)
        spin->lineEdit()->deselect();
    bool closed = false;
    ASSERT_TRUE(openMenu([&](QMenu& menu) {
        QTest::keyClick(&menu, c.key);
        closed = !menu.isVisible();
    }));
    EXPECT_TRUE(closed);
    EXPECT_EQ(spin->text(), c.text);
    EXPECT_EQ(QApplication::clipboard()->text(), c.clipboard);
    EXPECT_EQ(spin->lineEdit()->selectedText(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Items, SpinFieldMenuAccelerator,
                         testing::Values(AcceleratorCase{Qt::Key_K, true, "42", "42", "42"},
                                         AcceleratorCase{Qt::Key_A, true, "", "42", ""},
                                         AcceleratorCase{Qt::Key_L, true, "", "vorher", ""},
                                         AcceleratorCase{Qt::Key_W, false, "42", "vorher", "42"},
                                         AcceleratorCase{Qt::Key_I, true, "43", "vorher", "43"},
                                         AcceleratorCase{Qt::Key_D, true, "41", "vorher", "41"}));

TEST(QtGermanTexts, AMissingTranslationFileLeavesTheApplicationRunning)
{
    EXPECT_FALSE(installQtGermanTexts(*QCoreApplication::instance(),
                                      QStringLiteral("/nonexistent/translations")));
    // The texts loaded at start-up stay in place.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Copy"), "&Kopieren");
}

} // namespace
