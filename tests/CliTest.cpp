// corvanel-cli run as a user runs it, checked against the window for the same inputs.
#include "Application.h"
#include "Form1.h"
#include "WheelDivisions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

namespace {

struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

Run Cli(const QStringList& args, const QByteArray& input = {}) {
    QProcess cli;
    cli.start(QStringLiteral(CORVANEL_CLI), args);
    cli.write(input);
    cli.closeWriteChannel();
    Run run;
    if (cli.waitForFinished(10000) && cli.exitStatus() == QProcess::NormalExit)
        run.status = cli.exitCode();
    run.out = cli.readAllStandardOutput();
    run.err = QString::fromUtf8(cli.readAllStandardError());
    return run;
}

} // namespace

class CliTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { corvanel::ui::SetUpApplication(); }

    // Every cell of the ring is the window's box for the same inputs.
    void ringIsTheWindows_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::newRow("1, 360") << "1"
                                << "360";
        QTest::newRow("long X") << "123456789012"
                                << "360";
        QTest::newRow("negative, 1.4") << "-2.5"
                                       << "1.4";
        QTest::newRow("Y left out") << "0.1" << QString();
    }
    void ringIsTheWindows() {
        QFETCH(QString, x);
        QFETCH(QString, y);
        corvanel::ui::Form1 form;
        form.Box(corvanel::InputXBox)->setText(x);
        form.Box(corvanel::InputYBox)->setText(y);
        form.findChild<QPushButton*>("Command1")->click();
        const auto box = [&](int n) { return form.Box(n)->text(); };

        QStringList args{x};
        if (!y.isEmpty())
            args << y;
        // As CSV, the texts the window shows.
        const Run csv = Cli(QStringList{"--format", "csv"} + args);
        QCOMPARE(csv.status, 0);
        const QStringList lines = QString::fromUtf8(csv.out).split("\r\n");
        QCOMPARE(lines[0], "X," + box(corvanel::InputXBox));
        QCOMPARE(lines[1], "Y," + box(corvanel::InputYBox)); // 0 where left out
        for (const corvanel::WheelDivision& d : corvanel::WheelDivisions)
            QVERIFY(lines[2 + d.index].endsWith("," + box(d.xBox) + "," + box(d.yBox)));
        QCOMPARE(lines[2 + 11], QStringLiteral("120,33.33%,") + box(23) + "," + box(24));

        // As JSON, the same numbers, as numbers.
        const Run json = Cli(QStringList{"--format", "json"} + args);
        QCOMPARE(json.status, 0);
        QJsonParseError error;
        const QJsonObject ring = QJsonDocument::fromJson(json.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(ring["xText"].toString(), box(corvanel::InputXBox));
        QCOMPARE(ring["x"].toDouble(), box(corvanel::InputXBox).toDouble());
        const QJsonArray rows = ring["ring"].toArray();
        QCOMPARE(rows.size(), corvanel::DivisionCount);
        for (const corvanel::WheelDivision& d : corvanel::WheelDivisions) {
            const QJsonObject row = rows[d.index - 1].toObject();
            QCOMPARE(row["x"].toDouble(), box(d.xBox).toDouble());
            QCOMPARE(row["y"].toDouble(), box(d.yBox).toDouble());
        }
        QCOMPARE(rows[10].toObject()["degrees"].toDouble(), 120.0);
        QCOMPARE(rows[10].toObject()["percentage"].toDouble(), 33.33);
    }

    // A list of pairs: a ring for each good line, the window's message for each bad one.
    void listOfPairsGoesOnPastABadLine() {
        const Run run = Cli({"--format", "json", "-"}, "1 360\nabc 2\n\n5\t7\n1e400\n");
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("corvanel-cli: line 2: X的数值无效，请输入一个数字！\n"
                                         "corvanel-cli: line 5: X的数值超出范围！\n"));
        const QList<QByteArray> lines = run.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(QJsonDocument::fromJson(lines[0]).object()["x"].toDouble(), 1.0);
        const QJsonObject second = QJsonDocument::fromJson(lines[1]).object();
        QCOMPARE(second["yText"].toString(), QStringLiteral("7"));
        QCOMPARE(second["ring"].toArray()[0].toObject()["x"].toDouble(), 5.156);
    }

    void csvAndTable() {
        const Run csv = Cli({"--decimal", ",", "1,5", "360"}); // not a terminal: CSV
        QCOMPARE(csv.status, 0);
        const QList<QByteArray> lines = csv.out.split('\n');
        QCOMPARE(lines[0], QByteArray("X;1,5\r"));
        QCOMPARE(lines[2], QByteArray("度数;比例;X;Y\r"));
        QCOMPARE(lines[3], QByteArray("11,25;3,125%;1,547;11,250\r"));
        const Run table = Cli({"--format", "table", "1", "360"});
        QCOMPARE(table.status, 0);
        QVERIFY(table.out.contains(" 11.25   3.125%  1.031   11.250\n"));
    }

    void badUsage_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("three numbers") << QStringList{"1", "2", "3"};
        QTest::newRow("unknown format") << QStringList{"--format", "xml", "1"};
        QTest::newRow("unknown option") << QStringList{"--colour", "1"};
        QTest::newRow("option without value") << QStringList{"1", "--decimal"};
    }
    void badUsage() {
        QFETCH(QStringList, args);
        const Run run = Cli(args);
        QCOMPARE(run.status, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.startsWith("corvanel-cli: "));
    }

    void helpAndVersion() {
        const Run help = Cli({"--help"});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.startsWith("Usage: corvanel-cli"));
        QCOMPARE(Cli({"--version"}).out, QByteArray("corvanel-cli 1.00\n"));
        const Run negative = Cli({"-3", "-1"}); // negative numbers, not options
        QCOMPARE(negative.status, 0);
    }
};

QTEST_MAIN(CliTest)
#include "CliTest.moc"
