// Times the window from outside, as its user sees it: the X server's own report of changed
// pixels (DAMAGE, on the whole screen), against an exec or a click made through XTest, as a
// hand on the mouse makes one. No Qt: nothing of the program measured is in it.
//   corvanel_outside_clock start QUIET_MS PROGRAM [ARGS...]
//       starts the program and prints the milliseconds from the exec to its final pixels: the
//       last change on the screen before QUIET_MS with none; then ends the program
//   corvanel_outside_clock click X Y QUIET_MS
//       clicks the first button at the screen's point X,Y and prints the milliseconds from the
//       click to the last change before QUIET_MS with none
// A change no wider than a text cursor's (NarrowestChange) is not counted: a focused box's cursor
// blinks for as long as the window is there, and its blinks are no part of a start-up or a press.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A text cursor's repaint is 10 pixels wide (Qt's line edit); anything the program draws is wider.
constexpr int NarrowestChange = 11;

double NowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct WatchedScreen {
    Display* display = nullptr;
    int damageEvent = 0;
};

// Watches the whole screen for changes, reported as they are made.
bool Watch(WatchedScreen& screen) {
    screen.display = XOpenDisplay(nullptr);
    if (!screen.display)
        return false;
    int damageError = 0;
    if (!XDamageQueryExtension(screen.display, &screen.damageEvent, &damageError))
        return false;
    XDamageCreate(screen.display, DefaultRootWindow(screen.display), XDamageReportRawRectangles);
    XSync(screen.display, False);
    return true;
}

// Drops the changes reported so far.
void Drain(WatchedScreen& screen) {
    XSync(screen.display, False);
    while (XPending(screen.display) > 0) {
        XEvent event;
        XNextEvent(screen.display, &event);
    }
}

// The time of the last change before quietMs with none, or of `since` where none came; gives up
// after limitMs.
double LastChange(WatchedScreen& screen, double since, double quietMs, double limitMs) {
    double last = since;
    const int fd = ConnectionNumber(screen.display);
    for (;;) {
        while (XPending(screen.display) > 0) {
            XEvent event;
            XNextEvent(screen.display, &event);
            if (event.type == screen.damageEvent + XDamageNotify &&
                reinterpret_cast<const XDamageNotifyEvent&>(event).area.width >= NarrowestChange)
                last = NowMs();
        }
        const double now = NowMs();
        const double wait = last + quietMs - now;
        if (wait <= 0 || now - since > limitMs)
            return last;
        pollfd ready{fd, POLLIN, 0};
        poll(&ready, 1, static_cast<int>(wait) + 1);
    }
}

int Start(WatchedScreen& screen, double quietMs, char** program) {
    Drain(screen);
    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(program[0], program);
        std::_Exit(127);
    }
    const double last = LastChange(screen, start, quietMs, 20000);
    std::printf("%.3f\n", last - start);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    return last > start ? 0 : 1;
}

int Click(WatchedScreen& screen, int x, int y, double quietMs) {
    XTestFakeMotionEvent(screen.display, -1, x, y, CurrentTime);
    XSync(screen.display, False);
    LastChange(screen, NowMs(), quietMs, 5000); // the pointer's arrival, hover and all
    Drain(screen);
    const double click = NowMs();
    XTestFakeButtonEvent(screen.display, 1, True, CurrentTime);
    XTestFakeButtonEvent(screen.display, 1, False, CurrentTime);
    XFlush(screen.display);
    const double last = LastChange(screen, click, quietMs, 5000);
    std::printf("%.3f\n", last - click);
    return last > click ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    WatchedScreen screen;
    if (argc >= 4 && std::strcmp(argv[1], "start") == 0 && Watch(screen))
        return Start(screen, std::atof(argv[2]), argv + 3);
    if (argc == 5 && std::strcmp(argv[1], "click") == 0 && Watch(screen))
        return Click(screen, std::atoi(argv[2]), std::atoi(argv[3]), std::atof(argv[4]));
    std::fprintf(stderr,
                 "usage: %s start QUIET_MS PROGRAM [ARGS...] | click X Y QUIET_MS\n"
                 "(on an X display with the DAMAGE and XTEST extensions)\n",
                 argv[0]);
    return 2;
}
