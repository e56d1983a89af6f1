// Launches a program and prints the milliseconds from the launch to the map of
// its first top-level window of at least a given size (an X client that
// watches the root window, so the figure covers the whole process: exec,
// libraries, set-up). The program is then ended with its process group.
//
//   langhe-map-timer [--min WxH] [--timeout SECONDS] -- program [args...]
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void endGroup(pid_t pid) {
    kill(-pid, SIGTERM);
    for (int i = 0; i < 40; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid) break;
        usleep(50000);
    }
    kill(-pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

int main(int argc, char** argv) {
    int minW = 400, minH = 300, timeout = 30, i = 1;
    for (; i < argc && strcmp(argv[i], "--") != 0; ++i) {
        if (!strcmp(argv[i], "--min") && i + 1 < argc)
            sscanf(argv[++i], "%dx%d", &minW, &minH);
        else if (!strcmp(argv[i], "--timeout") && i + 1 < argc)
            timeout = atoi(argv[++i]);
    }
    if (i + 1 >= argc) {
        fprintf(stderr, "usage: %s [--min WxH] [--timeout S] -- program [args...]\n", argv[0]);
        return 2;
    }
    char** command = argv + i + 1;

    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "map_timer: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), NULL));  // mask in force

    const double start = nowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        execvp(command[0], command);
        _exit(127);
    }
    setpgid(pid, pid);
    double mapped = -1;
    struct pollfd p = {xcb_get_file_descriptor(c), POLLIN, 0};
    while (mapped < 0 && nowMs() - start < timeout * 1e3) {
        xcb_generic_event_t* e;
        while (mapped < 0 && (e = xcb_poll_for_event(c))) {
            if ((e->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                const double at = nowMs();
                xcb_map_notify_event_t* m = (xcb_map_notify_event_t*)e;
                xcb_get_geometry_reply_t* g =
                    xcb_get_geometry_reply(c, xcb_get_geometry(c, m->window), NULL);
                if (g && !m->override_redirect && g->width >= minW && g->height >= minH)
                    mapped = at - start;
                free(g);
            }
            free(e);
        }
        if (mapped < 0 && poll(&p, 1, 100) < 0 && errno != EINTR) break;
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "map_timer: the program ended before mapping a window\n");
            xcb_disconnect(c);
            return 1;
        }
    }
    endGroup(pid);
    xcb_disconnect(c);
    if (mapped < 0) {
        fprintf(stderr, "map_timer: no window within %d s\n", timeout);
        return 1;
    }
    printf("%.1f\n", mapped);
    return 0;
}
