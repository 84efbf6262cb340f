// The least Qt window that shows Chinese text, up to a moment of its start-up (StartupProbe.h):
// a bare application with a 792 x 540 widget holding one label in the default font.
#include "StartupProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(792, 540);
    QLabel label(QStringLiteral("计算值："), &window);
    label.move(0, 272);
    window.show();
    StartupProbe probe(&window, argc > 1 ? argv[1] : nullptr, false);
    return QApplication::exec();
}
