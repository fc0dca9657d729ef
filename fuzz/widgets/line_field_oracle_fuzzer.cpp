// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// A LineField and Qt's QLineEdit side by side through the steps the input
// chooses, byte by byte, with the oracle test's sequence and rules
// (tests/support/line_field_oracle.h): after every step, and on undoing and
// redoing them all at the end, text, caret, selection, undo and redo, the
// clipboard and the menus must agree, but where a listed difference allows
// otherwise. Each choice of the sequence is one byte, or four for a wide
// range; past the end of the input every choice is its lowest.

#include "support/fuzz_check.h"
#include "support/fuzz_input.h"
#include "support/fuzzer_application.h"
#include "support/line_field_oracle.h"
#include "support/program_environment.h"
#include "view/window_font.h"
#include "widgets/message_presenter.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace {

class ByteChoices : public OracleChoices {
public:
    explicit ByteChoices(FuzzInput& input) : input_(input) {}

    int between(int low, int high) override
    {
        if (high <= low)
            return low;
        const std::uint64_t range = std::uint64_t(std::int64_t{high} - low) + 1;
        std::uint64_t bits = input_.byte();
        if (range > 256)
            for (int i = 0; i < 3; ++i)
                bits = bits << 8 | input_.byte();
        return static_cast<int>(low + static_cast<std::int64_t>(bits % range));
    }

private:
    FuzzInput& input_;
};

struct Application {
    Application()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        prepareProgramEnvironment();
        application = std::make_unique<QApplication>(argc, argv);
        applyProgramEnvironment(*application);
        desktopKeys = std::make_unique<DesktopKeys>();
        setMessagePresenter(&oracleMessagePresenter());
    }

    int argc = 1;
    char name[32] = "line_field_oracle_fuzzer";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QApplication> application;
    std::unique_ptr<DesktopKeys> desktopKeys;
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
    // The window's field size, or one wide enough for every short text.
    const int width = input.byte() & 1 ? 480 : 121;
    const int steps = 1 + input.byte() % 24;
    QWidget window;
    window.setFont(windowFont());
    window.resize(width + 16, 70);
    window.show();
    ByteChoices choices(input);
    const OracleRun run = runSequence(window, width, choices, steps);
    if (!run.what.empty()) {
        std::fprintf(stderr, "the field differs from QLineEdit at %s: %s\nsteps:\n",
                     run.kind.c_str(), run.what.c_str());
        for (const std::string& line : run.log)
            std::fprintf(stderr, "    %s\n", line.c_str());
    }
    FUZZ_REQUIRE(run.what.empty(), "the field differs from QLineEdit");
    return 0;
}
