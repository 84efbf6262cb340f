// Prints where the wheel picture places its 34 labels, in logical pixels of the picture, a line
// for each: "LABEL 11.25/3.125% X Y WIDTH HEIGHT". Offscreen, at QT_SCALE_FACTOR where set: the
// places must not depend on the screen's density.
//   corvanel_print_labels
#include "ui/wheel/WheelPicture.h"
#include "ui/window/Application.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    corvanel::ui::SetUpApplication();
    const corvanel::ui::WheelPicture picture;
    for (const corvanel::ui::WheelPicture::Mark& m : picture.Marks())
        std::printf("LABEL %s %g %g %g %g\n", m.text.toUtf8().constData(), m.rect.x(), m.rect.y(),
                    m.rect.width(), m.rect.height());
    return 0;
}
