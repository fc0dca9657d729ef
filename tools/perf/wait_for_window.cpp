// SPDX-FileCopyrightText: 2026 Suchbaum-Entwickler <suchbaum@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program on the X display and kills it as soon as its first
// top-level window is mapped, or, with --painted, as soon as the program has
// drawn into that window for the first time.
// Usage: wait_for_window [--painted] PROGRAM [ARGUMENT...]
//
// Prints the milliseconds from the start of the program to that moment: this
// tool's own connection to the display and the end of the killed program are
// not part of it.
//
// A drawn window is seen through the X DAMAGE extension: every top-level
// window gets a damage object when it is created, and the first damage report
// on a mapped one ends the wait. Qt leaves its windows without a background,
// so the server paints nothing into them itself; the first damage is the
// program's own picture.

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <poll.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Asks for damage reports on WINDOW. A window without output (InputOnly)
// answers with an error event, which the caller skips like any other.
void watchDrawing(xcb_connection_t* connection, xcb_window_t window)
{
    const xcb_damage_damage_t damage = xcb_generate_id(connection);
    xcb_damage_create(connection, damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(connection);
}

bool damageAvailable(xcb_connection_t* connection, std::uint8_t* firstEvent)
{
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_damage_id);
    if (!extension || !extension->present)
        return false;
    *firstEvent = extension->first_event;
    const std::unique_ptr<xcb_damage_query_version_reply_t, decltype(&std::free)> version(
        xcb_damage_query_version_reply(connection,
                                       xcb_damage_query_version(connection,
                                                                XCB_DAMAGE_MAJOR_VERSION,
                                                                XCB_DAMAGE_MINOR_VERSION),
                                       nullptr),
        &std::free);
    return version != nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool painted = argc > 1 && std::strcmp(argv[1], "--painted") == 0;
    const int program = painted ? 2 : 1;
    if (argc <= program) {
        std::fprintf(stderr, "usage: wait_for_window [--painted] PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "wait_for_window: no X display\n");
        return 2;
    }
    std::uint8_t damageEvent = 0;
    if (painted && !damageAvailable(connection, &damageEvent)) {
        std::fprintf(stderr, "wait_for_window: the X server has no DAMAGE extension\n");
        return 2;
    }
    // Watch the root window's children before the program can create any.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const auto started = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[program], argv + program);
        std::perror("wait_for_window: exec");
        _exit(127);
    }

    // Ends with 1 when the program exits, or 30 s pass, without a window.
    int result = 1;
    bool ended = false;
    std::set<xcb_window_t> mapped;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (int waited = 0; result != 0 && waited < 30000; waited += 10) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            const std::uint8_t type = event->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY && painted) {
                const auto* create = reinterpret_cast<const xcb_create_notify_event_t*>(event);
                if (!create->override_redirect)
                    watchDrawing(connection, create->window);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                if (!map->override_redirect) {
                    mapped.insert(map->window);
                    if (!painted)
                        result = 0;
                }
            } else if (painted && type == damageEvent + XCB_DAMAGE_NOTIFY) {
                const auto* damage = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                if (mapped.count(damage->drawable))
                    result = 0;
            }
        }
        if (result == 0) {
            const std::chrono::duration<double, std::milli> taken =
                std::chrono::steady_clock::now() - started;
            std::printf("%.2f\n", taken.count());
            break;
        }
        ended = waitpid(child, nullptr, WNOHANG) == child;
        if (ended)
            break;
        poll(&display, 1, 10);
    }
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    xcb_disconnect(connection);
    return result;
}
