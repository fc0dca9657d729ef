// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/program_environment.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    // The GUI tests drive the real widgets and window without a display.
    prepareProgramEnvironment();
    QApplication application(argc, argv);
    applyProgramEnvironment(application);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
