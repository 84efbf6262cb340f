// Writes the program's icon as a PNG at each size a desktop asks for, from the same drawing as
// the window's icon, into an icon theme tree:
//   corvanel_make_icon_pngs DIR ID   writes DIR/hicolor/SIZExSIZE/apps/ID.png
#include "ui/wheel/WheelDrawing.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s DIR ID\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QString id = QString::fromLocal8Bit(argv[2]);
    for (int size : corvanel::ui::IconSizes) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        if (!QDir().mkpath(dir) ||
            !corvanel::ui::IconImage(size).save(dir + QLatin1Char('/') + id + ".png")) {
            std::fprintf(stderr, "cannot write the %d-pixel icon in %s\n", size, qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
