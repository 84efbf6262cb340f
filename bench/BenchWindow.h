// What the benchmarks of the real window share: the window set up and shown as the program
// shows it, and the event loop run for a while, as the program idles.
#pragma once

#include "Application.h"
#include "Form1.h"

#include <QEventLoop>
#include <QTimer>
#include <memory>

// Sets the application up as main() does, then makes the window and shows it. Call once the
// QApplication exists.
inline std::unique_ptr<corvanel::ui::Form1> ShowWindow() {
    corvanel::ui::SetUpApplication();
    auto form = std::make_unique<corvanel::ui::Form1>();
    form->show();
    return form;
}

// Runs the event loop for the given time.
inline void Idle(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}
