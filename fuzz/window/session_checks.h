// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "tree/tree_node.h"
#include "window/session_model.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class RecordingPresenter;
class TForm1;

// The steps of the session so far, printed when a check fails.
void logStep(std::string step);
void forgetSteps();

// Stops the fuzzer after printing the session's steps, `what` and `detail`;
// libFuzzer then saves the input.
[[noreturn]] void sessionFailed(const char* file, int line, const char* what,
                                const std::string& detail = {});

#define SESSION_REQUIRE(condition, what)                                                           \
    do {                                                                                           \
        if (!(condition))                                                                          \
            sessionFailed(__FILE__, __LINE__, what, #condition);                                   \
    } while (false)

// Compares the window with the model after every step.
class SessionChecks {
public:
    SessionChecks(TForm1& form, RecordingPresenter& presenter);

    void check(const SessionModel& model);

private:
    void checkTree(const SessionModel& model);
    void checkFields(const SessionModel& model);
    void checkMessages(const SessionModel& model);
    void checkPicture(const SessionModel& model);
    void checkDrawing(const QImage& picture, const picture::Pass& pass);
    void checkCircles(const SessionModel& model);

    // The width of a number's text in the picture's font.
    int textWidth(std::int32_t value);

    TForm1& form_;
    RecordingPresenter& presenter_;
    std::size_t messagesSeen_ = 0;
    std::size_t errorsSeen_ = 0;
    std::map<std::int32_t, const TNode*> nodeOf_;
    QRgb windowColor_;
    QFont font_;
    int textHeight_;
    std::unordered_map<std::int32_t, int> textWidths_;
    // What the box showed after the step before, row by row.
    std::vector<QRgb> shown_;
    // For checkDrawing(), kept from call to call: the spans that the
    // shapes reach in each row, and counts along one row.
    struct Reach {
        int left;
        int right;
        int shape;
        bool picked;
    };
    std::vector<std::vector<Reach>> reach_;
    // A row of the cleared box: the frame's top or bottom, and any other.
    std::vector<QRgb> blackRow_;
    std::vector<QRgb> whiteRow_;
};

// A screen reader's name of a shown circle: "40, rechtes Kind von 30, Blatt".
QString expectedCircleName(const picture::Circle& circle);
