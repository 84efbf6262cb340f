// The least Qt window that shows Chinese text, up to a moment of its start-up (StartupProbe.h):
// a bare application with a fixed 792 x 540 widget holding one label in the default font, its
// geometry set as the real window's labels have theirs (a label without one would load its font
// before the window maps).
#include "bench/StartupProbe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setFixedSize(792, 540);
    QLabel label(QStringLiteral("计算值："), &window);
    label.setGeometry(0, 272, 49, 17);
    window.show();
    StartupProbe probe(&window, argc > 1 ? argv[1] : nullptr, false);
    return QApplication::exec();
}
