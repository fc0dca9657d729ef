// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Times how long a window takes to answer again after a user's action.
//
// Runs ACTION (for example an xdotool command that clicks or types), then
// sends the window _NET_WM_PING messages one after another, each when the
// answer to the one before has come. Qt answers a ping as soon as it reads it
// from the X connection, but it hands the input events read in the same batch
// on to the widgets only after that batch: the first answer can come before
// the click has been handled at all. Each later ping comes after the event
// loop has gone round once more, past the input and the work it posted (a
// repaint, say). So the window counts as answering again when, from the
// second ping on, two pings in a row come back within the quiet time: then
// the event loop was idle when they arrived. Prints the milliseconds from the
// start of ACTION to the last of those answers, and how many pings it took.
//
// Usage: answer_time [--quiet MS] [--timeout S] WINDOW ACTION [ARGUMENT...]
//   WINDOW is the X window id (decimal or 0x hexadecimal) of the top-level
//   window. Ends with 1 when the window does not answer within the timeout.

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Whether the window lists _NET_WM_PING among its WM_PROTOCOLS.
bool answersPings(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t protocols,
                  xcb_atom_t ping)
{
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, protocols, XCB_ATOM_ATOM, 0, 64);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) {
        if (atoms[i] == ping)
            return true;
    }
    return false;
}

int runAction(char* argv[])
{
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv);
        std::perror("answer_time: exec");
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

class Pinger {
public:
    Pinger(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
           xcb_atom_t protocols, xcb_atom_t ping)
        : connection_(connection), root_(root), window_(window), protocols_(protocols), ping_(ping)
    {
    }

    // Sends one ping and waits for its answer at the root window. Returns the
    // time of the answer, or nothing when none came before the deadline.
    std::optional<Clock::time_point> ping(Clock::time_point deadline)
    {
        const std::uint32_t serial = ++serial_;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window_;
        message.type = protocols_;
        message.data.data32[0] = ping_;
        message.data.data32[1] = serial; // stands in for the time stamp
        message.data.data32[2] = window_;
        xcb_send_event(connection_, 0, window_, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(connection_);

        pollfd display{xcb_get_file_descriptor(connection_), POLLIN, 0};
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                       &std::free);
                if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE)
                    continue;
                const auto* answer = reinterpret_cast<const xcb_client_message_event_t*>(event);
                if (answer->window == root_ && answer->type == protocols_ &&
                    answer->data.data32[0] == ping_ && answer->data.data32[1] == serial)
                    return Clock::now();
            }
            if (xcb_connection_has_error(connection_))
                return std::nullopt;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            poll(&display, 1, static_cast<int>(std::max<long long>(1, left.count())));
        }
        return std::nullopt;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
    xcb_window_t window_;
    xcb_atom_t protocols_;
    xcb_atom_t ping_;
    std::uint32_t serial_ = 0;
};

void usage()
{
    std::fprintf(stderr,
                 "usage: answer_time [--quiet MS] [--timeout S] WINDOW ACTION [ARGUMENT...]\n");
}

} // namespace

int main(int argc, char* argv[])
{
    double quietMilliseconds = 15;
    double timeoutSeconds = 300;
    int next = 1;
    for (; next + 1 < argc && std::strncmp(argv[next], "--", 2) == 0; next += 2) {
        if (std::strcmp(argv[next], "--quiet") == 0) {
            quietMilliseconds = std::atof(argv[next + 1]);
        } else if (std::strcmp(argv[next], "--timeout") == 0) {
            timeoutSeconds = std::atof(argv[next + 1]);
        } else {
            usage();
            return 2;
        }
    }
    if (argc - next < 2) {
        usage();
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[next], nullptr, 0));

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "answer_time: no X display\n");
        return 2;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t protocols = internAtom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = internAtom(connection, "_NET_WM_PING");
    if (!answersPings(connection, window, protocols, ping)) {
        std::fprintf(stderr, "answer_time: window 0x%x does not take _NET_WM_PING\n", window);
        return 2;
    }
    // Answers go to the root window for the structure masks; no other events
    // are asked for.
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    Pinger pinger(connection, screen->root, window, protocols, ping);

    // The window must be idle before the action, or its earlier work would
    // be counted.
    const auto timeout =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds));
    const Clock::time_point settleDeadline = Clock::now() + timeout;
    for (;;) {
        const Clock::time_point sent = Clock::now();
        const std::optional<Clock::time_point> answered = pinger.ping(settleDeadline);
        if (!answered) {
            std::fprintf(stderr, "answer_time: the window does not answer before the action\n");
            return 1;
        }
        if (millisecondsBetween(sent, *answered) < quietMilliseconds)
            break;
    }

    const Clock::time_point start = Clock::now();
    const int actionResult = runAction(argv + next + 1);
    if (actionResult != 0) {
        std::fprintf(stderr, "answer_time: the action ended with %d\n", actionResult);
        return 2;
    }
    const Clock::time_point actionDone = Clock::now();
    const Clock::time_point deadline = start + timeout;
    int quietInARow = 0;
    for (int pings = 1;; ++pings) {
        const Clock::time_point sent = Clock::now();
        const std::optional<Clock::time_point> answered = pinger.ping(deadline);
        if (!answered) {
            std::fprintf(stderr, "answer_time: no answer within %g s\n", timeoutSeconds);
            return 1;
        }
        const bool quiet = millisecondsBetween(sent, *answered) < quietMilliseconds;
        quietInARow = pings >= 2 && quiet ? quietInARow + 1 : 0;
        if (quietInARow == 2) {
            std::printf("%.1f ms (action %.1f ms, %d pings)\n",
                        millisecondsBetween(start, *answered),
                        millisecondsBetween(start, actionDone), pings);
            break;
        }
    }
    xcb_disconnect(connection);
    return 0;
}
