/*
 * Starts the program: two preparations run before the QApplication is made, and without a screen
 * it ends with 1.
 */
#include "Application.h"
#include "Form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    corvanel::ui::CatchWindowSystemFailure();
    corvanel::ui::StartNoSessionBus();
    QApplication app(argc, argv);
    if (!corvanel::ui::HasScreen())
        return 1;
    corvanel::ui::SetUpApplication();
    corvanel::ui::Form1 form;
    form.show();
    return QApplication::exec();
}
