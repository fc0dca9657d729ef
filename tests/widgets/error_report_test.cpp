// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/parse_integer.h"
#include "support/recording_presenter.h"
#include "widgets/error_report.h"

#include <QString>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string_view>

namespace {

struct PeriodCase {
    const char* message;
    const char* shown;
};

class ErrorBoxText : public testing::TestWithParam<PeriodCase> {};

TEST_P(ErrorBoxText, AppendsAPeriodUnlessTheLastCharacterIsAtMostAPeriod)
{
    EXPECT_EQ(errorBoxText(QString::fromUtf8(GetParam().message)),
              QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Messages, ErrorBoxText,
                         testing::Values(PeriodCase{"", ""}, PeriodCase{"abc", "abc."},
                                         PeriodCase{"Fertig.", "Fertig."},
                                         PeriodCase{"Halt!", "Halt!"}, PeriodCase{"Ende ", "Ende "},
                                         PeriodCase{"'x'", "'x'"}, PeriodCase{"a-", "a-"},
                                         PeriodCase{"a/", "a/."}, PeriodCase{"Zahl 7", "Zahl 7."},
                                         PeriodCase{"Größe", "Größe."}));

class RunCommand : public testing::Test {
protected:
    RecordingPresenter presenter;

private:
    ScopedMessagePresenter recordMessages_{&presenter};
};

TEST_F(RunCommand, ShowsEveryKindOfExceptionInTheErrorBox)
{
    runCommand([] { throw std::bad_alloc(); });
    runCommand([] { throw std::runtime_error("kaputt"); });
    runCommand([] { throw 42; });
    runCommand([] {});
    EXPECT_EQ(presenter.errors, (std::vector<QString>{"Zu wenig Arbeitsspeicher.", "kaputt.",
                                                      "Unbekannter Fehler."}));
    EXPECT_TRUE(presenter.messages.empty());
}

// A pasted text may hold a NUL character: the message names the whole token,
// as the conversion error holds it, not the part before the NUL.
TEST_F(RunCommand, ShowsAConversionErrorWithTheWholeTokenAlsoPastANul)
{
    using namespace std::string_view_literals;
    runCommand([] {
        parseInteger("1\0"
                     "2"sv);
    });
    runCommand([] { parseInteger("\0"sv); });
    EXPECT_EQ(
        presenter.errors,
        (std::vector<QString>{QString::fromUtf16(u"'1\u00002' ist kein gültiger Integerwert.", 36),
                              QString::fromUtf16(u"'\u0000' ist kein gültiger Integerwert.", 34)}));
}

TEST_F(RunCommand, StopsTheCommandWhereTheExceptionArose)
{
    int steps = 0;
    runCommand([&] {
        ++steps;
        throw std::runtime_error("halt");
        ++steps;
    });
    EXPECT_EQ(steps, 1);
}

} // namespace
