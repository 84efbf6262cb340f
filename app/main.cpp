/*
 * Prepares the process, then shows the one window and runs Qt's event loop until it quits.
 */
#include "ui/window/Application.h"
#include "ui/window/Form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    corvanel::ui::CatchWindowSystemFailure();
    corvanel::ui::StartNoSessionBus();
    // Declared ahead of app and form, so it is destroyed after both.
    const corvanel::ui::RunFolder runFolder; // before Qt asks for one
    QApplication app(argc, argv);
    if (!corvanel::ui::HasScreen())
        return 1;
    corvanel::ui::SetUpApplication();
    corvanel::ui::Form1 form;
    form.show();
    return QApplication::exec();
}
