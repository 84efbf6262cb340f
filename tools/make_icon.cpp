// Writes the program's scalable icon from the same drawing as the wheel in the window:
//   build/default/tools/corvanel_make_icon assets/io.github.corvanel.Calculator.svg
#include "calc/WheelDivisions.h"
#include "ui/wheel/WheelDrawing.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSize>
#include <QSvgGenerator>
#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.svg\n", argv[0]);
        return 2;
    }
    constexpr int Size = 128;
    QSvgGenerator svg;
    svg.setFileName(QString::fromLocal8Bit(argv[1]));
    svg.setSize(QSize(Size, Size));
    svg.setViewBox(QRect(0, 0, Size, Size));
    svg.setTitle(QStringLiteral("Corvanel"));
    svg.setDescription(QStringLiteral("The wheel of %1 divisions").arg(corvanel::DivisionCount));

    QPainter p(&svg);
    corvanel::ui::DrawIcon(p, Size); // the largest PNG's drawing, as lines
    return p.end() ? 0 : 1;
}
