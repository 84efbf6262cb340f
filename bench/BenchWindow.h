// What the benchmarks of the real window share: the window set up and shown as the program
// shows it, and the event loop run for a while, as the program idles.
#pragma once

#include "ui/window/Application.h"
#include "ui/window/Form1.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

// Runs the event loop for the given time.
inline void Idle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sets the application up as main() does, then makes the window and shows it, and returns once
// it is idle, its start-up done. Call once the QApplication exists.
inline std::unique_ptr<corvanel::ui::Form1> ShowWindow() {
    corvanel::ui::SetUpApplication();
    auto form = std::make_unique<corvanel::ui::Form1>();
    form->show();
    Idle(300);
    return form;
}
