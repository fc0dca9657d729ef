// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "widgets/message_presenter.h"

#include <QWidget>

#include <memory>
#include <random>
#include <string>
#include <vector>

class QPlatformTheme;

// Where the steps of an oracle sequence come from: each choice is a number
// from `low` to `high`.
class OracleChoices {
public:
    virtual ~OracleChoices() = default;
    virtual int between(int low, int high) = 0;
};

// Choices from a seeded generator: the same seed, the same sequence.
class SeededChoices : public OracleChoices {
public:
    explicit SeededChoices(unsigned seed) : random_(seed) {}
    int between(int low, int high) override;

private:
    std::mt19937 random_;
};

struct OracleRun {
    std::string kind; // the kind of step that showed the first difference
    std::string what; // empty when none
    std::vector<std::string> log;
};

// Runs a field `width` pixels wide and a QLineEdit in `window` through
// `steps` steps, then undoes and redoes every one, and tells the first
// difference, if any, with the steps taken. The message presenter must be
// oracleMessagePresenter(), and the keys the desktop's (DesktopKeys).
OracleRun runSequence(QWidget& window, int width, OracleChoices& choices, int steps);

// Records what the field shows, which the sequence checks.
MessagePresenter& oracleMessagePresenter();

// Whether the log holds both states after every step.
void traceOracleStates(bool on);

// The desktop's (X11) key bindings for both fields while it lives: a platform
// theme in front of the platform's own, which may report another scheme.
// Made before the fields are.
class DesktopKeys {
public:
    DesktopKeys();
    ~DesktopKeys();
    DesktopKeys(const DesktopKeys&) = delete;
    DesktopKeys& operator=(const DesktopKeys&) = delete;

private:
    QPlatformTheme* previous_;
    std::unique_ptr<QPlatformTheme> theme_;
};
