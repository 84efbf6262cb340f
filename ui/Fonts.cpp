/*
 * Builds the interface, title and signature fonts, each from its own list of families in order of
 * preference. MakeFont gives them a common setup, so a change there reaches all three.
 */
#include "Fonts.h"

#include <QStringList>

namespace corvanel::ui {

namespace {

// Pixel sizes keep the text inside its fixed-size box whatever the screen's DPI setting says.
constexpr int DefaultPixelSize = 12;
// A point is 1/72 inch: 26.25 * 96 / 72 = 35.
constexpr int TitlePixelSize = 35;     // 26.25 pt at 96 dpi
constexpr int SignaturePixelSize = 16; // 12 pt at 96 dpi

// Qt tries the families in order; the style hint guides its choice of a substitute when none is
// installed.
QFont MakeFont(const QStringList& families, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif, QFont::PreferAntialias);
    return font;
}

} // namespace

QFont DefaultUiFont() {
    return MakeFont({QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                     QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei"),
                     QStringLiteral("Droid Sans Fallback")},
                    DefaultPixelSize, false);
}

// The first two names are one face, listed in Chinese and in Latin letters because systems differ
// in which they report.
QFont TitleFont() {
    return MakeFont({QStringLiteral("隶书"), QStringLiteral("LiSu"),
                     QStringLiteral("AR PL UKai CN"), QStringLiteral("KaiTi"),
                     QStringLiteral("Noto Serif CJK SC")},
                    TitlePixelSize, true);
}

QFont SignatureFont() {
    return MakeFont({QStringLiteral("宋体"), QStringLiteral("SimSun"),
                     QStringLiteral("AR PL UMing CN"), QStringLiteral("Noto Serif CJK SC")},
                    SignaturePixelSize, true);
}

} // namespace corvanel::ui
