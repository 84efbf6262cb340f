// The rule of what a box shows of a number too long for it, on its own: the rule against a
// measure of the test's own (characters counted, each a unit wide), then the box's measure
// against the font's own widths, and the forms a tooltip reads.
#include "ui/boxes/BoxText.h"

#include "ui/boxes/Fonts.h"
#include "ui/boxes/ShortNumber.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRawFont>
#include <QtTest>
#include <functional>

using namespace corvanel::ui;
using corvanel::CutMark;

namespace {

// A measure of `room` units, each character one unit wide at full size.
std::function<bool(const QString&, double)> Units(double room) {
    return [room](const QString& text, double size) {
        return static_cast<double>(text.size()) * size <= room;
    };
}

// The window's own face, at a size of the boxes': whichever face is installed, the box's measure
// must agree with its widths.
QFont BoxFont() {
    QFont font = DefaultUiFont();
    font.setPixelSize(12);
    return font;
}

} // namespace

class BoxTextTest : public QObject {
    Q_OBJECT

private slots:
    // A text on its own, at the box's sizes: whole where it fits at any size, else its integer
    // digits whole with the most decimals that fit at the smallest size, at the largest size
    // that form fits; else (not as typed) its scientific form; as typed, nothing else.
    void aTextOnItsOwn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asTyped");
        QTest::addColumn<double>("room");
        QTest::addColumn<QString>("shown"); // empty: none
        QTest::addColumn<double>("size");
        const QString cut(CutMark);
        QTest::newRow("whole, full size") << "12345" << false << 6.0 << "12345" << 1.0;
        QTest::newRow("whole, smaller") << "1234567" << false << 6.0 << "1234567" << 0.8;
        // 11 characters fit at 0.75 only (8.25 of 8.5): more decimals than the size 1 allows.
        QTest::newRow("cut at the smallest size")
            << "1234567.1234567890123456789" << false << 8.5 << "1234567.12" + cut << 0.75;
        QTest::newRow("scientific") << "123456789012.5" << false << 7.5 << "1.23457e11" << 0.75;
        QTest::newRow("negative scientific") << "-999999999999" << false << 6.0 << "-1e12" << 1.0;
        QTest::newRow("below ten, cut") << "1.234567891234" << false << 4.0 << "1.23" + cut << 0.8;
        QTest::newRow("typed: whole only") << "1234567.891" << true << 8.0 << "" << 1.0;
        QTest::newRow("not a number") << "abcdefghijkl" << false << 6.0 << "" << 1.0;
    }
    void aTextOnItsOwn() {
        QFETCH(QString, text);
        QFETCH(bool, asTyped);
        QFETCH(double, room);
        QFETCH(QString, shown);
        QFETCH(double, size);
        const std::optional<TextAsShown> got = OnItsOwn(text, asTyped, ShownSizes, Units(room));
        if (shown.isEmpty()) {
            QVERIFY2(!got, qPrintable(got ? got->text : QString()));
            return;
        }
        QVERIFY(got);
        QCOMPARE(got->text, shown);
        QCOMPARE(got->size, size);
    }

    // A side's look: its size for every box, the integer digits whole where they fit; else a
    // scientific form of at most the look's digits.
    void aTextInALook() {
        const SideLook look{0.9, 4};
        const auto in = [&](const QString& text, double room) {
            const std::optional<TextAsShown> shown = InLook(text, look, Units(room));
            return shown ? shown->text + '@' + QString::number(shown->size) : QString();
        };
        QCOMPARE(in("1234.5", 6), QStringLiteral("1234.5@0.9"));
        QCOMPARE(in("123456.75", 8), QStringLiteral("123456.") + QChar(CutMark) + "@0.9");
        QCOMPARE(in("123456.75", 7), QStringLiteral("1.235e5@0.9")); // its digits do not fit
        QCOMPARE(in("123456789", 7), QStringLiteral("1.235e8@0.9")); // four digits, not five
        QCOMPARE(in("123456789", 3), QStringLiteral("1e8@0.9"));
        QCOMPARE(in("123456789", 2), QString());
        QVERIFY(IntegerDigitsFit("123456.75", 0.9, Units(8)));
        QVERIFY(!IntegerDigitsFit("123456789.5", 0.9, Units(7)));
        QVERIFY(IntegerDigitsFit("123456789", 0.9, Units(9))); // whole: it has no cut form
        QVERIFY(!IntegerDigitsFit("123456789", 0.9, Units(8)));
        QCOMPARE(ScientificDigitsThatFit("123456789", 0.9, Units(7)), qsizetype(4));
        QCOMPARE(ScientificDigitsThatFit("123456789", 0.9, Units(100)), SideLook::AnyDigits);

        // Of a side, a partly covered box whose part in sight holds no scientific form is left
        // out of the count of digits: it shows what it can on its own.
        const auto wide = Units(7);
        const auto covered = Units(2); // the measures, which the boxes refer to
        const std::array<SideBox, 2> side{SideBox{"123456789", true, wide},
                                          SideBox{"123456789", false, covered}};
        const std::array<double, 2> sizes{1, 0.9};
        QVERIFY(LookOf(side, sizes) == (SideLook{1, 4}));
    }

    // The box's own measure agrees with the font's widths, a pixel either way, for numbers and
    // for a text with a character it does not measure itself (a full-width digit), which ends
    // its count rather than being taken for nothing.
    void theBoxsMeasureIsTheFonts() {
        const QFont font = BoxFont();
        const QFontMetricsF metrics(font);
        for (const QString& text :
             {QStringLiteral("12345678901"), QStringLiteral("-1234.5678"),
              QStringLiteral("\uFF1112345678901"), QStringLiteral("1.21875e15")}) {
            for (double size : ShownSizes) {
                const double width = metrics.horizontalAdvance(text) * size;
                QVERIFY2(BoxRoom(font, int(width) + 2).Fits(text, size), qPrintable(text));
                QVERIFY2(!BoxRoom(font, int(width) - 2).Fits(text, size), qPrintable(text));
            }
        }
    }

    // A text too long for any form shows its start at the smallest size, as much of it as the
    // room holds there, and the cut mark.
    void aLongTextShowsAsMuchOfItsStartAsFits() {
        const QFont font = BoxFont();
        const QFontMetricsF metrics(font);
        const int room = 100;
        const TextAsShown shown = BoxRoom(font, room).OnItsOwn(QString(70, '7'), true);
        QCOMPARE(shown.size, ShownSizes.back());
        QVERIFY(shown.text.endsWith(QChar(CutMark)));
        const double drawn = metrics.horizontalAdvance(shown.text) * shown.size;
        QVERIFY2(drawn <= room, qPrintable(shown.text));
        QVERIFY2(drawn + metrics.horizontalAdvance('7') * shown.size > room,
                 qPrintable(shown.text)); // one more digit would not fit
    }

    // The scientific forms, most digits first, each rounded half up on the next digit.
    void scientificForms() {
        const std::optional<NumberParts> number = SplitNumber("1218750000000000.5");
        QVERIFY(number);
        const QStringList forms = ScientificForms(*number);
        QCOMPARE(forms.first(), QStringLiteral("1.21875e15"));
        QCOMPARE(forms.last(), QStringLiteral("1e15"));
        QVERIFY(forms.contains("1.2188e15") && forms.contains("1.22e15"));
        QCOMPARE(ScientificForms(*SplitNumber("9.99")), QStringList());
        QCOMPARE(ScientificForms(*SplitNumber("99.96")).first(), QStringLiteral("9.996e1"));
        QVERIFY(ScientificForms(*SplitNumber("-99.96")).contains("-1e2"));
        QVERIFY(!SplitNumber("1e5") && !SplitNumber("12a") && !SplitNumber(""));
    }

    // A value for reading: grouped in threes from a million up, on lines of at most the width,
    // each but the last as full as whole groups make it.
    void groupedForReading() {
        QCOMPARE(GroupedForReading("999999.5"), QStringLiteral("999999.5"));
        QCOMPARE(GroupedForReading("-1234567.25"), QStringLiteral("-1\u2009234\u2009567.25"));
        const QString digits(200, '9');
        const QStringList lines = GroupedForReading(digits, 40).split('\n');
        for (const QString& line : lines.mid(0, lines.size() - 1)) {
            QVERIFY2(line.size() <= 40, qPrintable(line));
            QVERIFY2(line.size() >= 40 - 3, qPrintable(line));
        }
        QCOMPARE(QString(lines.join(QString())).remove(QChar(0x2009)), digits);
    }

    // A caption drawn from its faces takes each character from the first face that has it: the
    // digit from the Latin face though the CJK face has one too, the Chinese from the CJK face,
    // a character beyond the first 65,536 (two UTF-16 units) whole; a family that is not
    // installed is passed over, not the end of the list.
    void aCaptionTakesEachCharacterFromItsFirstFace() {
        QFont font;
        font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("No Such Face"),
                          QStringLiteral("Noto Sans CJK SC")});
        font.setPixelSize(20);
        const QList<QRawFont> faces = RawFacesOf(font);
        QCOMPARE(faces.size(), 2);
        QCOMPARE(faces[0].familyName(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(faces[1].familyName(), QStringLiteral("Noto Sans CJK SC"));
        const char32_t bold[] = {0x1D538}; // MATHEMATICAL DOUBLE-STRUCK CAPITAL A
        const QString wide = QString::fromUcs4(bold, 1);
        QVERIFY(faces[0].supportsCharacter(bold[0]) && faces[1].supportsCharacter(U'1'));
        const PlainRuns laid = LayOutPlainRuns(faces, wide + QStringLiteral("1中"));
        QCOMPARE(laid.runs.size(), 2);
        QCOMPARE(laid.runs[0].rawFont().familyName(), faces[0].familyName());
        QCOMPARE(laid.runs[0].glyphIndexes(), faces[0].glyphIndexesForString(wide + "1"));
        QCOMPARE(laid.runs[1].rawFont().familyName(), faces[1].familyName());
        QCOMPARE(laid.runs[1].glyphIndexes(), faces[1].glyphIndexesForString("中"));
        QVERIFY(laid.runs[1].positions().front().x() > laid.runs[0].positions().back().x());
    }
};

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    BoxTextTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "BoxTextTest.moc"
