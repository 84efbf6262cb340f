#include "Fonts.h"
#include "Form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(corvanel::ui::ApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(CORVANEL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVANEL_APP_ID));
    QApplication::setFont(corvanel::ui::DefaultUiFont());

    corvanel::ui::Form1 form;
    form.show();
    return QApplication::exec();
}
