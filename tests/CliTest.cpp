// corvanel-cli run as a script runs it: its output checked against the window for the same
// inputs and regional settings, its exit status and messages for every way a run can fail.
// The locales come from the build's own folder (LOCPATH), made by tools/make_test_locales.sh.
#include "calc/NumberText.h"
#include "calc/WheelDivisions.h"
#include "tests/MessageWatcher.h"
#include "ui/window/Application.h"
#include "ui/window/Form1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

const QString CliPath = QStringLiteral(CORVANEL_CLI);

struct Run {
    int status = -1;
    QByteArray out;
    QString err;
};

Run Finished(QProcess& process) {
    Run run;
    if (process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The program with arguments and standard input, in the given locale (LC_ALL) where one is
// given.
Run Cli(const QStringList& args, const QByteArray& input = {}, const QString& locale = {}) {
    QProcess cli;
    if (!locale.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", locale);
        cli.setProcessEnvironment(env);
    }
    cli.start(CliPath, args);
    cli.write(input);
    cli.closeWriteChannel();
    return Finished(cli);
}

// A shell command line, with $CLI for the program: for redirections QProcess cannot make.
Run Shell(const QString& command) {
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CLI", CliPath);
    shell.setProcessEnvironment(env);
    shell.start("bash", {"-c", command});
    shell.closeWriteChannel();
    return Finished(shell);
}

QStringList Lines(const QByteArray& out) {
    QStringList lines = QString::fromUtf8(out).split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

#ifndef __SANITIZE_ADDRESS__
// The command under a limit of address space (ulimit -v, in KiB).
Run Limited(int kib, const QString& command) {
    return Shell(QStringLiteral("ulimit -v %1; %2").arg(kib).arg(command));
}

// The least limit of address space, to 4 KiB, at which a command's run ends with status 0, found
// by halving between a limit too small for the program to be loaded at all and 64 MiB.
int LeastLimitFor(const QString& command) {
    int low = 0;
    int high = 64 * 1024;
    if (Limited(high, command).status != 0)
        return -1;
    while (high - low > 4) {
        const int middle = (low + high) / 2;
        (Limited(middle, command).status == 0 ? high : low) = middle;
    }
    return high;
}
#endif

// The columns a line takes on a terminal: two for a wide character (ideographs, full-width
// forms), one for any other.
int Columns(const QString& line) {
    int columns = 0;
    for (const uint c : line.toUcs4()) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6);
        columns += wide ? 2 : 1;
    }
    return columns;
}

// The number of a ring's JSON, or NaN where the text gave none.
double JsonX(const Run& run) {
    const QJsonObject ring = QJsonDocument::fromJson(run.out).object();
    return run.status == 0 ? ring["x"].toDouble() : qQNaN();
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
        // As CSV, one table of the texts the window shows, each row with its inputs.
        const Run csv = Cli(QStringList{"--format", "csv"} + args);
        QCOMPARE(csv.status, 0);
        const QStringList lines = Lines(csv.out);
        QCOMPARE(lines.size(), 1 + corvanel::DivisionCount);
        QCOMPARE(lines[0], QStringLiteral("输入X,输入Y,度数,比例,X,Y"));
        const QString inputs = box(corvanel::InputXBox) + "," + box(corvanel::InputYBox) + ",";
        for (const corvanel::WheelDivision& d : corvanel::WheelDivisions)
            QVERIFY(lines[d.index].startsWith(inputs) &&
                    lines[d.index].endsWith("," + box(d.xBox) + "," + box(d.yBox)));
        QCOMPARE(lines[11], inputs + "120,33.33%," + box(23) + "," + box(24));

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
            QVERIFY(row["x"].isDouble());
            QCOMPARE(row["x"].toDouble(), box(d.xBox).toDouble());
            QCOMPARE(row["y"].toDouble(), box(d.yBox).toDouble());
        }
        QCOMPARE(rows[10].toObject()["degrees"].toDouble(), 120.0);
        QCOMPARE(rows[10].toObject()["percentage"].toDouble(), 33.33);
    }

    // A list of pairs is one table: one line of headings, then each good line's rows with its
    // inputs as read; each bad line its message, in Chinese with its number; one line end.
    void listOfPairsIsOneTable() {
        const Run run = Cli({"--format", "csv", "-"},
                            "\xEF\xBB\xBF 1 360\nabc 2\n\n5\t 7\r\n1e400\n1 2 3\n2;\n;4\n");
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err,
                 QStringLiteral("corvanel-cli: 第 2 行“abc 2”：X的数值无效，请输入一个数字！\n"
                                "corvanel-cli: 第 5 行“1e400”：X的数值超出范围！\n"
                                "corvanel-cli: 第 6 行“1 2 3”：多于两个数值\n"));
        QVERIFY(!run.out.contains('\r'));
        const QStringList lines = Lines(run.out);
        QCOMPARE(lines.size(), 1 + 4 * corvanel::DivisionCount);
        QCOMPARE(lines.count(QStringLiteral("输入X,输入Y,度数,比例,X,Y")), 1);
        QCOMPARE(lines[1], QStringLiteral("1,360,11.25,3.125%,1.031,11.250")); // no mark, no blanks
        const int rows = corvanel::DivisionCount;
        QCOMPARE(lines[1 + rows], QStringLiteral("5,7,11.25,3.125%,5.156,.219"));
        QCOMPARE(lines[1 + 2 * rows], QStringLiteral("2,0,11.25,3.125%,2.063,.000"));
        QCOMPARE(lines[1 + 3 * rows], QStringLiteral("0,4,11.25,3.125%,.000,.125")); // ;4: X empty
        const Run json = Cli({"--format=json", "-"}, "1 360\n-2,5 1\n", "de_DE.UTF-8");
        const QStringList objects = Lines(json.out);
        QCOMPARE(objects.size(), 2); // one object a line
        QCOMPARE(QJsonDocument::fromJson(objects[1].toUtf8()).object()["x"].toDouble(), -2.5);
    }

    // Every way a run can fail has its exit status and one line that says why.
    void failuresAreReported_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        const QString written = "corvanel-cli: 写入标准输出失败：";
        const QString read = "corvanel-cli: 读取标准输入失败：";
        QTest::newRow("full disk") << "$CLI 1 360 >/dev/full" << 3 << written;
        QTest::newRow("help, full disk") << "$CLI --help >/dev/full" << 3 << written;
        // The system's reason in the locale's language, as the C library words it.
        QTest::newRow("full disk, in Chinese")
            << "LC_ALL=zh_CN.UTF-8 $CLI 1 360 >/dev/full" << 3 << written + "设备上没有空间";
        // Past the shell's file size limit: a write that fails, not a process killed. Started with
        // SIGXFSZ at its default, as a login shell starts it (this test's own parents may ignore
        // it, and an ignored signal stays ignored across exec).
        QTest::newRow("file size limit")
            << "f=$(mktemp); (ulimit -f 1; env --default-signal=XFSZ $CLI 1e300 360 >\"$f\"); "
               "s=$?; rm -f \"$f\"; exit $s"
            << 3 << written;
        QTest::newRow("output closed") << "$CLI 1 360 >&-" << 3 << written;
        // A reader that has gone ends an endless list with status 3 and no message, whatever
        // SIGPIPE was set to: the reader left on purpose.
        QTest::newRow("reader gone") << "trap '' PIPE; yes '1 2' 2>/dev/null | $CLI - | "
                                        "head -1 >/dev/null; exit ${PIPESTATUS[1]}"
                                     << 3 << QString();
        QTest::newRow("reader gone, SIGPIPE default")
            << "yes '1 2' 2>/dev/null | $CLI - | head -1 >/dev/null; exit ${PIPESTATUS[1]}" << 3
            << QString();
        QTest::newRow("input a folder") << "$CLI - < /" << 3 << read;
        QTest::newRow("input closed") << "$CLI - <&-" << 3 << read;
        QTest::newRow("input not text")
            << "$CLI - < /dev/zero" << 1
            << "corvanel-cli: 第 1 行：行太长（超过 1 MiB）且含有空字节";
        QTest::newRow("input refused") << "$CLI abc" << 1 << "corvanel-cli: X的数值无效";
        QTest::newRow("decimal a digit") << "$CLI --decimal 5 1" << 2 << "corvanel-cli: 小数点“5”";
        QTest::newRow("decimal a sign") << "$CLI --decimal=- 1" << 2 << "corvanel-cli: 小数点“-”";
        QTest::newRow("decimal e") << "$CLI --decimal e 1" << 2 << "corvanel-cli: 小数点“e”";
        QTest::newRow("decimal full-width") << "$CLI --decimal ５ 1" << 2 << "corvanel-cli: 小数点";
        QTest::newRow("decimal not UTF-8")
            << "$CLI --decimal $'\\xe2\\x80' 1" << 2 << "corvanel-cli: 小数点“\\xE2\\x80”不可用";
        QTest::newRow("decimal a blank") << "$CLI --decimal ' ' 1" << 2 << "corvanel-cli: 小数点";
        QTest::newRow("decimal the list's separator")
            << "$CLI --decimal=';' 1" << 2 << "corvanel-cli: 小数点“;”不可用";
        QTest::newRow("decimal full-width tilde")
            << "$CLI --decimal ～ 1" << 2 << "corvanel-cli: 小数点“～”";
        for (const char* invisible :
             {"\\x01", "\\x7f", "\\u200b", "\\u00ad", "\\u0301", "\\ufeff", "\\u202e"})
            QTest::addRow("decimal %s", invisible)
                << QStringLiteral("$CLI --decimal=$'%1' 1").arg(invisible) << 2
                << "corvanel-cli: 小数点“\\u{";
        QTest::newRow("nothing") << "$CLI" << 2 << "corvanel-cli: 请给出 X";
        QTest::newRow("three numbers") << "$CLI 1 2 3" << 2 << "corvanel-cli: 多于两个数值";
        QTest::newRow("unknown format") << "$CLI --format xml 1" << 2 << "corvanel-cli: 未知格式";
        QTest::newRow("unknown format, raw bytes")
            << "$CLI --format=$'x\\xff\\ny' 1" << 2 << "corvanel-cli: 未知格式“x\\xFF\\ny”";
        QTest::newRow("a character set the system lacks")
            << "LC_ALL=de_DE.X-NO-SUCH-CHARSET $CLI --format=json 1 2" << 2
            << "corvanel-cli: the character set X-NO-SUCH-CHARSET";
        QTest::newRow("a refused list line, last")
            << "printf '1 360\\nabc\\n' | $CLI -" << 1 << "corvanel-cli: 第 2 行“abc”：X的数值无效";
        // With SIGPIPE ignored, standard error gone ends an endless list of refused lines.
        QTest::newRow("messages' reader gone")
            << "trap '' PIPE; yes x 2>/dev/null | $CLI - 2>&1 | head -c 10 >/dev/null; "
               "exit ${PIPESTATUS[1]}"
            << 3 << QString();
        QTest::newRow("unknown option") << "$CLI --colour 1" << 2 << "corvanel-cli: 未知选项";
        // An unknown letter in a group of short options is named itself.
        QTest::newRow("unknown letter in a group")
            << "$CLI -xh" << 2 << "corvanel-cli: 未知选项“-x”";
        QTest::newRow("unknown letter after an option's value")
            << "$CLI --format json -xy 1" << 2 << "corvanel-cli: 未知选项“-x”";
        QTest::newRow("decimal empty")
            << "$CLI --decimal= 1" << 2 << "corvanel-cli: 选项“--decimal”需要一个值";
        // The yen sign in either width is the currency the reading takes under zh_CN.
        QTest::newRow("decimal the currency, full-width")
            << "LC_ALL=zh_CN.UTF-8 $CLI --decimal=￥ 1" << 2
            << "corvanel-cli: 小数点“￥”不可用：它是货币符号";
        // Failing to report is failing to write: status 3, whatever the failure.
        QTest::newRow("usage error, messages' writer full")
            << "$CLI --colour 1 2>/dev/full" << 3 << QString();
        QTest::newRow("refusal, messages' writer full") << "$CLI abc 2>/dev/full" << 3 << QString();
        QTest::newRow("a line not in the character set")
            << R"(printf '\x8e\n1\n' | LC_ALL=ja_JP.EUC-JP $CLI --format json -)" << 1
            << R"(corvanel-cli: line 1 "\x8E": not text of this locale's character set EUC-JP)";
        QTest::newRow("no value") << "$CLI 1 --decimal" << 2 << "corvanel-cli: 选项“--decimal”";
    }
    void failuresAreReported() {
        QFETCH(QString, command);
        QFETCH(int, status);
        QFETCH(QString, message);
        const Run run = Shell(command);
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        const bool usage = run.err.contains("--help");
        QCOMPARE(run.err.count('\n'), message.isEmpty() ? 0
                                      : usage           ? 2
                                                        : 1); // and where to read on
    }

    // A list line as spreadsheets and people write it: fields by tabs or semicolons, empty ones
    // at the end left out, a line of empty fields no line at all; a refused line quoted in its
    // message, cut at 40 characters, what is not printable escaped.
    void listLinesAsTheyAreWritten_data() {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>(
            "row"); // the first, without its labels and results; or the message
        QTest::newRow("a trailing semicolon") << QByteArray("1;2;\n") << 0 << "1,2";
        // The blanks the number reader skips separate a line's numbers.
        QTest::newRow("a no-break space") << QByteArray("1\u00a02\n") << 0 << "1,2";
        QTest::newRow("an ideographic space") << QByteArray("1\u30002\n") << 0 << "1,2";
        QTest::newRow("a form feed") << QByteArray("1\f2\n") << 0 << "1,2";
        QTest::newRow("a vertical tab") << QByteArray("1\v 2\n") << 0 << "1,2";
        // The byte-order mark only at the start of the input.
        QTest::newRow("a mark at the start") << QByteArray("\xEF\xBB\xBF"
                                                           "1 2\n")
                                             << 0 << "1,2";
        QTest::newRow("a mark on line 2")
            << QByteArray("1 2\n\xEF\xBB\xBF"
                          "3 4\n")
            << 1 << "corvanel-cli: 第 2 行“\\u{FEFF}3 4”：X的数值无效，请输入一个数字！\n";
        QTest::newRow("empty fields alone") << QByteArray(";;\n\t\t\n3\n") << 0 << "3,0";
        QTest::newRow("a long refused line") << QByteArray("abc") + QByteArray(60, 'x') + "\n"
                                             << 1
                                             << "corvanel-cli: 第 1 行“abc" + QString(37, 'x') +
                                                    "…”：X的数值无效，请输入一个数字！\n";
        QTest::newRow("control characters")
            << QByteArray("1\x1b[2J\x7f\n") << 1
            << "corvanel-cli: 第 1 行“1\\u{001B}[2J\\u{007F}”：X的数值无效，请输入一个数字！\n";
    }
    void listLinesAsTheyAreWritten() {
        QFETCH(QByteArray, input);
        QFETCH(int, status);
        QFETCH(QString, row);
        const Run run = Cli({"--format", "csv", "-"}, input);
        QCOMPARE(run.status, status);
        if (status == 0) {
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
            QCOMPARE(Lines(run.out).value(1).section(',', 0, 1), row);
        } else {
            QCOMPARE(run.err, row);
        }
    }

    // JSON that a JSON reader takes whatever the separators: a backslash as the decimal
    // separator escaped in a string, a negative result below one with its leading zero.
    void jsonIsJson_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("a backslash")
            << QStringList{"--decimal=\\", "--format=json", "1\\5"} << "xText"
            << "1\\5";
        QTest::newRow("below one, negative") << QStringList{"--format=json", "1", "-1"} << "y"
                                             << "-0.031";
    }
    void jsonIsJson() {
        QFETCH(QStringList, args);
        QFETCH(QString, key);
        QFETCH(QString, text);
        const Run run = Cli(args);
        QCOMPARE(run.status, 0);
        QJsonParseError error{};
        const QJsonObject ring = QJsonDocument::fromJson(run.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // Qt's reader takes more than JSON allows ("-.031"): every number is held to JSON's own
        // form as well.
        const QRegularExpression number(QStringLiteral("\": ([-+.0-9eE]+)"));
        const QRegularExpression json(
            QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"));
        for (const QRegularExpressionMatch& m : number.globalMatch(QString::fromUtf8(run.out)))
            QVERIFY2(json.match(m.captured(1)).hasMatch(), qPrintable(m.captured(1)));
        const QJsonValue value =
            key == "xText" ? ring[key] : ring["ring"].toArray()[0].toObject()[key];
        QCOMPARE(value.isString() ? value.toString() : QString::number(value.toDouble()), text);
    }

    // A line too long is skipped without being held, and the lines after it still count; the
    // memory stays small whatever the input. (A sanitizer's shadow memory would not fit.)
    // On a terminal, a list's ring is shown as soon as its line is read, while standard input
    // is still open; elsewhere it is written a block at a time.
    void aTerminalSeesEachRingAtOnce() {
        if (QStandardPaths::findExecutable("python3").isEmpty())
            QSKIP("python3 is not installed to give the program a terminal");
        const Run run = Shell(
            "python3 -c '\n"
            "import os, pty, select, subprocess, sys\n"
            "main, side = pty.openpty()\n"
            "cli = subprocess.Popen([os.environ[\"CLI\"], \"-\"], stdin=subprocess.PIPE, "
            "stdout=side)\n"
            "os.close(side)\n"
            "cli.stdin.write(b\"1 360\\n\"); cli.stdin.flush()\n"
            "ready = select.select([main], [], [], 10)[0]\n"
            "print(\"shown\" if ready and b\"11.25\" in os.read(main, 1 << 16) else \"held\")\n"
            "cli.stdin.close(); cli.wait()\n'");
        QCOMPARE(run.out, QByteArray("shown\n"));
    }

    void aLongLineIsSkipped() {
        // The limit counts a line without its end: 1 MiB is read whether it ends LF or CRLF.
        const QByteArray mebibyte = "1" + QByteArray((1 << 20) - 2, ' ') + "2";
        for (const QByteArray& end : {QByteArray("\n"), QByteArray("\r\n")}) {
            const Run atTheLimit = Cli({"--format", "csv", "-"}, mebibyte + end);
            QCOMPARE(atTheLimit.status, 0);
            QCOMPARE(Lines(atTheLimit.out).value(1).left(4), QStringLiteral("1,2,"));
            const Run past = Cli({"--format", "csv", "-"}, mebibyte + "0" + end);
            QCOMPARE(past.status, 1);
        }
        // After a skipped line, a mark on the next is no mark of the input's start.
        const Run marked = Cli({"-"}, QByteArray((1 << 20) + 10, '1') + "\n\xEF\xBB\xBF"
                                                                        "2 3\n");
        QCOMPARE(marked.status, 1);
        QVERIFY2(marked.err.contains("第 2 行"), qPrintable(marked.err));
        const QByteArray longLine = QByteArray("1 ").repeated(3 << 20) + '\n';
        const Run run = Cli({"--format", "csv", "-"}, longLine + "2 3\n");
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, QStringLiteral("corvanel-cli: 第 1 行：行太长（超过 1 MiB），已跳过\n"));
        QCOMPARE(Lines(run.out).value(1), QStringLiteral("2,3,11.25,3.125%,2.063,.094"));
#ifndef __SANITIZE_ADDRESS__
        // Within 16 MiB of address space: a 100 MB line, then a pair.
        const Run bounded = Shell("ulimit -v 16384; { head -c 100000000 /dev/zero | tr '\\0' 1; "
                                  "printf '\\n2 3\\n'; } | $CLI - | grep '^2,3,' | sed -n 1p; "
                                  "exit ${PIPESTATUS[1]}");
        QCOMPARE(bounded.status, 1);
        QCOMPARE(bounded.out, QByteArray("2,3,11.25,3.125%,2.063,.094\n"));
        // A line of exactly 1 MiB is read (its line break coming after a pause, when all of it
        // has been read), and its 33 rows, each repeating the line's numbers, are written a few
        // at a time, within 16 MiB.
        const Run longest =
            Shell("ulimit -v 16384; { printf '1.'; head -c 1048572 /dev/zero | "
                  "tr '\\0' 0; printf ' 2'; sleep 0.2; printf '\\n'; } | $CLI - | wc -l; "
                  "exit ${PIPESTATUS[1]}");
        QCOMPARE(longest.status, 0);
        QCOMPARE(longest.out.trimmed(), QByteArray::number(corvanel::DivisionCount + 1));
#endif
    }

    // Short of memory, a run ends as documented whatever the limit: with status 2 and its
    // message where the locale cannot be loaded, with status 3 and "out of memory" where
    // anything else cannot be had, never in an abort. The limits are the program's own, measured
    // here: from the least at which it is loaded at all, by 50 KiB, until every run succeeds.
    void shortOfMemoryEndsAsDocumented() {
#ifdef __SANITIZE_ADDRESS__
        QSKIP("AddressSanitizer reserves more address space than any limit here");
#else
        const QString plain = "LC_ALL=C $CLI 1 360";
        const QString german = "LC_ALL=de_DE.UTF-8 $CLI 1,5";
        const int least = LeastLimitFor(plain);
        QVERIFY(least > 0);
        // Where the C locale just fits, the German one, which is there, cannot be loaded: it is
        // never read as C instead.
        const Run unloaded = Limited(least, german);
        QCOMPARE(unloaded.status, 2);
        const QString notLoaded = "corvanel-cli: 内存不足，无法载入区域设置：";
        QVERIFY2(unloaded.err.startsWith(notLoaded + "LC_CTYPE=de_DE.UTF-8"),
                 qPrintable(unloaded.err));
        QCOMPARE(unloaded.err.count('\n'), 1);
        // The least at which the program starts, on the same steps: below it the loader cannot
        // map the program (status 127 and its own message; Debian 13's loader may die trying).
        const QString outOfMemory = "corvanel-cli: out of memory\n";
        const auto starts = [&outOfMemory](int kib) {
            const Run run = Limited(kib, "$CLI --version");
            return run.status == 0 || (run.status == 3 && run.err == outOfMemory);
        };
        int loaded = least;
        while (loaded > 50 && starts(loaded - 50))
            loaded -= 50;
        const QStringList commands{plain, german, "seq 3000 | LC_ALL=C $CLI -",
                                   "LC_ALL=zh_CN.UTF-8 $CLI --format=json 1e300 360"};
        for (int kib = loaded;; kib += 50) {
            bool allDone = true;
            for (const QString& command : commands) {
                const Run run = Limited(kib, command);
                const QString row = QStringLiteral("%1 KiB, %2: status %3, %4")
                                        .arg(kib)
                                        .arg(command)
                                        .arg(run.status)
                                        .arg(run.err);
                allDone = allDone && run.status == 0;
                if (run.status == 2)
                    QVERIFY2(run.err.startsWith(notLoaded) && run.err.count('\n') == 1,
                             qPrintable(row));
                else if (run.status == 3)
                    QVERIFY2(run.err == outOfMemory, qPrintable(row));
                else
                    QVERIFY2(run.status == 0, qPrintable(row));
            }
            if (allDone)
                break;
            QVERIFY2(kib < least + 32 * 1024, "a run still fails 32 MiB above the least limit");
        }
#endif
    }

    // A row of spreadsheet cells is read alike by the window, pasted into its X box, and by the
    // list, as one of its lines: the same X and Y, an empty cell an empty input (which a press
    // reads as 0), or, for what is no row of two, nothing filled and no ring.
    void aRowIsReadAlikeByTheWindowAndTheList_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("x"); // the inputs as the ring has them; empty: no ring
        QTest::addColumn<QString>("y");
        QTest::newRow("two cells") << "12.5\t360"
                                   << "12.5"
                                   << "360";
        QTest::newRow("X empty, a tab") << "\t360"
                                        << "0"
                                        << "360";
        QTest::newRow("Y empty, a tab") << "12.5\t"
                                        << "12.5"
                                        << "0";
        QTest::newRow("X empty, a semicolon") << ";360"
                                              << "0"
                                              << "360";
        QTest::newRow("Y empty, a semicolon") << "360;"
                                              << "360"
                                              << "0";
        QTest::newRow("an empty third cell") << "12.5;360;"
                                             << "12.5"
                                             << "360";
        QTest::newRow("blanks around the cells") << " 7 \t -2 "
                                                 << "7"
                                                 << "-2";
        QTest::newRow("three cells") << "1\t2\t3" << QString() << QString();
        QTest::newRow("no number") << "\t" << QString() << QString();
    }
    void aRowIsReadAlikeByTheWindowAndTheList() {
        QFETCH(QString, row);
        QFETCH(QString, x);
        QFETCH(QString, y);
        corvanel::ui::Form1 form;
        form.Box(corvanel::InputXBox)->setText("old X");
        form.Box(corvanel::InputYBox)->setText("old Y");
        QGuiApplication::clipboard()->setText(row);
        form.Box(corvanel::InputXBox)->setFocus();
        QTest::keyClick(form.Box(corvanel::InputXBox), Qt::Key_V, Qt::ControlModifier);
        const Run list = Cli({"--format=csv", "-"}, row.toUtf8() + '\n');
        const QStringList lines = Lines(list.out);
        if (x.isEmpty()) { // pasted as text, and no ring from the line
            QCOMPARE(form.Box(corvanel::InputYBox)->text(), QStringLiteral("old Y"));
            QVERIFY2(lines.size() <= 1, qPrintable(lines.join('|')));
            return;
        }
        form.findChild<QPushButton*>("Command1")->click();
        QCOMPARE(form.Box(corvanel::InputXBox)->text(), x);
        QCOMPARE(form.Box(corvanel::InputYBox)->text(), y);
        QCOMPARE(list.status, 0);
        QCOMPARE(lines.value(1).section(',', 0, 1), x + ',' + y);
    }

    // The help keeps to a terminal's 80 columns, in Chinese and in English, and says what
    // each box of a division holds as the manual page does: X × (1 + f) and Y × f.
    void theHelpFitsEightyColumns() {
        for (const char* locale : {"C.UTF-8", "de_DE.ISO-8859-1"}) {
            const Run help = Cli({"--help"}, {}, QString::fromLatin1(locale));
            QCOMPARE(help.status, 0);
            const QString text = QString::fromLatin1(help.out); // the English is ASCII
            const QStringList lines = Lines(locale[0] == 'C' ? help.out : text.toUtf8());
            QVERIFY(lines.size() > 5);
            for (const QString& line : lines)
                QVERIFY2(Columns(line) <= 80, qPrintable(line));
        }
        const QString chinese = QString::fromUtf8(Cli({"--help"}, {}, "C.UTF-8").out);
        QVERIFY(chinese.contains("X × (1 + f) 和 Y × f"));
        QVERIFY(QString::fromLatin1(Cli({"--help"}, {}, "de_DE.ISO-8859-1").out)
                    .contains("X * (1 + f) and Y * f"));
    }

    // The options as GNU programs take them.
    void optionsAsUsersTypeThem() {
        QVERIFY(Cli({"-h"}).out.startsWith("用法：corvanel-cli"));
        QCOMPARE(Cli({"--version"}).out, QByteArray("corvanel-cli 1.00\n"));
        QCOMPARE(Cli({"--format=json", "1"}).status, 0);
        QCOMPARE(Cli({"--form", "json", "1"}).out.left(1), QByteArray("{")); // a start of a name
        QCOMPARE(Lines(Cli({"--decimal=,", "1,5"}).out).value(1),
                 QStringLiteral("1,5;0;11,25;3,125%;1,547;,000"));
        QCOMPARE(Lines(Cli({"--", "-3", "-1"}).out).value(1),
                 QStringLiteral("-3,-1,11.25,3.125%,-3.094,-.031"));
        QCOMPARE(Cli({"-3"}).status, 0); // a negative number, not an option
        // Any negative number the reader reads: the locale's decimal, full-width forms.
        QCOMPARE(Lines(Cli({"-,5"}, {}, "de_DE.UTF-8").out).value(1).section(';', 0, 0),
                 QStringLiteral("-0,5"));
        QCOMPARE(Lines(Cli({"-５"}).out).value(1).section(',', 0, 0), QStringLiteral("-5"));
        QCOMPARE(Lines(Cli({"-。5"}).out).value(1).section(',', 0, 0), QStringLiteral("-0.5"));
        QCOMPARE(Lines(Cli({"--decimal=,", "-,5"}).out).value(1).section(';', 0, 0),
                 QStringLiteral("-0,5"));
        QCOMPARE(Cli({"-1abc"}).status, 1); // a number refused, not an option
        // A grouped number is written as the number it was read as: six fields under six
        // headings.
        QVERIFY(Lines(Cli({"1,234", "360"}).out).value(1).startsWith("1234,360,"));
        // Where the decimal is a form of the group separator (the apostrophe for U+2019 in
        // Switzerland), no group separator is read.
        QCOMPARE(JsonX(Cli({"--format=json", "--decimal='", "1'5"}, {}, "de_CH.UTF-8")), 1.5);
        const Run table = Cli({"--format", "table", "1", "360"});
        QVERIFY(table.out.contains(" 11.25   3.125%  1.031   11.250\n"));
    }

    // Arithmetic on the command line, as in the window: an argument, a list line, a leading
    // minus that is no option; its value in the tables, the typing in JSON's xText; a fault
    // with the window's words, in English where the character set has no Chinese, and status 1.
    void takesArithmetic() {
        QCOMPARE(Lines(Cli({"1234.5-987.25", "360"}).out).value(1),
                 QStringLiteral("247.25,360,11.25,3.125%,254.977,11.250"));
        QCOMPARE(Lines(Cli({"-5+2", "1"}).out).value(1).section(',', 0, 1), QStringLiteral("-3,1"));
        QCOMPARE(Lines(Cli({"-(1+2)*2", "1"}).out).value(1).section(',', 0, 0),
                 QStringLiteral("-6"));
        const Run json = Cli({"--format=json", "（１＋２）×３", "10÷4"});
        const QJsonObject ring = QJsonDocument::fromJson(json.out).object();
        QCOMPARE(ring["x"].toDouble(), 9.0);
        QCOMPARE(ring["y"].toDouble(), 2.5);
        QCOMPARE(ring["xText"].toString(), QStringLiteral("（１＋２）×３"));
        const QStringList list =
            Lines(Cli({"-"}, "1234,5-987,25 360\n0,1+0,2;1/3*3\n1,5*2;2\n", "de_DE.UTF-8").out);
        QCOMPARE(list.value(1).section(';', 0, 1), QStringLiteral("247,25;360"));
        QCOMPARE(list.value(1 + corvanel::DivisionCount).section(';', 0, 1),
                 QStringLiteral("0,3;1"));
        QCOMPARE(list.value(1 + 2 * corvanel::DivisionCount).section(';', 0, 1),
                 QStringLiteral("3;2"));
        const Run refused = Cli({"1+", "1"});
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.err, QStringLiteral("corvanel-cli: X的算式有误：末尾缺少数字\n"));
        const Run line = Cli({"-"}, "1 2\n1 (2\n");
        QCOMPARE(line.status, 1);
        QCOMPARE(line.err, QStringLiteral("corvanel-cli: 第 2 行“1 (2”：Y的算式有误：第 1 个字符“(”"
                                          "没有对应的“)”\n"));
        const Run english = Cli({"--format=json", "1/0", "1"}, {}, "de_DE.ISO-8859-1");
        QCOMPARE(english.status, 1);
        QCOMPARE(english.err,
                 QStringLiteral("corvanel-cli: the expression of X divides by zero\n"));
    }

    // The window and the command line read the same texts as the same numbers in every locale:
    // both take the separators from the C library's locale data. And the window reads all it
    // read before, with Qt's own data for these locales.
    void readsAsTheWindowInEveryLocale_data() {
        QTest::addColumn<QString>("locale");
        for (const char* name : {"C.UTF-8", "en_US.UTF-8", "en_IN.UTF-8", "zh_CN.UTF-8",
                                 "de_DE.UTF-8", "de_CH.UTF-8", "fr_FR.UTF-8", "cs_CZ.UTF-8"})
            QTest::newRow(name) << name;
    }
    void readsAsTheWindowInEveryLocale() {
        QFETCH(QString, locale);
        const QByteArray before = qgetenv("LC_ALL");
        qputenv("LC_ALL", locale.toUtf8());
        corvanel::ui::Form1 form;
        qputenv("LC_ALL", before);
        const QLocale qt(locale.section('.', 0, 0));
        const corvanel::NumberLocale earlier{qt.decimalPoint().toStdString(),
                                             qt.groupSeparator().toStdString(),
                                             qt.currencySymbol().toStdString()};
        const QString d = qt.decimalPoint();
        const QString g = qt.groupSeparator();
        const QString c = qt.currencySymbol();
        const QStringList texts{"1" + g + "234" + g + "567" + d + "5",
                                "1" + d + "5",
                                "-1" + d + "5e3",
                                "12" + g + "34" + d + "5",
                                "1" + g + "00" + g + "000",
                                "1" + g + "2345" + g + "678",
                                g + "123",
                                c + "100",
                                "100 " + c,
                                "1,5",
                                "1.5",
                                "1 234",
                                "1\u202F234",
                                "1'234",
                                "abc",
                                "١٢"};
        for (const QString& text : texts) {
            form.Box(corvanel::InputXBox)->setText(text);
            form.Box(corvanel::InputYBox)->setText("1");
            SeenMessage refused;
            {
                MessageWatcher watcher(refused);
                form.findChild<QPushButton*>("Command1")->click();
            }
            const double window = refused.shown ? qQNaN() : form.LastRing()->x;
            const double cli = JsonX(Cli({"--format", "json", text, "1"}, {}, locale));
            QVERIFY2(qIsNaN(window) == qIsNaN(cli) && (qIsNaN(window) || window == cli),
                     qPrintable(text + QStringLiteral(": window %1, CLI %2").arg(window).arg(cli)));
            const std::optional<double> then = corvanel::ParseNumber(text.toStdString(), earlier);
            QVERIFY2(!then || window == *then,
                     qPrintable(text + " read before as " + QString::number(then.value_or(0))));
        }
    }

    // The locale as POSIX has it read, category by category: LC_ALL first, then the category's
    // own variable, then LANG; the digit groups of LC_NUMERIC, or of LC_MONETARY where they
    // group three then twos with the same separator; the currency of LC_MONETARY.
    void readsTheLocaleAsPosixSays_data() {
        QTest::addColumn<QString>("environment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x"); // NaN: refused
        const double refused = qQNaN();
        QTest::newRow("lakh grouping") << "LC_ALL=en_IN.UTF-8"
                                       << "1,00,000" << 100000.0;
        QTest::newRow("threes only") << "LC_ALL=en_US.UTF-8"
                                     << "1,00,000" << refused;
        QTest::newRow("lakh grouping of money") << "LC_ALL=hi_IN.UTF-8"
                                                << "1,00,000" << 100000.0;
        QTest::newRow("LC_ALL before LC_NUMERIC") << "LC_ALL=C.UTF-8 LC_NUMERIC=de_DE.UTF-8"
                                                  << "1,5" << refused;
        QTest::newRow("LC_NUMERIC before LANG") << "LANG=C.UTF-8 LC_NUMERIC=de_DE.UTF-8"
                                                << "1,5" << 1.5;
        QTest::newRow("the currency of LC_MONETARY") << "LANG=en_US.UTF-8 LC_MONETARY=zh_CN.UTF-8"
                                                     << "¥5" << 5.0;
        QTest::newRow("not the currency of LC_NUMERIC")
            << "LANG=zh_CN.UTF-8 LC_MONETARY=en_US.UTF-8"
            << "¥5" << refused;
        // A locale that names no decimal point reads the point, as C does.
        QTest::newRow("no decimal point named") << "LC_ALL=xx_NONE.UTF-8"
                                                << "1.5" << 1.5;
    }
    void readsTheLocaleAsPosixSays() {
        QFETCH(QString, environment);
        QFETCH(QString, text);
        QFETCH(double, x);
        // Only the locale's variables, and the sanitizers' settings that a sanitizer build needs.
        const Run run = Shell("env -i LOCPATH=\"$LOCPATH\" ASAN_OPTIONS=\"$ASAN_OPTIONS\" "
                              "LSAN_OPTIONS=\"$LSAN_OPTIONS\" UBSAN_OPTIONS=\"$UBSAN_OPTIONS\" " +
                              environment + " \"$CLI\" --format json '" + text + "'");
        const double read = JsonX(run);
        QVERIFY2(qIsNaN(x) ? qIsNaN(read) : read == x,
                 qPrintable(QStringLiteral("%1 read as %2: %3").arg(text).arg(read).arg(run.err)));
    }

    // Where a category names a locale the system lacks, that one is read as C, and the program
    // says so once; in a character set other than UTF-8, the texts go in and out in it.
    void localesTheSystemLacksOrOtherCharacterSets() {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("LC_ALL");
        env.insert("LANG", "de_DE.UTF-8");
        env.insert("LC_MONETARY", "xx_YY.UTF-8");
        cli.setProcessEnvironment(env);
        cli.start(CliPath, {"--format", "csv", "1,500"});
        const Run mixed = Finished(cli);
        QCOMPARE(Lines(mixed.out).value(1).section(';', 0, 0), QStringLiteral("1,5"));
        QCOMPARE(Lines(mixed.out).value(1).section(';', 4, 4), QStringLiteral("1,547")); // 1.5
        QCOMPARE(mixed.err, QStringLiteral("corvanel-cli: 系统没有这些区域设置，按 C 处理："
                                           "LC_MONETARY=xx_YY.UTF-8\n"));
        QCOMPARE(Cli({"1,500"}, {}, "xx_YY.UTF-8").err.count('\n'), 1);

        // ISO-8859-15: the grouped number in its own bytes is read, and written back in them;
        // the Chinese headings it cannot show are refused with one line in ASCII.
        const Run latin = Shell("LC_ALL=fr_FR@euro $CLI --format json \"$(printf '1\\xa0234,5')\"");
        QCOMPARE(latin.status, 0);
        QVERIFY(latin.out.contains("\"xText\": \"1\xA0"
                                   "234,5\""));
        QVERIFY(latin.out.contains("\"x\": 1234.5,"));
        // The euro where the character set lacks €: EUR, after the number with no blank too.
        QCOMPARE(JsonX(Cli({"--format=json", "5EUR"}, {}, "de_DE.ISO-8859-1")), 5.0);
        // Its usage in English where the character set has no Chinese.
        const Run usage = Cli({"--help"}, {}, "de_DE.ISO-8859-1");
        QCOMPARE(usage.status, 0);
        QVERIFY2(usage.out.startsWith("Usage: corvanel-cli"), usage.out.left(80).constData());
        const Run refused = Cli({"1"}, {}, "fr_FR@euro");
        QCOMPARE(refused.status, 2);
        QVERIFY(refused.err.startsWith("corvanel-cli: the character set ISO-8859-15"));
        // GB18030 has the headings: the table comes in that character set.
        const Run chinese = Cli({"--format", "table", "1"}, {}, "zh_CN.GB18030");
        QCOMPARE(chinese.status, 0);
        QVERIFY(chinese.out.contains("\xB6\xC8\xCA\xFD")); // 度数
    }
};

QTEST_MAIN(CliTest)
#include "CliTest.moc"
