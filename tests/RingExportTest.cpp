// Taking the ring elsewhere, as a user does: the right-click menu, Ctrl+Shift+C, saving and
// printing. Offscreen; CTest also runs it under German regional settings (decimal comma).
#include "RingExport.h"

#include "Application.h"
#include "Form1.h"
#include "MessageWatcher.h"
#include "WheelDivisions.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using corvanel::ui::Form1;

namespace {

using Cells = QList<QStringList>;

// The cells of comma-separated values (RFC 4180), quoted fields and all.
Cells ParseCsv(const QString& text) {
    Cells rows{{}};
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else if (c == '"')
                quoted = false;
            else
                field += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            rows.back() << field;
            field.clear();
        } else if (c == '\n') {
            rows.back() << field;
            field.clear();
            rows << QStringList{};
        } else if (c != '\r') {
            field += c;
        }
    }
    rows.removeLast(); // after the last line end
    return rows;
}

// The cells of an HTML table, read by an XML reader: the table is well-formed.
Cells ParseHtmlTable(const QString& html, QString* error) {
    Cells rows;
    QXmlStreamReader xml(html);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("tr"))
            rows << QStringList{};
        else if (xml.isStartElement() &&
                 (xml.name() == QLatin1String("td") || xml.name() == QLatin1String("th")))
            rows.back() << xml.readElementText();
    }
    if (xml.hasError())
        *error = xml.errorString();
    return rows;
}

// The text of a PDF, where poppler's pdftotext is installed; a null string where it is not.
QString PdfText(const QString& path) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        return {};
    QProcess pdftotext;
    pdftotext.start("pdftotext", {path, "-"});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace

class RingExportTest : public QObject {
    Q_OBJECT

    Form1* form = nullptr;
    QTemporaryDir dir;

    QLineEdit* Box(int n) { return form->Box(n); }
    // Presses 计算 with X and Y, a point in them read as the regional decimal separator.
    void Press(QString x, QString y) {
        const QString point = QLocale::system().decimalPoint();
        Box(1)->setText(x.replace('.', point));
        Box(2)->setText(y.replace('.', point));
        QTest::mouseClick(form->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
    // The cells the window's boxes say the table must hold.
    Cells Expected() {
        Cells cells{{"X", Box(1)->text()}, {"Y", Box(2)->text()}, {"度数", "比例", "X", "Y"}};
        for (const corvanel::WheelDivision& d : corvanel::WheelDivisions)
            cells << QStringList{QString::fromStdString(corvanel::PositionText(d.position)),
                                 QString::fromStdString(corvanel::PercentText(d.fraction)),
                                 Box(d.xBox)->text(), Box(d.yBox)->text()};
        return cells;
    }
    QMenu* RightClickOnThePicture() {
        QWidget* picture = form->findChild<QWidget*>("Image1");
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10),
                                picture->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(picture, &click);
        return form->findChild<QMenu*>();
    }

private slots:
    void initTestCase() {
        corvanel::ui::SetUpApplication();
        QVERIFY(dir.isValid());
    }
    void init() {
        form = new Form1;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }
    void cleanup() {
        delete form;
        form = nullptr;
    }

    // Nothing of it is made until it is first asked for.
    void madeOnFirstUse() {
        QVERIFY(!form->findChild<corvanel::ui::RingExport*>());
        QVERIFY(!form->findChild<QMenu*>());
    }

    void menuOffersTheRingOnceCalculated() {
        QMenu* menu = RightClickOnThePicture();
        QVERIFY(menu);
        QStringList texts;
        QList<bool> enabled;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                texts << a->text(), enabled << a->isEnabled();
        QCOMPARE(texts, QStringList({"复制全部结果", "保存结果…", "保存图片…", "打印…", "关于"}));
        QCOMPARE(enabled, QList<bool>({false, false, false, false, true}));
        menu->hide();
        Press("1", "360");
        RightClickOnThePicture();
        for (QAction* a : menu->actions())
            QVERIFY(a->isEnabled());
        menu->hide();
    }

    // Ctrl+Shift+C in any box: tab-separated cells and an HTML table, both the boxes' texts.
    void copyPutsTheTableOnTheClipboard() {
        QGuiApplication::clipboard()->setText("before");
        QTest::keyClick(Box(5), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before")); // no ring yet
        Press("123456789012", "-7.5");
        QTest::keyClick(Box(40), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data->hasText() && data->hasHtml());
        Cells tabs;
        for (const QString& line : data->text().split('\n', Qt::SkipEmptyParts))
            tabs << line.split('\t');
        QCOMPARE(tabs, Expected());
        QString error;
        QCOMPARE(ParseHtmlTable(data->html(), &error), Expected());
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    void savedCsvHoldsTheBoxes() {
        Press("1.5", "360");
        const QString path = dir.filePath("ring.csv");
        QVERIFY(form->Export().SaveResults(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // UTF-8, marked so
        QCOMPARE(ParseCsv(QString::fromUtf8(bytes.mid(3))), Expected());
    }

    // PNG at the screen's pixel ratio; PDF as a page of text and lines.
    void savedPicturesAreWhole() {
        Press("1", "360");
        const QString png = dir.filePath("wheel.png");
        QVERIFY(form->Export().SavePicture(png));
        const QImage image(png);
        QCOMPARE(image.size(), form->size() * form->devicePixelRatio());
        const QString pdf = dir.filePath("wheel.pdf");
        QVERIFY(form->Export().SavePicture(pdf));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF-") && bytes.trimmed().endsWith("%%EOF"));
        const QString text = PdfText(pdf);
        if (text.isNull())
            QSKIP("poppler-utils' pdftotext is not installed to read the PDF's text");
        for (const QString& expected :
             {Box(24)->text(), Box(68)->text(), Box(67)->text(), QStringLiteral("计算")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }

    void printingIntoAPdfHoldsTheRing() {
        Press("1", "360");
        const QString pdf = dir.filePath("printed.pdf");
        QVERIFY(form->Export().Print(pdf));
        const QString text = PdfText(pdf);
        if (text.isNull())
            QSKIP("poppler-utils' pdftotext is not installed to read the PDF's text");
        QVERIFY2(text.contains(Box(48)->text()), qPrintable(Box(48)->text())); // 239.976
    }

    // Where a file cannot be written, a message names it and nothing is left behind.
    void unwritableFolderGivesTheMessage() {
        Press("1", "360");
        QTemporaryDir here;
        QFile blocker(here.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString path = here.filePath("not-a-folder/ring.csv");
        for (bool csv : {true, false}) {
            SeenMessage seen;
            MessageWatcher watcher(seen);
            const bool saved =
                csv ? form->Export().SaveResults(path) : form->Export().SavePicture(path + ".png");
            QVERIFY(!saved);
            QVERIFY(seen.shown);
            QVERIFY2(seen.text.contains(QDir::toNativeSeparators(path)), qPrintable(seen.text));
            QCOMPARE(QDir(here.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                     QStringList{"not-a-folder"});
        }
    }

    // For tests/spreadsheet_check.sh: the copied HTML table, the saved CSV and the boxes' cells,
    // written where CORVANEL_EXPORT_DIR says, for a real spreadsheet to read.
    void writeForSpreadsheet() {
        const QString out = qEnvironmentVariable("CORVANEL_EXPORT_DIR");
        if (out.isEmpty())
            QSKIP("writes the exported ring for tests/spreadsheet_check.sh");
        Press("123456789012", "-7.5");
        QTest::keyClick(Box(3), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QFile html(out + "/ring.html");
        QVERIFY(html.open(QIODevice::WriteOnly));
        html.write(QGuiApplication::clipboard()->mimeData()->html().toUtf8());
        html.close();
        QVERIFY(form->Export().SaveResults(out + "/ring.csv"));
        QFile cells(out + "/cells.tsv");
        QVERIFY(cells.open(QIODevice::WriteOnly));
        for (const QStringList& row : Expected())
            cells.write((row.join('\t') + '\n').toUtf8());
    }

    void aboutSaysWhatItIs() {
        SeenMessage seen;
        MessageWatcher watcher(seen);
        form->Export().ShowAbout();
        QVERIFY(seen.shown);
        QVERIFY(seen.text.contains("Corvanel") && seen.text.contains("1.00"));
        QVERIFY(seen.informativeText.contains("MIT"));
        QCOMPARE(seen.buttons, QStringList{"确定"});
    }
};

QTEST_MAIN(RingExportTest)
#include "RingExportTest.moc"
