// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Drives a LineField and Qt's QLineEdit side by side through the same seeded
// random sequences of typing, keys, clicks, drags, double and triple clicks,
// clipboard changes, context menu choices, input method events, set texts and
// allocation failures, and compares after every step: text, caret, selection,
// undo and redo availability, the clipboard (and the primary selection where
// the platform has one), and on menu steps the menus' states and keys. At the
// end of each sequence every step is undone and redone, one key at a time,
// comparing each state on the way.
//
// Both fields use the desktop's (X11) key bindings: the test puts a platform
// theme in front of the offscreen platform's, which reports Windows' scheme.
//
// The field's deliberate differences from QLineEdit are listed in one place,
// docs/line-field.md. This test knows each of them by rule:
//  - a text set by a command: the oracle gets the text with its caret put at
//    0; where the field undoes or redoes steps the oracle no longer holds,
//    the oracle is given the field's state;
//  - Ctrl+Y: the oracle gets Ctrl+Shift+Z for it;
//  - Ctrl+Backspace and Ctrl+Delete with a selection: before Qt 6.8 the
//    oracle gets Delete;
//  - the caret outside grapheme clusters: where the oracle's caret or anchor
//    lies inside one, the field's may be at either end of it, and both are
//    given the field's selection;
//  - the German menu: only the keys shown after the tab are compared;
//  - the view that scrolls by whole characters, not by pixels: a mouse
//    point is given to the oracle at the same place in the laid-out text,
//    not at the same pixel; a point held past the field's left or right edge
//    lies over no text, and where the two views have scrolled apart by then,
//    the oracle is given the field's selection;
//  - an input method's replacement range that starts before the text:
//    where the two differ after it, the oracle takes the field's state;
//  - no length limit, the speed at any length, the direction read from the
//    first 16,384 characters only, the menu items' object names and where a
//    key release goes are not seen here.
// An allocation failure in the field's screen reader notification must leave
// the field as it was (the error box tells) or as the oracle is (no error).
//
// SUCHBAUM_ORACLE_SEQUENCES sets the number of sequences per field size.
// SUCHBAUM_ORACLE_CLASSIFY=1 runs them without failing and prints, for each
// sequence that differs, the kind of its first difference, counted.

#include "support/line_field_oracle.h"
#include "support/program_environment.h"
#include "view/window_font.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

int sequenceCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("SUCHBAUM_ORACLE_SEQUENCES", &ok);
    return ok && count > 0 ? count : 10000;
}

class LineFieldOracle : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        previous_ = setMessagePresenter(&oracleMessagePresenter());
        window_.setFont(windowFont());
        window_.resize(GetParam() + 16, 70);
        window_.show();
    }
    void TearDown() override { setMessagePresenter(previous_); }

    QWidget window_;

private:
    MessagePresenter* previous_ = nullptr;
};

TEST_P(LineFieldOracle, EditsAsQLineEditDoesWithTheDesktopsKeys)
{
    const int width = GetParam();
    const int count = sequenceCount();
    const bool classify = qEnvironmentVariableIntValue("SUCHBAUM_ORACLE_CLASSIFY") != 0;
    std::map<std::string, int> kinds;
    int differing = 0;
    // SUCHBAUM_ORACLE_SEED runs the one sequence and shows both states
    // after every step.
    bool single = false;
    const int only = qEnvironmentVariableIntValue("SUCHBAUM_ORACLE_SEED", &single);
    traceOracleStates(single);
    for (int i = 0; i < (single ? 1 : count); ++i) {
        const unsigned seed = single ? unsigned(only) : unsigned(width) * 1000003u + unsigned(i);
        SeededChoices choices(seed);
        const OracleRun run = runSequence(window_, width, choices, 24);
        if (run.what.empty())
            continue;
        ++differing;
        if (classify) {
            const std::string aspect = run.what.substr(0, run.what.find(':'));
            ++kinds[run.kind + " | " + aspect];
            if (qEnvironmentVariableIntValue("SUCHBAUM_ORACLE_VERBOSE") != 0) {
                std::printf("seed %u: %s: %s\n", seed, run.kind.c_str(), run.what.c_str());
                for (const std::string& line : run.log)
                    std::printf("    %s\n", line.c_str());
            }
            continue;
        }
        std::string log;
        for (const std::string& line : run.log)
            log += "    " + line + "\n";
        FAIL() << "sequence with seed " << seed << " in a field " << width
               << " pixels wide differs at " << run.kind << ": " << run.what << "\nsteps:\n"
               << log;
    }
    if (classify) {
        std::printf("field width %d: %d of %d sequences differ; first differences by kind:\n",
                    width, differing, count);
        std::vector<std::pair<int, std::string>> sorted;
        for (const auto& [kind, number] : kinds)
            sorted.emplace_back(number, kind);
        std::sort(sorted.rbegin(), sorted.rend());
        for (const auto& [number, kind] : sorted)
            std::printf("%7d  %s\n", number, kind.c_str());
    }
}

// The window's field size, and a field wide enough for every short text.
INSTANTIATE_TEST_SUITE_P(FieldSizes, LineFieldOracle, testing::Values(121, 480),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Width" + std::to_string(info.param);
                         });

} // namespace

int main(int argc, char* argv[])
{
    prepareProgramEnvironment();
    QApplication application(argc, argv);
    applyProgramEnvironment(application);
    // The desktop's key bindings for both fields, before either is made.
    const DesktopKeys desktopKeys;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
