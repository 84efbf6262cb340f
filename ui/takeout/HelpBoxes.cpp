/*
 * Fills two modal-style message boxes from fixed text, the program's label and the window's title,
 * then hands each to ShowMessageBox. The counts in the prose come from DivisionCount and
 * ResultCount, so the text follows those constants.
 */
#include "ui/takeout/HelpBoxes.h"

#include "calc/WheelDivisions.h"
#include "ui/boxes/Layout.h"
#include "ui/boxes/MessageBox.h"
#include "ui/boxes/Utf8Text.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

namespace corvanel::ui {

void ShowAboutBox(QWidget& window) {
    QMessageBox about(&window);
    about.setWindowTitle(QStringLiteral("关于 ") + window.windowTitle());
    about.setIconPixmap(window.windowIcon().pixmap(64));
    about.setText(FromUtf8(Label2.text) + QLatin1Char(' ') +
                  QCoreApplication::applicationVersion());
    // Each arg fills the lowest-numbered marker left, so DivisionCount has to come before
    // ResultCount.
    about.setInformativeText(
        QStringLiteral("围绕 %1 分度轮盘的计算器：输入 X（和 Y），按“计算”，轮盘周围的 %2 "
                       "个框显示每个分度的结果。\n"
                       "右击框或窗口背景可复制、保存、打印结果和查看历史记录；按 F1 "
                       "查看帮助和快捷键。\n\n"
                       "许可证：MIT")
            .arg(DivisionCount)
            .arg(ResultCount));
    ShowMessageBox(about);
}

void ShowHelpBox(QWidget& window, const QString& keyLines) {
    QMessageBox help(&window);
    help.setWindowTitle(QStringLiteral("帮助 - ") + window.windowTitle());
    help.setText(FromUtf8(Label2.text) + QStringLiteral(" 帮助"));
    // The count is put into the literal before keyLines is joined on, so a percent sign in
    // keyLines is never taken for a marker. Tab's line follows keyLines directly: unless empty,
    // keyLines has to end with a line break.
    help.setInformativeText(
        QStringLiteral(
            "在左侧的“计算值”后输入 X（和可选的 Y），按“计算”：轮盘周围的 %1 "
            "对框显示每个分度的结果。"
            "输入框中也可以写算式，例如区间 1234.5-987.25 或 (12+8)*3：可用 + - * / 和括号，"
            "精确计算后只舍入一次。"
            "每对框中，一个是 X ×（1 + f），另一个是 Y × f，f 为该分度的比例；"
            "把鼠标指向一个框或让它获得焦点，轮盘上它的分度就会亮起，同一对的另一个框会有浅色边框，"
            "提示中写明它是 X 还是 Y 以及分度的度数和比例。\n\n"
            "在框中或窗口背景上右击（或按菜单键、Shift+"
            "F10）可以复制、保存、打印结果，查看历史记录。\n\n"
            "快捷键：\n")
            .arg(DivisionCount) +
        keyLines +
        QStringLiteral("Tab / Shift+Tab  在框和按钮之间移动；在按钮上按 Enter 或空格键按下它"));
    ShowMessageBox(help);
}

} // namespace corvanel::ui
