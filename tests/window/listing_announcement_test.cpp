// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// "Ausgeben" as a screen reader hears it: the order and the first numbers of
// the listing, or that no order is chosen.

#include "support/screen_reader.h"
#include "window_fixture.h"

#include "widgets/announcer.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

class ListingAnnouncement : public WindowTest {
protected:
    Announcer* announcer() const { return form->findChild<Announcer*>(); }

    std::size_t announcements() const
    {
        return reader.eventsOf(announcer(), QAccessible::ObjectShow).size();
    }

    // "Ausgeben" with the item `order` chosen (-1: none); returns what it said.
    QString list(int order)
    {
        if (order >= 0)
            QTest::mouseClick(form->RadioGroup2->item(order), Qt::LeftButton);
        const std::size_t before = announcements();
        click(form->Button2);
        EXPECT_EQ(announcements(), before + 1);
        return announcer()->accessible()->text(QAccessible::Name);
    }

    ScreenReader reader;
};

// The numbers from..to, blank-separated, as typed into Edit1.
QString numbersFrom(int from, int to)
{
    QString text;
    for (int value = from; value <= to; ++value)
        text += QString::number(value) + u' ';
    return text;
}

struct ListingCase {
    const char* what;
    QString numbers;
    int order;
    const char* sentence;
};

void PrintTo(const ListingCase& listing, std::ostream* out)
{
    *out << listing.what;
}

class ListingSentences : public ListingAnnouncement,
                         public testing::WithParamInterface<ListingCase> {};

TEST_P(ListingSentences, SayTheOrderAndTheNumbers)
{
    insert(GetParam().numbers);
    EXPECT_EQ(list(GetParam().order), QString::fromUtf8(GetParam().sentence));
}

constexpr int kMin = std::numeric_limits<std::int32_t>::min();
const QString kSeven = QStringLiteral("50 30 70 20 40 60 80");

INSTANTIATE_TEST_SUITE_P(
    Listings, ListingSentences,
    testing::Values(
        ListingCase{"inorder", kSeven, 0, "Inorder: 20 30 40 50 60 70 80"},
        ListingCase{"preorder", kSeven, 1, "Preorder: 50 30 20 40 70 60 80"},
        ListingCase{"postorder", kSeven, 2, "Postorder: 20 40 30 60 80 70 50"},
        ListingCase{"empty tree", QString(), 0, "Inorder: Der Baum ist leer"},
        ListingCase{"extremes", QStringLiteral("7 -2147483648 2147483647 -5"), 0,
                    "Inorder: -2147483648 -5 7 2147483647"},
        ListingCase{"twenty numbers", numbersFrom(1, 20), 0,
                    "Inorder: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20"},
        ListingCase{"twenty-one numbers", numbersFrom(1, 21), 0,
                    "Inorder: 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 … und 1 weitere"},
        ListingCase{"the longest numbers", numbersFrom(kMin, kMin + 20), 0,
                    "Inorder: -2147483648 -2147483647 -2147483646 -2147483645 -2147483644 "
                    "-2147483643 -2147483642 -2147483641 -2147483640 -2147483639 -2147483638 "
                    "-2147483637 -2147483636 -2147483635 -2147483634 -2147483633 -2147483632 "
                    "-2147483631 -2147483630 -2147483629 … und 1 weitere"},
        ListingCase{"thousands left", numbersFrom(1, 1234), 2,
                    "Postorder: 1234 1233 1232 1231 1230 1229 1228 1227 1226 1225 1224 1223 "
                    "1222 1221 1220 1219 1218 1217 1216 1215 … und 1.214 weitere"}));

TEST_F(ListingAnnouncement, WithNoOrderChosenSaysSoAndShowsNothing)
{
    insert(kSeven);
    form->Edit2->setText(QStringLiteral("alt"));
    EXPECT_EQ(list(-1), "Kein Baumdurchlauf gewählt");
    EXPECT_EQ(form->Edit2->text(), "");
}

TEST_F(ListingAnnouncement, EveryPressIsSaidAgain)
{
    insert(kSeven);
    EXPECT_EQ(list(0), "Inorder: 20 30 40 50 60 70 80");
    EXPECT_EQ(list(0), "Inorder: 20 30 40 50 60 70 80");
    insert("10");
    EXPECT_EQ(list(0), "Inorder: 10 20 30 40 50 60 70 80");
}

TEST(ListingWithoutScreenReader, SaysNothing)
{
    TreeStateGuard state;
    RecordingPresenter presenter;
    ScopedMessagePresenter messages(&presenter);
    TForm1 form;
    form.show();
    form.RadioGroup2->setItemIndex(0);
    form.Button2Click(form.Button2);
    EXPECT_EQ(form.findChild<Announcer*>()->sentence(), QString());
}

} // namespace
