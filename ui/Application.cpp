/*
 * Sets the application-wide properties through Qt's static setters, so that widgets made
 * afterwards start out with the default font.
 */
#include "Application.h"

#include "Fonts.h"
#include "Form1.h"

#include <QApplication>

namespace corvanel::ui {

void SetUpApplication() {
    QApplication::setApplicationName(QString::fromUtf8(ApplicationTitle));
    QApplication::setApplicationVersion(QStringLiteral(CORVANEL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(CORVANEL_APP_ID));
    QApplication::setFont(DefaultUiFont());
}

} // namespace corvanel::ui
