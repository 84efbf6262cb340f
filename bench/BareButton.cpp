// The least press: a window of the real one's size with one button where 计算 stands, whose
// click changes nothing but the button itself. bench/outside_bench.py clicks it as it clicks 计算.
#include "ui/boxes/Layout.h"

#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Corvanel"));
    window.setFixedSize(792, 540);
    const auto& place = corvanel::ui::Command1;
    QPushButton button(
        QString::fromUtf8(place.text.data(), static_cast<qsizetype>(place.text.size())), &window);
    button.setGeometry(corvanel::ui::ToPixels(place.place));
    window.show();
    return QApplication::exec();
}
