// The real program up to a moment of its start-up (StartupProbe.h): the same set-up and window
// as main().
#include "bench/StartupProbe.h"
#include "ui/window/Application.h"
#include "ui/window/Form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    corvanel::ui::SetUpApplication();
    corvanel::ui::Form1 form;
    form.show();
    StartupProbe probe(&form, argc > 1 ? argv[1] : nullptr, true);
    return QApplication::exec();
}
