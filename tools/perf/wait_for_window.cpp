// Starts a program on the X display and ends it as soon as it has mapped its
// first top-level window, so that timing this whole process measures the
// program's start-up to its first shown window.
// Usage: wait_for_window PROGRAM [ARGUMENT...]

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: wait_for_window PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "wait_for_window: no X display\n");
        return 2;
    }
    // Watch the root window's children before the program can create any.
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, screen->root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("wait_for_window: exec");
        _exit(127);
    }

    // Ends with 1 when the program exits, or 30 s pass, without a window.
    int result = 1;
    bool ended = false;
    pollfd display{xcb_get_file_descriptor(connection), POLLIN, 0};
    for (int waited = 0; result != 0 && waited < 30000; waited += 10) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event,
                                                                                   &std::free);
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY && !map->override_redirect)
                result = 0;
        }
        if (result == 0)
            break;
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
