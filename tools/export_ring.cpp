// Writes a ring as the window hands it on, for tests/spreadsheet_check.sh to give to a real
// spreadsheet, under the regional settings it is started with:
//   corvanel_export_ring DIR X Y
// presses 计算 with X and Y (a point in them read as the regional decimal separator) and writes
// DIR/ring.html, the HTML table Ctrl+Shift+C copies; DIR/ring.csv, what 保存结果 writes; and the
// cells each must hold, taken from what the window's boxes show: DIR/cells.tsv for the copied
// table, DIR/rows.tsv for the saved one; DIR/wheel.pdf, what 保存图片… writes as PDF; and
// DIR/report.pdf, what 打印… prints to a PDF file; and DIR/shown.tsv, what each box shows
// without focus: its name, the size, whether it is wholly in sight, and the text shown.
#include "calc/WheelDivisions.h"
#include "ui/boxes/TextBox.h"
#include "ui/takeout/WindowActions.h"
#include "ui/window/Application.h"
#include "ui/window/Form1.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QTextStream>
#include <cstdio>

namespace {

bool Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Lines(const QList<QStringList>& rows) {
    QByteArray out;
    for (const QStringList& row : rows)
        out += (row.join('\t') + '\n').toUtf8();
    return out;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    corvanel::ui::SetUpApplication();
    const QStringList args = QApplication::arguments();
    if (args.size() != 4) {
        std::fputs("usage: corvanel_export_ring DIR X Y\n", stderr);
        return 2;
    }
    const QString& out = args[1];
    const QString point = QLocale::system().decimalPoint();
    const auto local = [&](QString text) { return text.replace('.', point); };

    corvanel::ui::Form1 form;
    form.show();
    form.Box(1)->setText(local(args[2]));
    form.Box(2)->setText(local(args[3]));
    form.findChild<QPushButton*>("Command1")->click();
    if (!form.LastRing()) {
        std::fputs("the press gave no ring\n", stderr);
        return 1;
    }
    form.Actions().CopyRing();

    const QString x = form.Box(1)->text();
    const QString y = form.Box(2)->text();
    QList<QStringList> cells{{"X", x}, {"Y", y}, {"度数", "比例", "X", "Y"}};
    QList<QStringList> rows{{"输入X", "输入Y", "度数", "比例", "X", "Y"}};
    for (const corvanel::WheelDivision& d : corvanel::WheelDivisions) {
        const QStringList division{
            local(QString::fromStdString(corvanel::PositionText(d.position))),
            local(QString::fromStdString(corvanel::PercentText(d.fraction))),
            form.Box(d.xBox)->text(), form.Box(d.yBox)->text()};
        cells << division;
        rows << QStringList{x, y} + division;
    }
    form.findChild<QPushButton*>("Command1")->setFocus();
    QList<QStringList> shown;
    for (int n = 1; n <= corvanel::BoxCount; ++n) {
        const auto* box = static_cast<const corvanel::ui::TextBox*>(form.Box(n));
        const corvanel::ui::TextAsShown text = box->ShownText();
        shown << QStringList{box->objectName(), QString::number(text.size),
                             box->VisiblePart() == box->rect() ? "whole" : "part", text.text};
    }
    const bool written =
        Put(out + "/ring.html", QGuiApplication::clipboard()->mimeData()->html().toUtf8()) &&
        form.Actions().SaveResults(out + "/ring.csv") && Put(out + "/cells.tsv", Lines(cells)) &&
        Put(out + "/rows.tsv", Lines(rows)) && form.Actions().SavePicture(out + "/wheel.pdf") &&
        form.Actions().Print(out + "/report.pdf") && Put(out + "/shown.tsv", Lines(shown));
    return written ? 0 : 1;
}
