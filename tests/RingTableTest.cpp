// The ring's tables read back by real parsers: Python's csv module for the tab-separated and
// comma-separated forms, an XML reader for the HTML and a JSON parser for the JSON. Needs only
// the calculation core, and Qt Core for the readers.
#include "calc/RingTable.h"

#include "calc/Ring.h"
#include "calc/WheelDivisions.h"
#include "tests/TableCells.h"
#include "tests/TableFixtures.h"
#include "tests/TestLocales.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <variant>

using namespace corvanel;

namespace {

const NumberLocale& Point = corvanel::testing::Plain;
const NumberLocale& Comma = corvanel::testing::German;

// A text with everything a table must keep in its cell.
const QString Awkward = QStringLiteral("a \"quote\", a comma; a semicolon & <b>\tand\nline");

Ring RingOf(const char* x, const char* y, const NumberLocale& locale) {
    return std::get<Ring>(Calculate(x, y, locale));
}

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// The cells of delimited text as Python's csv module reads them (tabs: as a spreadsheet reads
// a paste, no quoting); a null list where Python is not installed.
std::optional<Cells> PythonCsv(const std::string& text, char delimiter, bool quoting) {
    if (QStandardPaths::findExecutable("python3").isEmpty())
        return std::nullopt;
    QProcess python;
    python.start(
        "python3",
        {"-c", QStringLiteral("import csv, io, json, sys\n"
                              "text = sys.stdin.buffer.read().decode('utf-8')\n"
                              "rows = csv.reader(io.StringIO(text, newline=''), "
                              "delimiter=%1, quoting=%2)\n"
                              "print(json.dumps(list(rows)))")
                   .arg(delimiter == '\t' ? "'\\t'" : QStringLiteral("'%1'").arg(delimiter),
                        quoting ? "csv.QUOTE_MINIMAL" : "csv.QUOTE_NONE")});
    python.write(QByteArray::fromStdString(text));
    python.closeWriteChannel();
    python.waitForFinished();
    Cells cells;
    for (const auto& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array())
        cells << row.toVariant().toStringList();
    return cells;
}

// The JSON object of a UTF-8 text, read by Qt's JSON parser, which says in error what it could
// not read.
QJsonObject JsonObject(const std::string& text, QJsonParseError* error) {
    return QJsonDocument::fromJson(QByteArray::fromStdString(text), error).object();
}

// The cells of one ring's table, with the inputs' texts given: the positions and percentages
// written by Qt's own number formatting, not the tables'.
Cells Expected(const Ring& ring, const QString& x, const QString& y, const NumberLocale& locale) {
    const auto local = [&](double value) {
        return QString::number(value, 'g', 12).replace('.', Text(locale.decimalSeparator));
    };
    Cells cells{{"X", x}, {"Y", y}, {"度数", "比例", "X", "Y"}};
    for (const WheelDivision& d : WheelDivisions)
        cells << QStringList{local(d.position), local(d.fraction * 100) + "%",
                             Text(ring.results[d.index - 1].xText),
                             Text(ring.results[d.index - 1].yText)};
    return cells;
}

} // namespace

class RingTableTest : public QObject {
    Q_OBJECT

private slots:
    // Awkward cells, with a quote, a comma, a semicolon, &, <, a tab and a line feed in them (the
    // command line takes any decimal separator it is given), stay one cell each in every form,
    // and read back as themselves where the form can hold them; JSON gives the input as typed.
    void anAwkwardCellStaysInItsPlace() {
        Ring ring = RingOf("1.5", "360", Point);
        ring.xText = Awkward.toStdString();
        ring.locale.decimalSeparator = Awkward.toStdString();
        const QString x = "1" + Awkward + "5";
        const Cells expected = Expected(ring, x, "360", ring.locale);

        Cells tabbed = expected; // a paste keeps cells by tabs
        for (QStringList& row : tabbed)
            for (QString& cell : row)
                cell.replace('\t', ' ').replace('\n', ' ');
        const std::optional<Cells> tabs = PythonCsv(RingAsTabs(ring), '\t', false);
        if (!tabs)
            QSKIP("python3 is not installed to read the delimited forms");
        QCOMPARE(*tabs, tabbed);
        const std::array<const Ring*, 1> rings{&ring};
        const Cells csv = *PythonCsv(RingsAs(TableForm::Csv, rings, LineEnd::CrLf),
                                     CsvSeparator(ring.locale), true);
        QCOMPARE(csv.size(), 1 + DivisionCount);
        QCOMPARE(csv.at(1).mid(0, 4),
                 QStringList({x, "360", "11" + Awkward + "25", "3" + Awkward + "125%"}));

        QString error;
        QCOMPARE(HtmlTableCells(QString::fromStdString(RingAsHtml(ring)), &error), expected);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        QJsonParseError jsonError{};
        const QJsonObject json = JsonObject(RingAsJson(ring, false), &jsonError);
        QCOMPARE(jsonError.error, QJsonParseError::NoError);
        QCOMPARE(json["xText"].toString(), Awkward);
    }

    // The inputs go into every table as the numbers they were read as: ASCII digits, the
    // locale's decimal separator, no group separator and no currency, exactly.
    void theInputsAreWrittenAsRead_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("comma");
        QTest::addColumn<QString>("written");
        QTest::newRow("full-width") << "１２．５" << false << "12.5";
        QTest::newRow("grouped") << "1,234,567.5" << false << "1234567.5";
        QTest::newRow("minus sign") << "\u22127.25" << false << "-7.25";
        QTest::newRow("euro, German") << "12,50 €" << true << "12,5";
        QTest::newRow("grouped, German") << "1.234,5" << true << "1234,5";
        QTest::newRow("exponent") << "1e300" << false << "1e300";
    }
    void theInputsAreWrittenAsRead() {
        QFETCH(QString, typed);
        QFETCH(bool, comma);
        QFETCH(QString, written);
        const NumberLocale& locale = comma ? Comma : Point;
        const Ring ring = RingOf(typed.toUtf8().constData(), "360", locale);
        const std::array<const Ring*, 1> rings{&ring};
        const char sep = CsvSeparator(locale);
        const std::string csv = RingsAs(TableForm::Csv, rings, LineEnd::Lf);
        QVERIFY2(csv.find("\n" + written.toStdString() + sep + "360" + sep) != std::string::npos,
                 csv.c_str());
        QVERIFY(RingAsTabs(ring).starts_with("X\t" + written.toStdString() + "\nY\t360\n"));
        QVERIFY(RingAsHtml(ring).find(">" + written.toStdString() + "</td>") != std::string::npos);
        QVERIFY(RingAsText(ring).starts_with("X  " + written.toStdString() + "\n"));
        QCOMPARE(Text(ring.xText), typed); // the ring keeps the typing, for naming it
    }

    // Every number with the locale's decimal separator; the CSV separated by semicolons where
    // that is a comma, and one line end throughout.
    void numbersAreWrittenInTheLocale() {
        const Ring ring = RingOf("1,5", "360", Comma);
        const std::array<const Ring*, 1> rings{&ring};
        const std::string csv = RingsAs(TableForm::Csv, rings, LineEnd::CrLf);
        QVERIFY(csv.find("1,5;360;11,25;3,125%;1,547;11,250\r\n") != std::string::npos);
        QCOMPARE(std::count(csv.begin(), csv.end(), '\n'),
                 std::count(csv.begin(), csv.end(), '\r'));
        QVERIFY(RingAsTabs(ring).find("120\t33,33%\t2,000\t119,988\n") != std::string::npos);
        const Ring pointed = RingOf("1.5", "360", Point);
        const std::array<const Ring*, 1> pointRings{&pointed};
        const std::string point = RingsAs(TableForm::Csv, pointRings, LineEnd::Lf);
        QVERIFY(point.find("\n1.5,360,11.25,3.125%,1.547,11.250\n") != std::string::npos);
        QVERIFY(point.find('\r') == std::string::npos);
    }

    // A decimal separator that HTML escapes (the command line takes any it is given) is escaped
    // in every cell, the results' among them, in one ring's table and in several rings'.
    void aSeparatorHtmlEscapesIsEscaped() {
        const std::pair<const char*, const char*> escapes[] = {
            {"&", "&amp;"}, {"<", "&lt;"}, {">", "&gt;"}, {"\"", "&quot;"}};
        for (const auto& [separator, escaped] : escapes) {
            const NumberLocale locale{separator, ",", ""};
            const Ring ring = RingOf((std::string("1") + separator + "5").c_str(), "360", locale);
            const std::array<const Ring*, 1> rings{&ring};
            for (const std::string& html : {RingAsHtml(ring), RingsAs(TableForm::Html, rings)}) {
                QString error;
                const Cells cells = HtmlTableCells(QString::fromStdString(html), &error);
                QVERIFY2(error.isEmpty(), qPrintable(error));
                QVERIFY2(cells.size() > 3, separator);
                const QString result = QStringLiteral("1") + separator + "547"; // 1.5 raised
                QStringList all;
                for (const QStringList& row : cells)
                    all += row;
                QVERIFY2(all.contains(result), qPrintable(result));
                // Division 1's result for X, as its cell holds it.
                QVERIFY2(html.find(std::string(">1") + escaped + "547</td>") != std::string::npos,
                         separator);
            }
        }
    }

    // Every number cell of the HTML carries its value and its form, as the spreadsheets read them
    // on a paste: Excel's with a point, LibreOffice's as digits and a power of ten, which read
    // alike in every language; the labels and headings carry none. Whatever the locale's
    // separator, the value is the number the text shows.
    void htmlNumberCellsCarryTheirValues() {
        QXmlStreamReader xml(QString::fromStdString(RingAsHtml(RingOf("-0,5", "1e300", Comma))));
        QStringList values;
        QStringList formats;
        QStringList classes;
        QString style;
        int numbers = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("style"))
                style = xml.readElementText();
            if (!xml.isStartElement() || xml.name() != QLatin1String("td"))
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            const QString value = attributes.value("sdval").toString();
            const QString excel = attributes.value("x:num").toString();
            const QString format = attributes.value("sdnum").toString();
            const QString text = xml.readElementText();
            if (text == "X" || text == "Y") {
                QVERIFY(value.isEmpty() && excel.isEmpty());
                continue;
            }
            ++numbers;
            const QString plain = QString(text).replace(',', '.');
            const double shown = (plain.endsWith('%') ? plain.chopped(1) : plain).toDouble() /
                                 (plain.endsWith('%') ? 100 : 1);
            QVERIFY2(excel.toDouble() == shown, qPrintable(text + " given as " + excel));
            QVERIFY2(value.toDouble() == shown && !value.contains('.') && !value.contains(','),
                     qPrintable(text + " given as " + value));
            values << value;
            formats << format;
            classes << attributes.value("class").toString();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(numbers, 2 + 4 * DivisionCount);
        // X, Y; then 11.25, 3.125%, and division 1's two results.
        QCOMPARE(values.mid(0, 6),
                 QStringList({"-5E-1", "1E300", "1125E-2", "3125E-5", "-516E-3", values[5]}));
        // LibreOffice's language for every value, and a percentage's form; Excel's form by the
        // cell's class, which the document's style names once.
        QCOMPARE(formats.mid(0, 6),
                 QStringList({"1024", "1024", "1024", "1024;1024;0.00%", "1024", "1024"}));
        QCOMPARE(formats[2 + 4 * 16 + 1], QStringLiteral("1024;1024;0%")); // 180°, 50%
        QCOMPARE(classes.mid(0, 6), QStringList({"", "", "", "p3", "r", "r"}));
        QCOMPARE(classes[2 + 4 * 16 + 1], QStringLiteral("p0"));
        QVERIFY(style.contains(".r{mso-number-format:'0.000'}"));
        QVERIFY(style.contains(".p3{mso-number-format:'0.000%'}"));
    }

    // JSON gives numbers as numbers: the inputs as read, the results as their boxes show them.
    void jsonHasNumbers() {
        const Ring ring = RingOf("-2,5", "  7 ", Comma);
        QJsonParseError error{};
        const QJsonObject json = JsonObject(RingAsJson(ring, true), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(json["x"].toDouble(), -2.5);
        QCOMPARE(json["y"].toDouble(), 7.0);
        QCOMPARE(json["xText"].toString(), QStringLiteral("-2,5"));
        QCOMPARE(json["yText"].toString(), QStringLiteral("7")); // without its blanks
        const QJsonArray rows = json["ring"].toArray();
        QCOMPARE(rows.size(), DivisionCount);
        for (const WheelDivision& d : WheelDivisions) {
            const QJsonObject row = rows[d.index - 1].toObject();
            QVERIFY(row["x"].isDouble() && row["degrees"].isDouble());
            QCOMPARE(row["degrees"].toDouble(), d.position);
            QCOMPARE(row["percentage"].toDouble(), d.fraction * 100);
            const DivisionResult& r = ring.results[static_cast<std::size_t>(d.index - 1)];
            QCOMPARE(row["x"].toDouble(), Text(r.xText).replace(',', '.').toDouble());
        }
        QCOMPARE(rows[0].toObject()["x"].toDouble(), -2.578);
        QCOMPARE(rows[0].toObject()["y"].toDouble(), 0.219); // ",219"
    }

    // Several rings as one table: one line of headings, then a row for each division of each
    // ring carrying its inputs; the same written all at once or a ring at a time.
    void severalRingsAreOneTable() {
        const Ring first = RingOf("1", "360", Point);
        const Ring second = RingOf("2", "", Point);
        const std::array<const Ring*, 2> rings{&first, &second};
        const std::optional<Cells> cells = PythonCsv(RingsAs(TableForm::Tabs, rings), '\t', false);
        if (!cells)
            QSKIP("python3 is not installed to read the delimited forms");
        QCOMPARE(cells->size(), 1 + 2 * DivisionCount);
        QCOMPARE(cells->at(0), QStringList({"输入X", "输入Y", "度数", "比例", "X", "Y"}));
        QCOMPARE(cells->at(1), QStringList({"1", "360", "11.25", "3.125%", "1.031", "11.250"}));
        QCOMPARE(cells->at(1 + DivisionCount),
                 QStringList({"2", "0", "11.25", "3.125%", "2.063", ".000"}));
        const std::string csv = RingsAs(TableForm::Csv, rings, LineEnd::CrLf);
        QVERIFY(
            csv.starts_with("输入X,输入Y,度数,比例,X,Y\r\n1,360,11.25,3.125%,1.031,11.250\r\n"));
        QVERIFY(csv.find("\r\n2,0,11.25,3.125%,2.063,.000\r\n") != std::string::npos);
        QCOMPARE(std::count(csv.begin(), csv.end(), '\n'), 1 + 2 * DivisionCount);
        QString error;
        QCOMPARE(HtmlTableCells(QString::fromStdString(RingsAs(TableForm::Html, rings)), &error),
                 *cells);
    }

    // A table whole up to its limit: one of exactly the limit's bytes is given, one byte more is
    // not.
    void aTableIsGivenUpToItsLimit() {
        const Ring ring = RingOf("1", "360", Point);
        const std::array<const Ring*, 2> rings{&ring, &ring};
        for (const TableForm form : {TableForm::Tabs, TableForm::Csv, TableForm::Html}) {
            const std::string whole = RingsAs(form, rings);
            QCOMPARE(RingsAsUpTo(form, rings, whole.size()).value_or(""), whole);
            QVERIFY(!RingsAsUpTo(form, rings, whole.size() - 1));
            QVERIFY(!RingsAsUpTo(form, rings, whole.size() / 2)); // past it after the first ring
        }
    }

    // A table in parts is the table whole, each part but the last at least as long as asked,
    // and no part is written after the one refused; so are its slices, joined.
    void aTableInPartsIsTheTableWhole() {
        const Ring ring = RingOf("1", "360", Point);
        const std::vector<const Ring*> rings(7, &ring);
        for (const TableForm form : {TableForm::Tabs, TableForm::Csv, TableForm::Html}) {
            const std::string whole = RingsAs(form, rings);
            const std::size_t partBytes = whole.size() / 4;
            std::vector<std::string> parts;
            QVERIFY(RingsSliceInParts(form, rings, 0, rings.size(), partBytes,
                                      [&](std::string_view part) {
                                          parts.emplace_back(part);
                                          return true;
                                      }));
            QVERIFY(parts.size() >= 3);
            std::string joined;
            for (std::size_t i = 0; i < parts.size(); ++i) {
                QVERIFY(i + 1 == parts.size() || parts[i].size() >= partBytes);
                joined += parts[i];
            }
            QCOMPARE(joined, whole);
            int taken = 0;
            QVERIFY(!RingsSliceInParts(form, rings, 0, rings.size(), partBytes,
                                       [&](std::string_view) { return ++taken < 2; }));
            QCOMPARE(taken, 2);
            // Slices of ranges that follow each other, one of them empty, are the table too.
            std::string sliced;
            for (const auto& [from, to] : {std::pair{0, 1}, {1, 4}, {4, 4}, {4, 7}})
                QVERIFY(
                    RingsSliceInParts(form, rings, from, to, partBytes, [&](std::string_view part) {
                        sliced += part;
                        return true;
                    }));
            QCOMPARE(sliced, whole);
        }
    }

    // A ring calculated without its results' texts gives every table the same bytes, the cells
    // written from the numbers: plain cells and quoted ones (a quote as the decimal separator),
    // a point and a comma, huge and tiny results.
    void aRingOfValuesWritesTheSameTables() {
        const struct {
            NumberLocale locale;
            const char* x;
            const char* y;
        } cases[] = {{Point, "1.5", "360"},
                     {Point, "-99999999.999", "1e300"},
                     {Comma, "-0,5", "1e20"},
                     {{"\"", ",", ""}, "-3\"5", "1"}};
        for (const auto& c : cases) {
            const Ring texts = std::get<Ring>(corvanel::Calculate(c.x, c.y, c.locale));
            const Ring values = std::get<Ring>(corvanel::CalculateValues(c.x, c.y, c.locale));
            QVERIFY(values.results.front().xText.empty());
            const std::array<const Ring*, 2> withTexts{&texts, &texts};
            const std::array<const Ring*, 2> ofValues{&values, &texts};
            for (const TableForm form : {TableForm::Tabs, TableForm::Csv, TableForm::Html})
                for (const LineEnd end : {LineEnd::Lf, LineEnd::CrLf})
                    QCOMPARE(RingsAs(form, ofValues, end), RingsAs(form, withTexts, end));
        }
    }

    // The tables, byte for byte, as kept in tests/data/tables: a ring with a point, one with a
    // comma and a euro, one whose decimal separator is a quote (which CSV must quote), each alone
    // and with a second ring of its locale.
    void tablesAreAsKept_data() {
        QTest::addColumn<QString>("name");
        for (const auto& [name, bytes] : corvanel::testing::TableFixtures()) {
            made_[QString::fromStdString(name)] = QByteArray::fromStdString(bytes);
            QTest::newRow(name.c_str()) << QString::fromStdString(name);
        }
    }
    void tablesAreAsKept() {
        QFETCH(QString, name);
        QFile kept(QStringLiteral(CORVANEL_TEST_DATA "/tables/") + name);
        QVERIFY2(kept.open(QIODevice::ReadOnly), "missing fixture");
        QCOMPARE(made_.value(name), kept.readAll());
    }

private:
    QHash<QString, QByteArray> made_;
};

QTEST_APPLESS_MAIN(RingTableTest)
#include "RingTableTest.moc"
