// The real program up to its first paint: the same set-up and window as main().
#include "Application.h"
#include "FirstPaint.h"
#include "Form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    corvanel::ui::SetUpApplication();
    corvanel::ui::Form1 form;
    FirstPaintProbe probe(&form);
    form.show();
    return QApplication::exec();
}
