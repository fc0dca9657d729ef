// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives the real main window (offscreen, with the program's style and font,
// a screen reader switched on) through a session of actions decoded from the
// input: typing and pasting into the fields, the five buttons, the traversal
// choice, double-clicks on the window, clicks into the box, the spread field
// by arrow keys and by typing with the focus leaving it, resizes and repaints,
// and a screen reader's calls on the circles. Messages and error boxes are
// recorded instead of shown.
//
// After every action the window is compared with SessionModel, which works
// out from the program's rules alone what the tree, the fields, the messages,
// the picture and the circles must be (session_model.h, picture_model.h); the
// comparison is in session_checks.cpp. The actions are in session_actions.h.

#include "support/fuzz_input.h"
#include "support/fuzzer_application.h"
#include "support/program_environment.h"
#include "support/recording_presenter.h"
#include "support/screen_reader.h"
#include "support/tree_guards.h"
#include "widgets/line_field/line_field.h"
#include "widgets/paint_box.h"
#include "widgets/radio_group.h"
#include "widgets/spin_field.h"
#include "window/main_window.h"
#include "window/session_actions.h"
#include "window/session_checks.h"
#include "window/session_model.h"

#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

// Enough for sessions that meet each other's effects; short enough that a
// minute runs many sessions.
constexpr int kMaxActions = 40;

struct Application {
    Application()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        prepareProgramEnvironment();
        application = std::make_unique<QApplication>(argc, argv);
        applyProgramEnvironment(*application);
    }

    int argc = 1;
    char name[24] = "window_session_fuzzer";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
};

// What a run has done, told when the process ends: libFuzzer counts inputs,
// not the actions each of them decodes into.
struct RunTally {
    RunTally() = default;
    RunTally(const RunTally&) = delete;
    RunTally& operator=(const RunTally&) = delete;
    ~RunTally()
    {
        if (sessions > 0)
            std::fprintf(stderr, "window sessions: %llu, actions: %llu\n", sessions, actions);
    }

    unsigned long long sessions = 0;
    unsigned long long actions = 0;
};

RunTally tally;

// A mouse event as the window system delivers it to `widget`, at any point,
// (0, 0) included.
void sendMouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint point)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, point, widget->mapToGlobal(point), button, held, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

// A click that puts the caret near the start of a field and gives it the focus.
void clickInto(QWidget* field)
{
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
}

// Tells the platform that a window has the focus, or (nullptr) that none
// has, as a window manager would.
void giveFocus(QWindow* window)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 7, 0)
    QWindowSystemInterface::handleFocusWindowChanged(window, Qt::ActiveWindowFocusReason);
#else // Qt 6.4 names it otherwise
    QWindowSystemInterface::handleWindowActivated(window, Qt::ActiveWindowFocusReason);
#endif
}

class Session {
public:
    explicit Session(FuzzInput& input) : in_(input)
    {
        forgetSteps();
        form_ = std::make_unique<TForm1>();
        showWindow();
        checks_.emplace(*form_, presenter_);
        checks_->check(model_);
    }

    ~Session()
    {
        // The window goes before the guards put the globals back.
        checks_.reset();
        form_.reset();
        QGuiApplication::clipboard()->clear();
    }

    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void run()
    {
        for (int steps = 0; steps < kMaxActions && !in_.empty(); ++steps) {
            const Action action = decodeAction(in_, model_);
            logStep(describeAction(action));
            if (trace_)
                std::fprintf(stderr, "%d. %s\n", steps + 1, describeAction(action).c_str());
            model_.beginStep();
            ++tally.actions;
            perform(action);
            QApplication::processEvents();
            checks_->check(model_);
        }
    }

private:
    LineField* field(SessionModel::Field which) const
    {
        switch (which) {
        case SessionModel::Field::Insert:
            return form_->Edit1;
        case SessionModel::Field::Delete:
            return form_->Edit3;
        case SessionModel::Field::Search:
            break;
        }
        return form_->Edit4;
    }

    void showWindow()
    {
        form_->show();
        form_->activateWindow();
        for (int i = 0; i < 100 && !form_->isActiveWindow(); ++i)
            QApplication::processEvents();
        // The offscreen platform keeps its focus window across a hide, and so
        // does not activate the window again when it is shown, nor when it is
        // told of the focus it already holds: the focus leaves the window and
        // comes back, as a window manager would hand it over.
        if (!form_->isActiveWindow()) {
            giveFocus(nullptr);
            giveFocus(form_->windowHandle());
            for (int i = 0; i < 100 && !form_->isActiveWindow(); ++i)
                QApplication::processEvents();
        }
        SESSION_REQUIRE(form_->isActiveWindow(), "the window is active");
    }

    QAccessibleInterface* box() const { return QAccessible::queryAccessibleInterface(form_->Box); }

    void perform(const Action& action)
    {
        using Kind = Action::Kind;
        switch (action.kind) {
        case Kind::TypeText:
        case Kind::PasteText:
            enterText(action);
            break;
        case Kind::PressInsert:
            model_.pressInsert();
            QTest::mouseClick(form_->Button1, Qt::LeftButton);
            break;
        case Kind::PressDelete:
            model_.pressDelete();
            QTest::mouseClick(form_->Button3, Qt::LeftButton);
            break;
        case Kind::PressSearch:
            model_.pressSearch();
            QTest::mouseClick(form_->Button4, Qt::LeftButton);
            break;
        case Kind::ChooseOrder:
            model_.chooseOrder(action.index);
            QTest::mouseClick(form_->RadioGroup2->item(action.index), Qt::LeftButton);
            break;
        case Kind::PressList:
            model_.pressList();
            QTest::mouseClick(form_->Button2, Qt::LeftButton);
            break;
        case Kind::PressClear:
            model_.pressClear();
            QTest::mouseClick(form_->Button5, Qt::LeftButton);
            break;
        case Kind::DoubleClickWindow: {
            // QTest reads a null point as the window's centre, which lies in
            // the box: the corner goes one pixel to the right instead.
            const QPoint at = action.point.isNull() ? QPoint(1, 0) : action.point;
            model_.doubleClickWindow(at);
            QTest::mouseDClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
            break;
        }
        case Kind::PressBox:
            model_.pressBox(action.point, action.presses);
            pressBox(action);
            break;
        case Kind::StepSpread:
            model_.stepSpread(action.up, action.times);
            clickInto(form_->SpinEdit1->lineEdit());
            for (int i = 0; i < action.times; ++i)
                QTest::keyClick(form_->SpinEdit1, action.up ? Qt::Key_Up : Qt::Key_Down);
            break;
        case Kind::TypeSpread:
            model_.typeSpread(action.text, action.replace);
            clickInto(form_->SpinEdit1->lineEdit());
            if (action.replace) {
                QTest::keyClick(form_->SpinEdit1, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(form_->SpinEdit1, Qt::Key_Delete);
            } else {
                QTest::keyClick(form_->SpinEdit1, Qt::Key_End);
            }
            QTest::keyClicks(form_->SpinEdit1, action.text);
            break;
        case Kind::LeaveSpread:
            model_.leaveSpread();
            clickInto(form_->Edit4);
            break;
        case Kind::Resize:
            model_.resize(action.size);
            form_->resize(action.size);
            break;
        case Kind::RepaintBox:
            model_.repaintBox(action.rect);
            form_->Box->repaint(action.rect);
            break;
        case Kind::HideAndShow:
            model_.hideAndShow();
            form_->hide();
            showWindow();
            break;
        case Kind::ReaderClick:
            readerClick(action.index);
            break;
        case Kind::ReaderHold:
            readerHold(action.index);
            break;
        case Kind::ReaderClickHeld:
            readerClickHeld();
            break;
        case Kind::ReaderPoint:
            readerPoint(action.point);
            break;
        }
    }

    void enterText(const Action& action)
    {
        model_.enterText(action.field, action.text, action.replace);
        LineField* target = field(action.field);
        clickInto(target);
        if (action.replace) {
            QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(target, Qt::Key_Delete);
        } else {
            QTest::keyClick(target, Qt::Key_End);
        }
        if (action.kind == Action::Kind::PasteText) {
            QGuiApplication::clipboard()->setText(action.text);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(target, action.text);
        }
    }

    void pressBox(const Action& action)
    {
        PaintBox* target = form_->Box;
        sendMouse(target, QEvent::MouseButtonPress, action.button, action.point);
        sendMouse(target, QEvent::MouseButtonRelease, action.button, action.point);
        if (action.presses == 2) {
            // The second press of a double-click comes as a double-click event.
            sendMouse(target, QEvent::MouseButtonDblClick, action.button, action.point);
            sendMouse(target, QEvent::MouseButtonRelease, action.button, action.point);
        }
    }

    void readerClick(int index)
    {
        const auto& circles = model_.circles();
        if (circles.empty())
            return;
        const std::size_t at = static_cast<std::size_t>(index) % circles.size();
        const QPoint centre(circles[at].x, circles[at].y);
        QAccessibleInterface* child = box()->child(static_cast<int>(at));
        SESSION_REQUIRE(child != nullptr && child->actionInterface() != nullptr,
                        "a circle's child has an action");
        SESSION_REQUIRE(child->actionInterface()->actionNames() ==
                            QStringList{QStringLiteral("Klicken")},
                        "a circle's one action is \"Klicken\"");
        model_.pressBox(centre, 1);
        child->actionInterface()->doAction(QStringLiteral("Klicken"));
    }

    void readerHold(int index)
    {
        const auto& circles = model_.circles();
        if (circles.empty())
            return;
        const std::size_t at = static_cast<std::size_t>(index) % circles.size();
        QAccessibleInterface* child = box()->child(static_cast<int>(at));
        SESSION_REQUIRE(child != nullptr, "a circle's child is there");
        held_ = Held{QAccessible::uniqueId(child), model_.circlesVersion(),
                     QPoint(circles[at].x, circles[at].y)};
    }

    void readerClickHeld()
    {
        if (!held_)
            return;
        // A child of the picture shown stays; one of an earlier picture is
        // invalid, or gone, and its action does nothing.
        QAccessibleInterface* child = QAccessible::accessibleInterface(held_->id);
        const bool current = held_->version == model_.circlesVersion();
        if (current) {
            SESSION_REQUIRE(child != nullptr && child->isValid(),
                            "a child of the picture shown stays valid");
            model_.pressBox(held_->centre, 1);
        } else if (child != nullptr) {
            SESSION_REQUIRE(!child->isValid(), "a child of an earlier picture is invalid");
        }
        if (child != nullptr && child->actionInterface() != nullptr)
            child->actionInterface()->doAction(QStringLiteral("Klicken"));
    }

    void readerPoint(QPoint point)
    {
        // Of the circles whose hit square (as far as it lies in the box) holds
        // the point, a press there picks the smallest: that is the child.
        const picture::Circle* expected = nullptr;
        const QRect boxArea(0, 0, model_.windowSize().width(), SessionModel::kBoxHeight);
        for (const picture::Circle& circle : model_.circles()) {
            const QRect square(circle.x - 10, circle.y - 10, 21, 21);
            if (square.intersected(boxArea).contains(point) &&
                (expected == nullptr || circle.value < expected->value))
                expected = &circle;
        }
        const QPoint global = form_->Box->mapToGlobal(point);
        QAccessibleInterface* child = box()->childAt(global.x(), global.y());
        if (expected == nullptr) {
            SESSION_REQUIRE(child == nullptr, "no circle's child lies under a point of no circle");
            return;
        }
        SESSION_REQUIRE(child != nullptr, "a circle's child lies under the point");
        SESSION_REQUIRE(child->text(QAccessible::Name) == expectedCircleName(*expected),
                        "the child under the point is the circle a press there picks");
    }

    struct Held {
        QAccessible::Id id;
        std::uint64_t version;
        QPoint centre;
    };

    FuzzInput& in_;
    // SUCHBAUM_WINDOW_SESSION_TRACE=1 prints every step as it is taken.
    const bool trace_ = qEnvironmentVariableIntValue("SUCHBAUM_WINDOW_SESSION_TRACE") != 0;
    // The globals' start state; put back after the window has gone.
    TreeStateGuard treeState_;
    RecordingPresenter presenter_;
    ScopedMessagePresenter recordMessages_{&presenter_};
    ScreenReader screenReader_;
    std::unique_ptr<TForm1> form_;
    SessionModel model_;
    std::optional<SessionChecks> checks_;
    std::optional<Held> held_;
};

Application* app = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // One for the whole run, ended by exit(): Qt cannot start a second
    // application.
    app = &fuzzerApplication<Application>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    ++tally.sessions;
    Session session(input);
    session.run();
    return 0;
}
