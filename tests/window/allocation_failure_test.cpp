// Node allocation fails in the middle of an insert command: the command ends
// with the error box, keeps the numbers it inserted before the failure, does
// not redraw, and the window goes on working.

#include "window_fixture.h"

#include <new>
#include <sstream>

namespace {

// Already in the tree when the command runs; picking 25 outlines it in blue,
// which a redraw would wipe.
const char* const kBefore = "50 25";
const QPoint kOnNode25{262, 47};

// Ten numbers; 25 is present, so the command allocates nine nodes.
const char* const kList = "40 75 10 25 60 90 5 30 80 65";
constexpr int kAllocations = 9;

int allocationsBeforeFailure = 0;

TNode* failingAllocator(std::int32_t value)
{
    if (allocationsBeforeFailure-- <= 0)
        throw std::bad_alloc();
    return allocateNode(value);
}

// The pre-order listing of the tree that insertValue() builds from the numbers
// of `kBefore`, then those of `kList` up to (not including) the `failing`-th
// new one.
std::string expectedPreorder(int failing)
{
    TNode* tree = nullptr;
    std::istringstream before(kBefore);
    for (std::int32_t value; before >> value;)
        insertValue(tree, value);
    std::istringstream list(kList);
    int newValues = 0;
    for (std::int32_t value; list >> value;) {
        if (!findValue(tree, value) && ++newValues == failing)
            break;
        insertValue(tree, value);
    }
    PlainTextHolder out;
    listPreorder(tree, out);
    releaseSubtree(tree);
    return out.text();
}

class AllocationFailure : public WindowTest, public testing::WithParamInterface<int> {
protected:
    void TearDown() override
    {
        setNodeAllocator(nullptr);
        WindowTest::TearDown();
    }
};

TEST_P(AllocationFailure, KeepsEarlierNumbersShowsErrorAndDoesNotRedraw)
{
    const int failing = GetParam();
    insert(kBefore);
    clickBox(kOnNode25);
    ASSERT_EQ(form->Edit3->text(), "25");
    const QImage pictureBefore = form->Box->picture();
    ASSERT_EQ(pictureBefore.pixelColor(250, 50), QColor(0, 0, 255));

    allocationsBeforeFailure = failing - 1;
    setNodeAllocator(&failingAllocator);
    insert(kList);
    setNodeAllocator(nullptr);

    EXPECT_EQ(preorder(), expectedPreorder(failing));
    EXPECT_EQ(presenter.errors, std::vector<QString>{"Zu wenig Arbeitsspeicher."});
    EXPECT_TRUE(presenter.messages.empty());
    EXPECT_TRUE(sameImage(form->Box->picture(), pictureBefore));
    EXPECT_TRUE(sameImage(shownBox(), pictureBefore));
    EXPECT_EQ(form->Edit1->text(), kList);

    // The window goes on: the same list again inserts the rest and draws.
    insert(kList);
    EXPECT_EQ(preorder(), expectedPreorder(kAllocations + 1));
    EXPECT_EQ(presenter.errors.size(), 1u);
    EXPECT_TRUE(sameImage(form->Box->picture(), expectedPicture(0)));
    form->Edit4->setText("65");
    click(form->Button4);
    EXPECT_EQ(presenter.messages, std::vector<QString>{"Knoten vorhanden!"});
}

INSTANTIATE_TEST_SUITE_P(EveryNode, AllocationFailure, testing::Range(1, kAllocations + 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Allocation" + std::to_string(info.param);
                         });

// Fails the allocation of the node for the value 3.
TEST_F(WindowTest, OutOfMemoryEndsTheInsertKeepsEarlierNumbersAndDoesNotRedraw)
{
    NodeAllocator previous = setNodeAllocator([](std::int32_t value) -> TNode* {
        if (value == 3)
            throw std::bad_alloc();
        return allocateNode(value);
    });
    insert("4 5 3 2 1");
    setNodeAllocator(previous);

    EXPECT_EQ(presenter.errors, std::vector<QString>{"Zu wenig Arbeitsspeicher."});
    EXPECT_EQ(preorder(), " 4 5");
    EXPECT_TRUE(sameImage(shownBox(), windowColorBox()));

    // The window goes on working.
    insert("4 5 3 2 1");
    EXPECT_EQ(preorder(), " 4 3 2 1 5");
    EXPECT_TRUE(sameImage(shownBox(), expectedPicture(0)));
}

} // namespace
