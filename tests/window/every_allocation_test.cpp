// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Each command made to fail at its first allocation, then its second, and so
// on until it runs through. After each failure the window holds what the
// command did before it, the error is shown (or the failure was absorbed and
// the command did all it does), and the window goes on working. The counts
// are those of every malloc() and operator new made while the command runs.

#include "support/failing_allocations.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <sstream>

namespace {

const QString kOutOfMemory = QStringLiteral("Zu wenig Arbeitsspeicher.");

// What a command leaves behind that the rules speak of.
struct Outcome {
    std::string tree;
    QString insertField;
    QString deleteField;
    QString listing;
    std::vector<QString> messages;
    QImage picture;
};

// The pre-order listing of the tree that insertValue() builds, one number
// after the other, from `before`, then the first `count` numbers of `list`.
std::string oneByOne(const std::string& before, const std::string& list, std::size_t count)
{
    TNode* tree = nullptr;
    std::istringstream numbers(before);
    for (std::int32_t value; numbers >> value;)
        insertValue(tree, value);
    std::istringstream listed(list);
    std::int32_t value = 0;
    for (std::size_t i = 0; i < count && listed >> value; ++i)
        insertValue(tree, value);
    PlainTextHolder out;
    listPreorder(tree, out);
    releaseSubtree(tree);
    return out.text();
}

class EveryAllocation : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        presenter.errors.reserve(4);
        presenter.messages.reserve(4);
        // Counting starts once the window's command has begun and stops
        // before Qt goes on with the event: a failure inside Qt's own event
        // handling is Qt's to deal with, not the command's.
        for (QPushButton* button : {form->Button1, form->Button2, form->Button3}) {
            QObject::connect(button, &QPushButton::released, form.get(),
                             [this] { startCounting(); });
            QObject::connect(button, &QPushButton::clicked, form.get(), [this] { stopCounting(); });
        }
        QObject::connect(form->Box, &PaintBox::mouseDown, form.get(), [this] { stopCounting(); });
        form->Box->installEventFilter(&boxPress_);
        boxPress_.onPress = [this] { startCounting(); };
    }

    void TearDown() override
    {
        failing_allocations::disarm();
        WindowTest::TearDown();
    }

    // Puts the window back to the state a command starts from.
    void reset(const QString& tree)
    {
        click(form->Button5);
        if (!tree.isEmpty())
            insert(tree);
        ASSERT_TRUE(presenter.errors.empty());
        presenter.messages.clear();
    }

    Outcome outcome() const
    {
        return {preorder(),          form->Edit1->text(), form->Edit3->text(),
                form->Edit2->text(), presenter.messages,  form->Box->picture()};
    }

    // Runs `command` with the `failing`-th allocation failing (none for 0);
    // returns whether that allocation came.
    bool runFailing(long failing, const std::function<void()>& command)
    {
        failing_ = failing;
        counted_ = -1;
        command();
        stopCounting();
        return failing > 0 && failed_;
    }

    // How many allocations `command` makes, once Qt's caches are warm.
    long countAllocations(const std::function<void()>& prepare,
                          const std::function<void()>& command)
    {
        prepare();
        runFailing(0, command);
        prepare();
        runFailing(0, command);
        return counted_;
    }

    // Fails the allocations `numbers` of `command` in turn, after `prepare`
    // each time, and checks what is left with `check(outcome, reported)`;
    // then checks that the window works, with `check` on a full run.
    void failEach(const std::vector<long>& numbers, const std::function<void()>& prepare,
                  const std::function<void()>& command,
                  const std::function<void(const Outcome&, bool reported)>& check)
    {
        for (long failing : numbers) {
            SCOPED_TRACE("allocation " + std::to_string(failing));
            prepare();
            presenter.errors.clear();
            if (!runFailing(failing, command)) {
                // Fewer allocations this time: the command ran through.
                EXPECT_TRUE(presenter.errors.empty());
                check(outcome(), false);
                return;
            }
            const bool reported = !presenter.errors.empty();
            if (reported) {
                EXPECT_EQ(presenter.errors, std::vector<QString>{kOutOfMemory});
            }
            check(outcome(), reported);
            if (HasFailure())
                return;

            // The window goes on working: the same command again does it all.
            presenter.errors.clear();
            prepare();
            runFailing(0, command);
            EXPECT_TRUE(presenter.errors.empty());
            check(outcome(), false);
            if (HasFailure())
                return;
        }
    }

    // Every allocation from 1 to `count`.
    static std::vector<long> all(long count)
    {
        std::vector<long> numbers(static_cast<std::size_t>(count));
        std::iota(numbers.begin(), numbers.end(), 1);
        return numbers;
    }

    // The first and last few allocations of `count`, and about `between`
    // spread over the rest.
    static std::vector<long> sampled(long count, long between)
    {
        std::vector<long> numbers;
        for (long i = 1; i <= count; ++i)
            if (i <= 8 || i > count - 8 || i % std::max(1L, count / between) == 0)
                numbers.push_back(i);
        return numbers;
    }

    void startCounting()
    {
        if (counted_ < 0 && failing_ >= 0)
            failing_allocations::arm(failing_);
    }

    void stopCounting()
    {
        if (counted_ >= 0 || failing_ < 0)
            return;
        counted_ = failing_allocations::disarm();
        failed_ = failing_allocations::failed();
        failing_ = -1;
    }

private:
    struct PressFilter : QObject {
        std::function<void()> onPress;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress && onPress)
                onPress();
            return false;
        }
    };

    PressFilter boxPress_;
    long failing_ = -1;
    long counted_ = -1;
    bool failed_ = false;
};

// "einfügen": the numbers read before the failure are in the tree, with the
// shape that inserting one after the other gives; a failure before the first
// number leaves the tree as it was.
// A later allocation failing never leaves fewer numbers in: `reached` holds
// how many the last failure left. No failure leaves fewer than the first
// `read` numbers, when the command reads them and has room for their nodes
// before it allocates anything.
void checkInsert(const std::string& before, const std::string& list, const Outcome& full,
                 const Outcome& result, bool reported, std::size_t& reached, std::size_t read = 0)
{
    EXPECT_EQ(result.insertField, QString::fromStdString(list));
    if (!reported) {
        EXPECT_EQ(result.tree, full.tree);
        EXPECT_EQ(result.picture, full.picture);
        return;
    }
    const std::size_t length = static_cast<std::size_t>(
        std::count_if(list.begin(), list.end(), [](char c) { return c == ' '; }) + 1);
    std::size_t count = 0;
    while (count <= length && result.tree != oneByOne(before, list, count))
        ++count;
    EXPECT_LE(count, length) << "not the first numbers, one by one:" << result.tree;
    EXPECT_GE(count, reached) << "fewer numbers than after an earlier allocation failed";
    EXPECT_GE(count, read) << "numbers read before the failure were lost";
    reached = count;
    EXPECT_TRUE(result.messages.empty());
}

TEST_F(EveryAllocation, InsertingAShortList)
{
    const std::string before = "50 25";
    // A token too long for a plain number is read with an allocation of its
    // own; the numbers before it are read without one, and the tree's pool
    // has room for their nodes from the runs before.
    const std::string list = "40 75 10 25 +00000000000000000060 90 5 30 80 65";
    // 25 is in the tree already: the first three numbers make the same tree.
    const std::size_t readBeforeToken = 3;
    const auto prepare = [&] {
        reset(QString::fromStdString(before));
        form->Edit1->setText(QString::fromStdString(list));
    };
    const auto command = [&] { form->Button1->click(); };
    const long count = countAllocations(prepare, command);
    const Outcome full = outcome();
    ASSERT_EQ(full.tree, oneByOne(before, list, 10));
    RecordProperty("allocations", std::to_string(count));
    std::printf("allocations of \"einfügen\" with 10 numbers: %ld\n", count);

    prepare();
    const QImage pictureBefore = form->Box->picture();
    std::size_t reached = 0;
    failEach(all(count), prepare, command, [&](const Outcome& result, bool reported) {
        checkInsert(before, list, full, result, reported, reached, readBeforeToken);
        // The picture is redrawn once the whole list is in.
        if (reported && result.tree != full.tree) {
            EXPECT_EQ(result.picture, pictureBefore);
        }
    });
}

TEST_F(EveryAllocation, InsertingALongList)
{
    std::mt19937 random(40);
    std::uniform_int_distribution<std::int32_t> value(-1'000'000, 1'000'000);
    std::string list;
    for (int i = 0; i < 400; ++i)
        list += (i ? " " : "") + std::to_string(value(random));
    const auto prepare = [&] {
        reset(QStringLiteral("7 -3"));
        form->Edit1->setText(QString::fromStdString(list));
    };
    const auto command = [&] { form->Button1->click(); };
    const long count = countAllocations(prepare, command);
    const Outcome full = outcome();
    std::printf("allocations of \"einfügen\" with 400 numbers: %ld\n", count);

    std::size_t reached = 0;
    failEach(sampled(count, 8), prepare, command, [&](const Outcome& result, bool reported) {
        checkInsert("7 -3", list, full, result, reported, reached);
    });
}

TEST_F(EveryAllocation, Listing)
{
    const auto prepare = [&] {
        reset(QStringLiteral("50 25 75 10 30 60 -2147483648 2147483647"));
        form->Edit2->setText(QStringLiteral("alt"));
    };
    const auto command = [&] { form->Button2->click(); };
    for (int order = 0; order < 3; ++order) {
        SCOPED_TRACE("order " + std::to_string(order));
        form->RadioGroup2->setItemIndex(order);
        const long count = countAllocations(prepare, command);
        const Outcome full = outcome();
        std::printf("allocations of \"Ausgeben\" (order %d, 8 numbers): %ld\n", order, count);
        failEach(all(count), prepare, command, [&](const Outcome& result, bool reported) {
            EXPECT_EQ(result.tree, full.tree);
            if (reported) { // cleared first, then the listing as far as it came
                EXPECT_TRUE(result.listing == "alt" || full.listing.startsWith(result.listing))
                    << result.listing.toStdString();
            } else {
                EXPECT_EQ(result.listing, full.listing);
            }
        });
    }
}

TEST_F(EveryAllocation, Deleting)
{
    const QString tree = QStringLiteral("50 25 75 10 30 60 27 35");
    for (const char* value : {"25", "10", "99"}) {
        SCOPED_TRACE(value);
        const auto prepare = [&] {
            reset(tree);
            form->Edit3->setText(QString::fromLatin1(value));
        };
        const auto command = [&] { form->Button3->click(); };
        prepare();
        const Outcome start = outcome();
        const long count = countAllocations(prepare, command);
        const Outcome full = outcome();
        std::printf("allocations of \"löschen\" (%s): %ld\n", value, count);
        failEach(all(count), prepare, command, [&](const Outcome& result, bool reported) {
            if (reported) {
                EXPECT_TRUE(result.tree == start.tree || result.tree == full.tree) << result.tree;
            } else {
                EXPECT_EQ(result.tree, full.tree);
                EXPECT_EQ(result.picture, full.picture);
            }
            EXPECT_EQ(result.deleteField, QString::fromLatin1(value));
        });
    }
}

TEST_F(EveryAllocation, PastingIntoAField)
{
    const auto prepare = [&] {
        reset({});
        form->Edit1->setText(QStringLiteral("x"));
        form->Edit1->setText(QStringLiteral("1 2"));
        form->Edit1->setCursorPosition(2);
        QGuiApplication::clipboard()->setText(QStringLiteral("7 8 9"));
    };
    // A paste has no button: the whole call is counted.
    const auto command = [&] {
        startCounting();
        form->Edit1->paste();
    };
    const long count = countAllocations(prepare, command);
    const Outcome full = outcome();
    ASSERT_EQ(full.insertField, "1 7 8 92");
    std::printf("allocations of a paste of 5 characters: %ld\n", count);
    failEach(all(count), prepare, command, [&](const Outcome& result, bool reported) {
        if (reported) {
            EXPECT_TRUE(result.insertField == "1 2" || result.insertField == full.insertField)
                << result.insertField.toStdString();
        } else {
            EXPECT_EQ(result.insertField, full.insertField);
        }
        // The undo history holds the paste if and only if it was made.
        form->Edit1->undo();
        EXPECT_EQ(form->Edit1->text(), result.insertField == "1 2" ? "x" : "1 2");
    });
}

TEST_F(EveryAllocation, DrawingThePicture)
{
    const QPoint onNode25{262, 47};
    const auto prepare = [&] {
        reset(QStringLiteral("50 25 75 10 30"));
        form->Edit3->setText(QStringLiteral("alt"));
    };
    const auto command = [&] { clickBox(onNode25); };
    prepare();
    const Outcome start = outcome();
    const long count = countAllocations(prepare, command);
    const Outcome full = outcome();
    ASSERT_EQ(full.deleteField, "25");
    std::printf("allocations of a click into the picture: %ld\n", count);
    failEach(all(count), prepare, command, [&](const Outcome& result, bool reported) {
        EXPECT_EQ(result.tree, start.tree);
        if (!reported) {
            EXPECT_EQ(result.deleteField, full.deleteField);
            EXPECT_EQ(result.picture, full.picture);
        }
    });
}

} // namespace
