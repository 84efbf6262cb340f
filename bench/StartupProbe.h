// Ends a start-up benchmark run at one moment of its start-up: prints the CLOCK_MONOTONIC time
// in nanoseconds then and leaves at once, so that nothing after it is measured. The moment is
// the program's first argument:
//   mapped       the window's first expose: on X11, once the server has mapped it
//   first-paint  the window's first paint delivered, and the repaint it belongs to finished
//   fully-built  the rest of the start-up done too and painted, with nothing left queued: for
//                the real window, its output boxes made and its icon set, the last thing it
//                does; the repaints that are posted then delivered before the clock is read
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

class StartupProbe : public QObject {
public:
    // Call once the window is shown. restAfterFirstPaint: whether the window does more after its
    // first paint, ending with setting its icon.
    StartupProbe(QWidget* window, const char* moment, bool restAfterFirstPaint)
        : moment_(moment ? moment : "first-paint"), rest_(restAfterFirstPaint) {
        window->installEventFilter(this);
        if (window->windowHandle())
            window->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const bool mapped = event->type() == QEvent::Expose && Is("mapped");
        const bool painted = event->type() == QEvent::Paint && !painted_;
        if (painted)
            painted_ = true;
        const bool firstPaint = painted && Is("first-paint");
        const bool built =
            Is("fully-built") &&
            ((painted && !rest_) || (event->type() == QEvent::WindowIconChange && rest_));
        if (mapped)
            Leave();
        else if (firstPaint)
            QTimer::singleShot(0, [] { Leave(); }); // after the repaint
        else if (built)
            QTimer::singleShot(0, [] {
                QCoreApplication::sendPostedEvents(); // the repaints still queued
                Leave();
            });
        return false;
    }

private:
    bool Is(const char* moment) const { return std::strcmp(moment_, moment) == 0; }

    static void Leave() {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        std::printf("%lld\n", static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
        std::fflush(stdout);
        std::_Exit(0);
    }

    const char* moment_;
    bool rest_;
    bool painted_ = false;
};
