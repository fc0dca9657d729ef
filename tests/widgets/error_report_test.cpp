#include "support/recording_presenter.h"
#include "widgets/error_report.h"

#include <QString>

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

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
