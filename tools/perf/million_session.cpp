// A session with the real window and a million random numbers, as a user
// drives it: paste the list, "einfügen", "Ausgeben", a pick in the box,
// "Ausgeben" again, "Baum löschen". Prints how long each step keeps the window
// busy, from the input event until every paint it caused is done.
// Run it on a display, e.g. xvfb-run build/bin/million_session

#include "tree/search_tree.h"
#include "window/application_style.h"
#include "window/line_field.h"
#include "window/main_window.h"
#include "window/paint_box.h"
#include "window/radio_group.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

namespace {

QString randomList()
{
    std::vector<int> values(1'000'000);
    std::iota(values.begin(), values.end(), 1);
    std::shuffle(values.begin(), values.end(), std::mt19937(42));
    QString text;
    for (int value : values)
        text += QString::number(value) + u' ';
    return text;
}

// Runs `step` and the events and paints it leaves behind; prints the time.
template <typename Step> void timed(const char* name, Step step)
{
    QElapsedTimer timer;
    timer.start();
    step();
    QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    std::printf("%-16s %7.0f ms\n", name, static_cast<double>(timer.nsecsElapsed()) / 1e6);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    applyApplicationStyle(application);
    TForm1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.activateWindow();
    QTest::qWait(200);

    const QString list = randomList();
    QGuiApplication::clipboard()->setText(list);
    std::printf("list: %lld characters\n", static_cast<long long>(list.size()));

    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_A, Qt::ControlModifier);
    timed("paste", [&] { QTest::keyClick(form.Edit1, Qt::Key_V, Qt::ControlModifier); });
    timed("einfügen", [&] { QTest::mouseClick(form.Button1, Qt::LeftButton); });
    QTest::mouseClick(form.RadioGroup2->item(0), Qt::LeftButton);
    timed("Ausgeben", [&] { QTest::mouseClick(form.Button2, Qt::LeftButton); });
    timed("pick", [&] {
        QTest::mouseClick(form.Box, Qt::LeftButton, Qt::NoModifier,
                          QPoint(form.Box->width() / 2, 14));
    });
    timed("Ausgeben again", [&] { QTest::mouseClick(form.Button2, Qt::LeftButton); });
    timed("Baum löschen", [&] { QTest::mouseClick(form.Button5, Qt::LeftButton); });
    // The first paint after emptying the tree also pays for glibc merging
    // the million freed nodes (malloc_consolidate); the second is the paint.
    timed("repaint", [&] { form.repaint(); });
    timed("repaint again", [&] { form.repaint(); });

    const bool whole =
        form.Edit1->text() == list && form.Edit2->length() == list.size() && root == nullptr;
    std::printf("%s\n", whole ? "all steps did their work" : "a step went wrong");
    return whole ? 0 : 1;
}
