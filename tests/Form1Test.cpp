// The main window driven as a user drives it: real clicks and key presses, offscreen.
#include "ui/window/Form1.h"

#include "calc/RingTable.h"
#include "calc/WheelDivisions.h"
#include "tests/MessageWatcher.h"
#include "tests/PaintSpy.h"
#include "tests/RefusalCases.h"
#include "ui/boxes/Contrast.h"
#include "ui/boxes/EditLimits.h"
#include "ui/boxes/Fonts.h"
#include "ui/boxes/Layout.h"
#include "ui/boxes/MessageBox.h"
#include "ui/boxes/TextBox.h"
#include "ui/history/HistoryClipboard.h"
#include "ui/history/HistoryWindow.h"
#include "ui/takeout/WindowActions.h"
#include "ui/wheel/WheelPicture.h"
#include "ui/window/Application.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextLayout>
#include <QTimer>
#include <QToolTip>
#include <QTreeView>
#include <QtTest>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <memory>
#include <numeric>
#include <pthread.h>
#include <tuple>
#include <unistd.h>

using corvanel::BoxName;
using corvanel::ui::Form1;
using corvanel::ui::TextBox;

// While set, no new thread can be made, as where the system has none to spare.
namespace threads {
bool refused = false;
} // namespace threads

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) {
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    return threads::refused ? EAGAIN : real(thread, attributes, start, argument);
}

namespace {

// A day, in the milliseconds the history's times are in.
constexpr std::int64_t DayMs = std::int64_t{24} * 3600 * 1000;

// Waits for the window's start-up to end, the window's icon set last: at once where it has
// been; false where it is not set within the signal spy's time.
bool StartUpFinished(QWidget& window) {
    QSignalSpy iconSet(&window, &QWidget::windowIconChanged);
    return !window.windowIcon().isNull() || iconSet.wait();
}

// The text of a cell of the history's list.
QString Cell(const QTreeView* list, int row, int column) {
    return list->model()->index(row, column).data().toString();
}

// The number a box's text or shown form stands for, read exactly enough to tell its last
// digit: a cut mark left out, a scientific form read as such; NaN where it stands for none.
long double ShownNumber(QString shown, const QString& point) {
    shown.remove(QChar(0x2026)).replace(point, QStringLiteral("."));
    if (shown.endsWith('.'))
        shown.chop(1);
    const std::string text = shown.toStdString();
    long double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : NAN;
}

// The unit of a shown form's last digit: 0.01 for "12.34…", 1e13 for "1.23e15".
long double LastDigitUnit(const QString& shown, const QString& point) {
    const QString mantissa = shown.section('e', 0, 0).remove(QChar(0x2026));
    const int exponent = shown.contains('e') ? shown.section('e', 1).toInt() : 0;
    const qsizetype at = mantissa.indexOf(point);
    const qsizetype decimals = at < 0 ? 0 : mantissa.size() - at - point.size();
    return std::pow(10.0L, exponent - static_cast<int>(decimals));
}

// While it lives, sends the box of a name an Enter event as it is shown, from within its show:
// what the platform does when the pointer rests where a widget appears.
class EnterAsShown : public QObject {
public:
    explicit EnterAsShown(QString name) : name_(std::move(name)) {
        QApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == name_) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(watched, &enter);
        }
        return false;
    }

private:
    QString name_;
};

// The ring of a press of X = n.5 and Y = 360, as the history lists one.
corvanel::Ring RingOfPress(int n) {
    return std::get<corvanel::Ring>(
        corvanel::Calculate(std::to_string(n) + ".5", "360", corvanel::NumberLocale{}));
}

// The pixels of a widget on the screen unlike the widget painted anew, by more than `tolerance`
// in a channel, outside `skip` (in the widget's own coordinates); none counted where the
// platform grabs a scaled window at its size in logical pixels, so that the screen cannot be
// read pixel for pixel.
int PixelsUnlikeAPaint(QWidget& part, int tolerance = 0, const QRect& skip = {}) {
    QWidget& window = *part.window();
    const QImage anew = part.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage whole = window.screen()->grabWindow(window.winId()).toImage();
    const qreal ratio = whole.devicePixelRatio();
    if (whole.size() != (QSizeF(window.size()) * ratio).toSize())
        return 0;
    const QPoint at = (QPointF(part.mapTo(&window, QPoint())) * ratio).toPoint();
    const QImage onScreen =
        whole.copy(QRect(at, anew.size())).convertToFormat(QImage::Format_RGB32);
    const QRect left((QPointF(skip.topLeft()) * ratio).toPoint(),
                     (QSizeF(skip.size()) * ratio).toSize());
    int unlike = 0;
    for (int y = 0; y < anew.height(); ++y)
        for (int x = 0; x < anew.width(); ++x) {
            const QRgb a = onScreen.pixel(x, y);
            const QRgb b = anew.pixel(x, y);
            const int most = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                       std::abs(qBlue(a) - qBlue(b))});
            unlike += most > tolerance && !left.contains(x, y) ? 1 : 0;
        }
    return unlike;
}

// Whether the window's pixels on the screen are those it paints anew, leaving out the box with the
// focus, whose cursor blinks.
bool OnScreenAsPaintedAnew(QWidget& window) {
    QRect blinking;
    if (const QWidget* focused = window.focusWidget())
        blinking = QRect(focused->mapTo(&window, QPoint()), focused->size());
    const int unlike = PixelsUnlikeAPaint(window, 0, blinking);
    if (unlike > 0)
        qWarning("%d pixels on the screen unlike the window painted anew", unlike);
    return unlike == 0;
}

// The contrast of two colours as WCAG defines it, from 1 to 21.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Fusion's light palette.
QPalette FusionPalette() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    return fusion->standardPalette();
}

// A palette of colour pairs, set over Fusion's light one.
QPalette PaletteOf(std::initializer_list<std::pair<QPalette::ColorRole, QColor>> roles) {
    QPalette palette = FusionPalette();
    for (const auto& [role, colour] : roles)
        palette.setColor(role, colour);
    return palette;
}

} // namespace

class Form1Test : public QObject {
    Q_OBJECT

    Form1* form = nullptr;

    QLineEdit* Box(int number) { return form->Box(number); }
    QPushButton* Button(const char* name) { return form->findChild<QPushButton*>(name); }
    void Press() { QTest::mouseClick(Button("Command1"), Qt::LeftButton); }
    QStringList Ring() {
        QStringList texts;
        for (int n = corvanel::FirstOutputBox; n <= corvanel::BoxCount; ++n)
            texts << Box(n)->text();
        return texts;
    }

private slots:
    // The application as the program sets it up: its name, version and default font.
    void initTestCase() { corvanel::ui::SetUpApplication(); }

    void init() {
        form = new Form1;
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        // The output boxes and the window's icon come right after the first frame, unasked: the
        // icon last.
        QVERIFY(StartUpFinished(*form));
        QCOMPARE(form->findChildren<QLineEdit*>().size(), corvanel::BoxCount);
    }
    void cleanup() {
        delete form;
        form = nullptr;
    }

    void windowAndControls() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Corvanel"));
        QCOMPARE(form->size(), QSize(792, 540));
        QVERIFY(form->isWindow());
        QCOMPARE(Button("Command1")->text(), QStringLiteral("计算"));
        QCOMPARE(Button("Command2")->text(), QStringLiteral("退出"));
        QCOMPARE(form->findChild<QLabel*>("Label1")->text(), QStringLiteral("计算值："));
        QCOMPARE(form->findChild<QLabel*>("Label2")->text(), QStringLiteral("Corvanel计算器"));
        QCOMPARE(form->findChild<QLabel*>("Label3")->text(), QStringLiteral("Marrowvane"));
        QCOMPARE(form->findChild<QLabel*>("Label4")->text(),
                 QStringLiteral("说明：外围数据为顺时钟计算结果"));
        for (int n = 1; n <= corvanel::BoxCount; ++n) {
            QVERIFY(Box(n)->text().isEmpty());
            QVERIFY(!Box(n)->isReadOnly());
            QCOMPARE(Box(n)->maxLength(), 32767); // Qt's own default, and a platform box's limit
        }
        for (const char* name : {"Command1", "Command2"}) {
            QVERIFY(!Button(name)->isDefault());
            QVERIFY(!Button(name)->autoDefault());
        }
    }

    void geometry_data() {
        QTest::addColumn<QRect>("expected");
        struct Place {
            const char* name;
            int x, y, w, h;
        };
        // In pixels at 96 dpi: the window's twips divided by 15.
        const Place places[] = {
            {"Label2", 304, 8, 225, 41},    {"Image1", 160, 104, 500, 350},
            {"Label1", 0, 272, 49, 17},     {"Text1", 48, 272, 65, 18},
            {"Text2", 120, 272, 65, 18},    {"Command1", 376, 496, 73, 25},
            {"Command2", 688, 488, 81, 25}, {"Label3", 696, 520, 97, 25},
            {"Label4", 320, 528, 193, 17},  {"Text3", 40, 248, 65, 18},
            {"Text4", 112, 248, 65, 18},    {"Text5", 48, 224, 65, 18},
            {"Text6", 120, 224, 65, 18},    {"Text7", 48, 192, 65, 18},
            {"Text8", 120, 192, 65, 18},    {"Text9", 80, 168, 65, 18},
            {"Text10", 152, 168, 65, 18},   {"Text11", 80, 144, 65, 18},
            {"Text12", 152, 144, 65, 18},   {"Text13", 128, 120, 65, 18},
            {"Text14", 200, 120, 65, 18},   {"Text15", 152, 96, 65, 18},
            {"Text16", 224, 96, 65, 18},    {"Text17", 384, 64, 65, 18},
            {"Text18", 384, 88, 65, 18},    {"Text19", 608, 96, 65, 18},
            {"Text20", 536, 96, 65, 18},    {"Text21", 632, 120, 65, 18},
            {"Text22", 560, 120, 65, 18},   {"Text23", 648, 136, 65, 18},
            {"Text24", 576, 136, 65, 18},   {"Text25", 672, 152, 65, 18},
            {"Text26", 600, 152, 65, 18},   {"Text27", 672, 168, 65, 18},
            {"Text28", 600, 168, 65, 18},   {"Text29", 712, 192, 65, 18},
            {"Text30", 640, 192, 65, 18},   {"Text31", 720, 216, 65, 18},
            {"Text32", 648, 216, 65, 18},   {"Text33", 728, 240, 65, 18},
            {"Text34", 656, 240, 65, 18},   {"Text35", 688, 272, 65, 18},
            {"Text36", 616, 272, 65, 18},   {"Text37", 728, 296, 65, 18},
            {"Text38", 656, 296, 65, 18},   {"Text39", 720, 328, 65, 18},
            {"Text40", 648, 328, 65, 18},   {"Text41", 712, 352, 65, 18},
            {"Text42", 640, 352, 65, 18},   {"Text43", 664, 376, 65, 18},
            {"Text44", 592, 376, 65, 18},   {"Text45", 600, 392, 65, 18},
            {"Text46", 672, 392, 65, 18},   {"Text47", 640, 408, 65, 18},
            {"Text48", 568, 408, 65, 18},   {"Text49", 640, 424, 65, 18},
            {"Text50", 568, 424, 65, 18},   {"Text51", 536, 448, 65, 18},
            {"Text52", 464, 448, 65, 18},   {"Text53", 376, 464, 65, 18},
            {"Text54", 376, 440, 65, 18},   {"Text55", 136, 440, 65, 18},
            {"Text56", 208, 440, 65, 18},   {"Text57", 112, 424, 65, 18},
            {"Text58", 184, 424, 65, 18},   {"Text59", 88, 400, 65, 18},
            {"Text60", 160, 400, 65, 18},   {"Text61", 96, 376, 65, 18},
            {"Text62", 152, 376, 65, 18},   {"Text63", 40, 352, 65, 18},
            {"Text64", 112, 352, 65, 18},   {"Text65", 32, 328, 65, 18},
            {"Text66", 104, 328, 65, 18},   {"Text67", 96, 296, 65, 18},
            {"Text68", 24, 296, 65, 18},
        };
        for (const Place& p : places)
            QTest::newRow(p.name) << QRect(p.x, p.y, p.w, p.h);
    }
    void geometry() {
        QFETCH(QRect, expected);
        const QWidget* w = form->findChild<QWidget*>(QTest::currentDataTag());
        QVERIFY(w);
        QCOMPARE(w->geometry(), expected);
    }

    // The window's first frame paints the output boxes before they are made, exactly as the
    // boxes themselves look empty; asked for before they are made, they are made at once.
    void theFirstFrameShowsTheBoxesAsTheyLook() {
        Form1 fresh; // never shown: nothing asks for its boxes but this test
        const QImage firstFrame = fresh.grab().toImage();
        QCOMPARE(fresh.findChildren<QLineEdit*>().size(), 2);
        QVERIFY(fresh.Box(corvanel::BoxCount));
        QCOMPARE(fresh.findChildren<QLineEdit*>().size(), corvanel::BoxCount);
        QCOMPARE(fresh.grab().toImage(), firstFrame);
    }

    // A box paints every pixel of its own, in each of its states and whatever the style draws
    // of a line edit's panel: nothing beneath a box is painted before it.
    void aBoxPaintsEveryPixelOfItsOwn() {
        class NoPanel : public QProxyStyle { // a style that leaves the panel to the box
        public:
            void drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const override {
                if (element != PE_PanelLineEdit)
                    QProxyStyle::drawPrimitive(element, option, painter, widget);
            }
        };
        NoPanel style;
        // The pixels of a box its own paint leaves as they were.
        const auto unpainted = [&style](QWidget* box) {
            box->setStyle(&style);
            QImage painted(box->size(), QImage::Format_RGB32);
            painted.fill(Qt::magenta);
            box->render(&painted, QPoint(), QRegion(), QWidget::RenderFlags());
            box->setStyle(nullptr);
            int left = 0;
            for (int y = 0; y < painted.height(); ++y)
                for (int x = 0; x < painted.width(); ++x)
                    left += QColor(painted.pixel(x, y)) == QColor(Qt::magenta) ? 1 : 0;
            return left;
        };
        QCOMPARE(unpainted(Box(3)), 0); // empty
        Box(1)->setText("12345678.25");
        Press();
        Box(1)->setText("12345678.5"); // the results out of date
        Box(2)->clear();               // its placeholder shown
        // Text68 marked, as the pointer rests on its partner.
        const auto pointed = static_cast<TextBox*>(Box(67));
        QEnterEvent enter(QPointF(5, 5), pointed->mapToGlobal(QPointF(5, 5)),
                          pointed->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(pointed, &enter);
        Box(1)->setFocus();
        QVERIFY(Box(1)->hasFocus());
        for (const auto& [what, box] :
             {std::pair{"focused", Box(1)}, std::pair{"placeholder", Box(2)},
              std::pair{"result", Box(3)}, std::pair{"marked", Box(68)}})
            QVERIFY2(unpainted(box) == 0, what);
    }

    // Once the first frame is on the screen, the boxes take the stand-in's place unpainted: no
    // widget is painted a second time, no output box at all, and what the screen shows is what
    // the window paints anew. A press then paints the boxes as ever.
    void theBoxesTakeTheFirstFramesPlaceUnpainted() {
        PaintSpy paints(QApplication::instance());
        Form1 fresh;
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QVERIFY(StartUpFinished(fresh));
        QTest::qWait(100); // what their showing posted, the repaints that led to, and the
                           // stand-in's deletion
        QCOMPARE(fresh.findChildren<TextBox*>().size(), corvanel::BoxCount);
        QList<QObject*> seen;
        for (const QPointer<QObject>& painted : paints.painted) {
            auto* widget = qobject_cast<QWidget*>(painted.data());
            if (!widget || widget->window() != &fresh || widget == fresh.focusWidget())
                continue; // another window's, or the blinking cursor's
            QVERIFY2(!seen.contains(widget), qPrintable(widget->objectName() + " painted again"));
            seen << widget;
        }
        for (int n : {corvanel::FirstOutputBox, corvanel::BoxCount})
            QVERIFY(!seen.contains(fresh.Box(n)));
        QVERIFY(OnScreenAsPaintedAnew(fresh));

        fresh.Box(corvanel::InputXBox)->setText("1");
        QTest::mouseClick(fresh.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCoreApplication::processEvents();
        for (int n : {corvanel::FirstOutputBox, corvanel::BoxCount})
            QVERIFY(paints.painted.contains(fresh.Box(n)));
        QVERIFY(OnScreenAsPaintedAnew(fresh));
    }

    // Started with the pointer resting where a box will stand (as it does for anyone who starts
    // the program over the place the last window stood), the window comes up whole: each box
    // made once, the box pointed at lit, nothing left running, and a press computes. The
    // platform sends a box its Enter event as the box is shown, as the filter does here.
    void startsWholeUnderThePointer_data() {
        QTest::addColumn<int>("box");
        for (int box : {corvanel::InputXBox, corvanel::FirstOutputBox, 4, 24, 41, 50, 68})
            QTest::addRow("Text%d", box) << box;
    }
    void startsWholeUnderThePointer() {
        QFETCH(int, box);
        const QString name = form->Box(box)->objectName();
        EnterAsShown pointer(name);
        Form1 fresh;
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        QVERIFY(StartUpFinished(fresh));   // the boxes are made after the first frame
        QCoreApplication::processEvents(); // and what their showing posted
        QCOMPARE(fresh.findChildren<TextBox*>().size(), corvanel::BoxCount);
        QVERIFY(static_cast<TextBox*>(fresh.Box(box))->Hovered());
        auto* picture = fresh.findChild<corvanel::ui::WheelPicture*>("Image1");
        QCOMPARE(picture->Highlighted(), corvanel::DivisionOfBox(box));
        QVERIFY(OnScreenAsPaintedAnew(fresh));
        fresh.Box(1)->setText("1");
        QTest::mouseClick(fresh.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(fresh.Box(3)->text(), QStringLiteral("1.031"));
        QCOMPARE(fresh.findChildren<TextBox*>().size(), corvanel::BoxCount);
    }

    // In a light, a dark and a high-contrast palette, a box's outline, plain, focused or marked
    // as the partner of the box pointed at, keeps 3:1 against the window's background, and the
    // lit spoke 3:1 against the white disc it is drawn on.
    void legibleInAnyPalette_data() {
        QTest::addColumn<QPalette>("palette");
        QTest::newRow("light") << FusionPalette();
        QTest::newRow("dark") << PaletteOf({{QPalette::Window, QColor(0x35, 0x35, 0x35)},
                                            {QPalette::WindowText, Qt::white},
                                            {QPalette::Base, QColor(0x2a, 0x2a, 0x2a)},
                                            {QPalette::Text, Qt::white},
                                            {QPalette::Button, QColor(0x35, 0x35, 0x35)},
                                            {QPalette::ButtonText, Qt::white},
                                            {QPalette::Dark, QColor(0x23, 0x23, 0x23)},
                                            {QPalette::Highlight, QColor(0x12, 0x60, 0x8a)}});
        QTest::newRow("high contrast") << PaletteOf({{QPalette::Window, Qt::black},
                                                     {QPalette::WindowText, Qt::white},
                                                     {QPalette::Base, Qt::black},
                                                     {QPalette::Text, Qt::white},
                                                     {QPalette::Dark, QColor(0x80, 0x80, 0x80)},
                                                     {QPalette::Highlight, Qt::yellow},
                                                     {QPalette::HighlightedText, Qt::black}});
    }
    void legibleInAnyPalette() {
        QFETCH(QPalette, palette);
        form->setPalette(palette);
        const QColor background = palette.color(QPalette::Window);
        // The outline's colour, the same on its four edges.
        const auto outline = [](QWidget* box) {
            const QImage image = box->grab().toImage();
            const int w = image.width();
            const int h = image.height();
            const QColor left(image.pixel(0, h / 2));
            for (const QPoint& edge :
                 {QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
                if (QColor(image.pixel(edge)) != left)
                    return QColor(); // an edge without it: no contrast at all
            return left;
        };
        auto* pointed = static_cast<TextBox*>(Box(67)); // 348.75°, partner Text68
        QEnterEvent enter(QPointF(5, 5), pointed->mapToGlobal(QPointF(5, 5)),
                          pointed->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(pointed, &enter);
        Box(20)->setFocus();
        for (const auto& [what, box] : {std::pair{"plain", Box(40)}, std::pair{"focused", Box(20)},
                                        std::pair{"marked", Box(68)}})
            QVERIFY2(Contrast(outline(box), background) >= 3,
                     qPrintable(QStringLiteral("%1 outline %2 on %3")
                                    .arg(what, outline(box).name(), background.name())));
        QVERIFY(outline(Box(68)) != outline(Box(40))); // the mark is seen as a mark

        // The empty inputs' placeholders are text: their colour reads at 4.5:1 on the box, and
        // so does the ink where the glyphs cover pixels whole (Y's, of solid strokes).
        const QColor base = palette.color(QPalette::Base);
        for (int input : {corvanel::InputXBox, corvanel::InputYBox})
            QVERIFY(Contrast(Box(input)->palette().color(QPalette::PlaceholderText), base) >= 4.5);
        const QImage placeholder = Box(corvanel::InputYBox)->grab().toImage();
        double strongestPlaceholder = 0;
        for (int y = 2; y < placeholder.height() - 2; ++y)
            for (int x = 2; x < placeholder.width() - 2; ++x)
                strongestPlaceholder =
                    std::max(strongestPlaceholder, Contrast(QColor(placeholder.pixel(x, y)), base));
        QVERIFY2(strongestPlaceholder >= 4.5, "Y's placeholder");

        // The lit spoke: the colour most of its changed pixels take, away from its label.
        auto* picture = form->findChild<corvanel::ui::WheelPicture*>("Image1");
        const QImage lit = picture->grab().toImage();
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(pointed, &leave);
        Box(1)->setFocus();
        const QImage plain = picture->grab().toImage();
        const auto& marks = picture->Marks();
        const auto litMark = std::find_if(marks.begin(), marks.end(),
                                          [](const auto& mark) { return mark.position == 348.75; });
        QVERIFY(litMark != marks.end());
        const QRect text = litMark->rect.toAlignedRect();
        const QRect label = text.adjusted(-2, -2, 2, 2);
        QHash<QRgb, int> seen;
        for (int y = 0; y < lit.height(); ++y)
            for (int x = 0; x < lit.width(); ++x)
                if (lit.pixel(x, y) != plain.pixel(x, y) && !label.contains(x, y))
                    ++seen[lit.pixel(x, y)];
        QVERIFY(!seen.isEmpty());
        const QRgb spoke = std::max_element(seen.begin(), seen.end()).key();
        const QColor disc(252, 252, 250);
        QVERIFY2(Contrast(QColor(spoke), disc) >= 3, qPrintable(QColor(spoke).name()));
        // The lit label is text: its ink, where a glyph covers a pixel whole, reads at 4.5:1.
        double strongest = 0;
        QColor ink;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                if (lit.valid(x, y) && lit.pixel(x, y) != plain.pixel(x, y) &&
                    Contrast(QColor(lit.pixel(x, y)), disc) > strongest) {
                    strongest = Contrast(QColor(lit.pixel(x, y)), disc);
                    ink = QColor(lit.pixel(x, y));
                }
        QVERIFY2(strongest >= 4.5, qPrintable(ink.name()));
    }

    // Every box and button lies above the picture and the labels; so a click at its middle
    // reaches it even where a label or the picture lies beneath.
    void boxesAndButtonsLieOnTop() {
        QList<QWidget*> controls{Button("Command1"), Button("Command2")};
        for (int n = 1; n <= corvanel::BoxCount; ++n)
            controls << Box(n);
        for (QWidget* w : controls)
            QCOMPARE(form->childAt(w->geometry().center()), w);
        QCOMPARE(form->childAt(QPoint(48, 280)), Box(1)); // over Label1's right edge
    }

    // The buttons draw their captions from the face's glyphs: they look as the style's own
    // buttons do, at rest, with focus and held down.
    void buttonsLookAsTheStylesOwn() {
        enum State { AtRest, Focused, HeldDown };
        const auto look = [&](QPushButton* button, State state) {
            if (state == Focused)
                button->setFocus();
            else
                Box(1)->setFocus();
            button->setDown(state == HeldDown);
            QImage image = button->grab().toImage();
            button->setDown(false);
            return image;
        };
        for (const char* name : {"Command1", "Command2"}) {
            QPushButton plain(Button(name)->text(), form);
            plain.setGeometry(Button(name)->geometry().translated(0, -100));
            plain.show();
            for (State state : {AtRest, Focused, HeldDown})
                QVERIFY2(look(Button(name), state) == look(&plain, state),
                         qPrintable(QStringLiteral("%1, state %2").arg(name).arg(state)));
        }
    }

    void tabGoesThroughTheBoxesInNumberOrder() {
        QCOMPARE(QApplication::focusWidget(), Box(1));
        QStringList expected{"Text2", "Command1"};
        for (int n = corvanel::FirstOutputBox; n <= corvanel::BoxCount; ++n)
            expected << QString::fromUtf8(BoxName(n).data(),
                                          static_cast<qsizetype>(BoxName(n).size()));
        expected << "Command2"
                 << "Text1";
        QStringList seen;
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            seen << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(seen, expected);
    }

    void clickOfCalculateFillsTheRing() {
        QTest::keyClicks(Box(1), "1");
        QTest::keyClick(Box(1), Qt::Key_Tab);
        QTest::keyClicks(Box(2), "360");
        Press();
        const std::pair<int, const char*> expected[] = {
            {3, "1.031"},    {5, "1.063"},    {23, "1.333"},   {47, "1.667"},
            {67, "1.969"},   {4, "11.250"},   {24, "119.988"}, {36, "180.000"},
            {48, "239.976"}, {68, "348.750"}, {17, "1.250"},   {18, "90.000"},
        };
        for (const auto& [box, text] : expected)
            QCOMPARE(Box(box)->text(), QString::fromUtf8(text));
        QCOMPARE(QApplication::focusWidget(), Button("Command1"));
        const QStringList first = Ring();
        Press();
        QCOMPARE(Ring(), first);
    }

    void missingInputShowsThePlainMessageAndChangesNothing() {
        Box(30)->setText("typed");
        SeenMessage seen;
        bool calculateIsBlocked = false;
        MessageWatcher watcher(seen, [&] {
            calculateIsBlocked = QApplication::activeModalWidget() != form &&
                                 QApplication::activeModalWidget()->isModal();
        });
        Press();
        QVERIFY(seen.shown);
        QCOMPARE(seen.title, QStringLiteral("Corvanel"));
        QCOMPARE(seen.text, QStringLiteral("请输入X的数值！"));
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(seen.icon, QMessageBox::NoIcon);
        QCOMPARE(seen.buttons, QStringList{"确定"});
        QVERIFY(!seen.buttonIcon);
        QVERIFY2(seen.width >= 280, "room for the title beside a window manager's controls");
        QVERIFY(seen.applicationModal);
        QVERIFY(calculateIsBlocked);
        QVERIFY(Box(1)->text().isEmpty());
        QVERIFY(Box(2)->text().isEmpty());
        QCOMPARE(Box(30)->text(), QStringLiteral("typed"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(form->focusWidget(), Box(1));
    }

    void rejectedInputShowsItsMessage_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("box");
        for (const corvanel::testing::RefusalCase& c : corvanel::testing::RefusalCases)
            if (c.reason != corvanel::RefusalReason::MissingInput)
                QTest::addRow("%s | %s", c.x, c.y)
                    << c.x << c.y << QString::fromUtf8(c.message) << c.box;
    }
    void rejectedInputShowsItsMessage() {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(QString, message);
        QFETCH(int, box);
        Box(1)->setText("1");
        Box(2)->setText("2");
        Press();
        const QStringList before = Ring();
        Box(1)->setText(x);
        Box(2)->setText(y);
        SeenMessage seen;
        MessageWatcher watcher(seen);
        Press();
        QVERIFY(seen.shown);
        QCOMPARE(seen.text, message);
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(Ring(), before);
        // The box at fault has the focus with its whole text selected: typing replaces it.
        QLineEdit* atFault = Box(box);
        QCOMPARE(form->focusWidget(), atFault);
        QCOMPARE(atFault->selectedText(), atFault->text());
        QTest::keyClicks(atFault, "7");
        QCOMPARE(atFault->text(), QStringLiteral("7"));
    }

    // Arithmetic in an input: the press computes with its value, the box keeps it as typed and
    // its tooltip adds the value; the ring names it by the typing and the history records both.
    // A faulty one says where, and its box is selected, nothing else changed.
    void anInputTakesArithmetic() {
        Box(1)->setText("1234.5-987.25");
        Box(2)->setText("360");
        Press();
        QCOMPARE(Box(1)->text(), QStringLiteral("1234.5-987.25"));
        QCOMPARE(Box(3)->text(), QStringLiteral("254.977")); // 247.25 × 1.03125
        QCOMPARE(form->LastRing()->x, 247.25);
        QCOMPARE(form->LastRing()->xText, std::string("1234.5-987.25"));
        QCOMPARE(form->PressHistory().Records().back().ring.xText, std::string("1234.5-987.25"));
        const QString tip = ToolTip(Box(1));
        QVERIFY2(tip.contains("1234.5-987.25") && tip.endsWith("= 247.25"), qPrintable(tip));
        QVERIFY(!ToolTip(Box(2)).contains("="));
        const QStringList before = Ring();
        Box(2)->setText("360/(2-2)");
        SeenMessage seen;
        MessageWatcher watcher(seen);
        Press();
        QCOMPARE(seen.text, QStringLiteral("Y的算式中除数为零"));
        QCOMPARE(form->focusWidget(), Box(2));
        QCOMPARE(Box(2)->selectedText(), QStringLiteral("360/(2-2)"));
        QCOMPARE(Ring(), before);
        Box(1)->setText("(12+8");
        Press();
        QCOMPARE(seen.text, QStringLiteral("X的算式有误：第 1 个字符“(”没有对应的“)”"));
        QCOMPARE(form->focusWidget(), Box(1));
    }

    // F9 presses 计算 from anywhere in the window, the first and the last box and the other
    // button included, with what a click does, its refusal too; the button's tooltip says so.
    // Enter and Esc in a box still press nothing.
    void f9PressesCalculate() {
        Box(1)->setText("1");
        Box(2)->setText("360");
        const int last = corvanel::YBoxOf(corvanel::DivisionCount); // the last box of the window
        for (const int n : {corvanel::InputXBox, last}) {
            Box(n)->setFocus();
            QTest::keyClick(Box(n), Qt::Key_Return);
            QTest::keyClick(Box(n), Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(Box(n), Qt::Key_Escape);
        }
        QCOMPARE(Box(3)->text(), QString());
        Box(last)->setFocus();
        QTest::keyClick(Box(last), Qt::Key_F9);
        QCOMPARE(Box(3)->text(), QStringLiteral("1.031"));
        QCOMPARE(Box(68)->text(), QStringLiteral("348.750"));
        Box(1)->setText("2");
        Box(1)->setFocus();
        QTest::keyClick(Box(1), Qt::Key_F9);
        QCOMPARE(Box(3)->text(), QStringLiteral("2.063"));
        Box(1)->setText("abc");
        SeenMessage seen;
        MessageWatcher watcher(seen);
        Button("Command2")->setFocus();
        QTest::keyClick(Button("Command2"), Qt::Key_F9);
        QVERIFY2(seen.text.startsWith(QStringLiteral("X的数值无效")), qPrintable(seen.text));
        QCOMPARE(form->focusWidget(), Box(1)); // selected, as after a click
        QVERIFY(form->isVisible());
        QVERIFY2(Button("Command1")->toolTip().contains("F9"),
                 qPrintable(Button("Command1")->toolTip()));
    }

    // A result edited by hand says so, and so do the 66 results once an input differs from
    // the press they came from: the edited box has a mark in its corner at 3:1 against it, the
    // results out of date are drawn in the disabled text colour, and the tooltips and the
    // descriptions a screen reader reads say each. The next press ends both; the boxes stay
    // editable, and a press overwrites them.
    void anEditedOrOutOfDateResultSaysSo() {
        Box(1)->setText("1");
        Box(2)->setText("360");
        Press();
        auto* edited = static_cast<TextBox*>(Box(6)); // 22.5°, Y
        auto* other = static_cast<TextBox*>(Box(5));
        QVERIFY(!edited->Edited() && !edited->OutOfDate());
        QTest::mouseClick(edited, Qt::LeftButton);
        QTest::keyClick(edited, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edited, "1234");
        QCOMPARE(edited->text(), QStringLiteral("1234"));
        QVERIFY(edited->Edited() && !other->Edited());
        Button("Command1")->setFocus();
        // The mark: the corner's pixels, inside the outline, at 3:1 against the box.
        const auto corner = [](TextBox* box) {
            const QImage drawn = box->grab().toImage();
            const qreal ratio = drawn.devicePixelRatio();
            const QColor base = box->palette().color(QPalette::Base);
            const QColor seen(drawn.pixel(static_cast<int>((box->width() - 3) * ratio),
                                          static_cast<int>(2 * ratio)));
            return corvanel::ui::ContrastRatio(seen, base);
        };
        QVERIFY2(corner(edited) >= 3, qPrintable(QString::number(corner(edited))));
        QVERIFY(corner(other) < 1.5);
        // A triangle along the top and the right of the part in sight: it is there near the far
        // end of each of those two sides.
        const QImage marked = edited->grab().toImage();
        const QPoint top = edited->VisiblePart().topRight() + QPoint(-1, 1);
        for (const QPoint end : {top + QPoint(-5, 0), top + QPoint(-1, 4)}) {
            const QPointF middle = (QPointF(end) + QPointF(0.5, 0.5)) * marked.devicePixelRatio();
            const QColor seen(marked.pixel(qFloor(middle.x()), qFloor(middle.y())));
            QVERIFY2(corvanel::ui::ContrastRatio(seen, edited->palette().color(QPalette::Base)) >=
                         3,
                     qPrintable(QStringLiteral("%1, %2").arg(end.x()).arg(end.y())));
        }
        QVERIFY2(ToolTip(edited).contains("已手动修改；计算结果为 22.500"),
                 qPrintable(ToolTip(edited)));
        QVERIFY(edited->accessibleDescription().contains("已手动修改，计算结果为 22.500"));
        QVERIFY(!ToolTip(other).contains("已手动修改"));
        // Typed back to the result, it is the result again.
        QTest::keyClick(edited, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edited, "22.500");
        QVERIFY(!edited->Edited());
        QTest::keyClicks(edited, "9");
        QVERIFY(edited->Edited());

        // An input changed after the press: every result is out of date, drawn lighter.
        const QColor darkest = [](QWidget* box) {
            const QImage drawn = box->grab().toImage();
            QColor found = Qt::white;
            const int edge = qCeil(2 * drawn.devicePixelRatio());
            for (int y = edge; y < drawn.height() - edge; ++y)
                for (int x = edge; x < drawn.width() - edge; ++x)
                    if (QColor(drawn.pixel(x, y)).lightness() < found.lightness())
                        found = QColor(drawn.pixel(x, y));
            return found;
        }(other);
        QTest::keyClicks(Box(1), "5", Qt::NoModifier);
        for (int n = corvanel::FirstOutputBox; n <= corvanel::BoxCount; ++n)
            QVERIFY2(static_cast<TextBox*>(Box(n))->OutOfDate(), qPrintable(Box(n)->objectName()));
        Button("Command1")->setFocus();
        const QColor disabled = other->palette().color(QPalette::Disabled, QPalette::Text);
        QVERIFY(disabled.lightness() > darkest.lightness());
        bool lighter = true;
        {
            const QImage drawn = other->grab().toImage();
            const int edge = qCeil(2 * drawn.devicePixelRatio());
            for (int y = edge; y < drawn.height() - edge; ++y)
                for (int x = edge; x < drawn.width() - edge; ++x)
                    lighter = lighter &&
                              QColor(drawn.pixel(x, y)).lightness() >= disabled.lightness() - 2;
        }
        QVERIFY(lighter);
        QVERIFY2(ToolTip(other).contains("输入已改动"), qPrintable(ToolTip(other)));
        QVERIFY(other->accessibleDescription().contains("输入已改动"));
        QCOMPARE(other->text(), QStringLiteral("1.063")); // still the old ring's
        // Typed back to what was pressed: up to date again.
        Box(1)->setFocus();
        QTest::keyClick(Box(1), Qt::Key_Backspace);
        QVERIFY(!other->OutOfDate());
        QTest::keyClicks(Box(1), "5");
        // The next press, by F9: both end, and the edited box holds its result again.
        QTest::keyClick(Box(1), Qt::Key_F9);
        QCOMPARE(edited->text(), QStringLiteral("22.500"));
        for (int n = corvanel::FirstOutputBox; n <= corvanel::BoxCount; ++n) {
            auto* box = static_cast<TextBox*>(Box(n));
            QVERIFY2(!box->OutOfDate() && !box->Edited(), qPrintable(box->objectName()));
            QVERIFY(!box->accessibleDescription().contains("；"));
        }
        QCOMPARE(other->text(), QStringLiteral("15.938"));
    }

    // The window has a fixed size: it offers minimise and close, and no maximise.
    void theWindowOffersNoMaximise() {
        const Qt::WindowFlags flags = form->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
    }

    // A focused button is pressed by Enter or Return, as the platform's buttons are.
    // Return and the keypad's Enter on the focused 计算 press it.
    void enterOnAFocusedButtonPressesIt_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    }
    void enterOnAFocusedButtonPressesIt() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Box(1)->setText("2");
        Button("Command1")->setFocus();
        QTest::keyClick(Button("Command1"), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(Box(3)->text(), QStringLiteral("2.063"));
    }

    void enterAndEscapeInABoxPressNothing() {
        SeenMessage seen;
        MessageWatcher watcher(seen);
        QTest::keyClicks(Box(1), "1");
        QTest::keyClick(Box(1), Qt::Key_Return);
        QTest::keyClick(Box(1), Qt::Key_Enter);
        QTest::keyClick(Box(1), Qt::Key_Escape);
        QCoreApplication::processEvents(); // anything the keys posted
        QVERIFY(!seen.shown);
        QVERIFY(Box(3)->text().isEmpty());
        QVERIFY(form->isVisible());
        QApplication::processEvents();
        QTest::keyClick(Box(2), Qt::Key_Return); // Y empty, X given: still nothing
        QVERIFY(Box(2)->text().isEmpty());
        QVERIFY(!seen.shown);
    }

    // Runs the event loop as the program does, closes the window from inside it, and returns
    // the loop's exit code: 0 once the last window has closed, 1 if the program did not end.
    int RunUntilClosed(const std::function<void()>& close) {
        QTimer::singleShot(0, form, close);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        watchdog.start(5000);
        return QApplication::exec();
    }

    // 退出 clicked, 退出 by Return, and the window's close control each end the program at
    // once, whatever the boxes hold.
    void theProgramEnds_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("退出 clicked") << "click";
        QTest::newRow("退出 by Return") << "return";
        QTest::newRow("the close control") << "close";
    }
    void theProgramEnds() {
        QFETCH(QString, how);
        Box(1)->setText("123");
        Box(2)->setText("9");
        QCOMPARE(RunUntilClosed([this, how] {
                     if (how == "click") {
                         QTest::mouseClick(Button("Command2"), Qt::LeftButton);
                     } else if (how == "return") {
                         Button("Command2")->setFocus();
                         QTest::keyClick(Button("Command2"), Qt::Key_Return);
                     } else { // the request the title bar's close control sends to the window
                         QCloseEvent request;
                         QCoreApplication::sendEvent(form->windowHandle(), &request);
                     }
                 }),
                 0);
        QVERIFY(!form->isVisible());
    }

    // The face that draws the Chinese glyphs, not the Latin one QFontInfo names: the first
    // installed face of each preference list, never fontconfig's default.
    void chineseTextIsDrawnByTheNamedFaces() {
        using namespace corvanel::ui;
        QCOMPARE(TitleFaces().first(), QStringLiteral("隶书"));
        QCOMPARE(SignatureFaces().first(), QStringLiteral("宋体"));
        const QStringList installed = QFontDatabase::families();
        // As Qt lays the text out in the widget's font: the first of its families that has the
        // characters, before the system's fallback.
        const auto chineseFace = [](const QWidget* w) {
            QTextLayout layout(QStringLiteral("计算器"), w->font());
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            return runs.size() == 1 ? runs[0].rawFont().familyName() : QString();
        };
        const QWidget* title = form->findChild<QLabel*>("Label2");
        const QWidget* signature = form->findChild<QLabel*>("Label3");
        QVERIFY(title->font().bold() && signature->font().bold());
        // Where none of a list's faces is installed, the fallback keeps to the list's style.
        QCOMPARE(title->font().styleHint(), QFont::Serif);
        QCOMPARE(signature->font().styleHint(), QFont::Serif);
        QCOMPARE(Box(40)->font().styleHint(), QFont::SansSerif);
        // The sizes of the window's definition: 26.25 pt and 12 pt at 96 dpi.
        QCOMPARE(title->font().pixelSize(), 35);
        QCOMPARE(signature->font().pixelSize(), 16);
        // The face each draws its Chinese with, on a machine with the faces the project sets up
        // (fonts-noto-cjk, fonts-arphic-ukai, fonts-arphic-uming), or with the named faces
        // themselves; elsewhere the check says what it could not see.
        struct Expected {
            const QWidget* widget;
            QString named;  // the face the window's definition names, where a system has it
            QString debian; // the face Debian's packages give in its place
        };
        const Expected faces[] = {
            {title, QStringLiteral("隶书"), QStringLiteral("AR PL UKai CN")},
            {signature, QStringLiteral("宋体"), QStringLiteral("AR PL UMing CN")},
            {Box(40), QString(), QStringLiteral("Noto Sans CJK SC")},
            {Button("Command1"), QString(), QStringLiteral("Noto Sans CJK SC")},
            {form->findChild<QLabel*>("Label4"), QString(), QStringLiteral("Noto Sans CJK SC")},
        };
        int seen = 0;
        for (const Expected& e : faces) {
            const QString expected = installed.contains(e.named)    ? e.named
                                     : installed.contains(e.debian) ? e.debian
                                                                    : QString();
            if (expected.isEmpty())
                continue;
            QCOMPARE(chineseFace(e.widget), expected);
            ++seen;
        }
        if (seen < int(std::size(faces)))
            QSKIP("this machine lacks the faces the project sets up: only some were checked");
    }

    // The title's and the signature's Latin letters come from a proportional face, as the
    // labels draw them: an "l" far narrower than an "m". The Kai and Ming faces' own Latin
    // letters are a typewriter's, every letter as wide, whose "l" reads as a "1".
    void theTitlesLettersAreProportional() {
        for (const char* name : {"Label2", "Label3"}) {
            const QFont font = form->findChild<QLabel*>(name)->font();
            const QFontMetricsF metrics(font);
            QVERIFY2(metrics.horizontalAdvance('l') < 0.6 * metrics.horizontalAdvance('m'),
                     qPrintable(QStringLiteral("%1: %2").arg(name, font.families().join(", "))));
        }
    }

    // The ink of a box's text as drawn, in device pixels of its own picture: every pixel the text
    // darkens, its antialiased edges too (the outline along the box's edge is left out).
    static QRect TextInk(QWidget* box) {
        const QImage image = box->grab().toImage();
        const int edge = qCeil(2 * image.devicePixelRatio());
        QRect ink;
        for (int y = edge; y < image.height() - edge; ++y)
            for (int x = edge; x < image.width() - edge; ++x)
                if (QColor(image.pixel(x, y)).lightness() < 200)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    }

    // How wide a text is drawn at a size, measured as a reader's font measures it, and the
    // room of the box it is drawn in; the box's own reckoning may differ by under a pixel.
    static double WidthAt(const TextBox* box, const QString& text, double size) {
        return QFontMetricsF(box->font()).horizontalAdvance(text) * size;
    }
    static bool FitsInItsRoom(const TextBox* box, const QString& text, double size) {
        return WidthAt(box, text, size) <= box->TextRoom().width() + 1;
    }

    // The tooltip a box shows when the mouse rests on it.
    static QString ToolTip(QWidget* box) {
        QHelpEvent rest(QEvent::ToolTip, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(box, &rest);
        QString text = QToolTip::text();
        QToolTip::hideText();
        return text;
    }

    // A long result shows its start, drawn smaller where that makes it fit and cut with an
    // ellipsis where not; the box keeps the whole text, for copying, and says it in its tooltip
    // and accessible description.
    void longResultsShowTheirStart() {
        Box(1)->setText("123456789012");
        Box(2)->setText("360");
        Press();
        QLineEdit* box = Box(15); // 78.75°
        QCOMPARE(box->text(), QStringLiteral("150462961608.375"));
        QCOMPARE(box->cursorPosition(), 0);
        QCOMPARE(ToolTip(box),
                 QStringLiteral("X · 78.75/21.875%\n150\u2009462\u2009961\u2009608.375"));
        box->selectAll();
        box->copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), box->text());
        box->deselect();

        // Texts that differ in their first character look different; texts that differ only in
        // their last, cut off by the ellipsis, look alike.
        const auto looks = [&](const QString& text) {
            box->setText(text);
            box->setCursorPosition(0);
            return box->grab().toImage();
        };
        QVERIFY(looks("250462961608.375") != looks("950462961608.375"));
        QCOMPARE(looks("250462961608.375"), looks("250462961608.371"));

        // A text a little too long is drawn whole at a smaller size: every digit, down to the
        // last, changes what is seen, and its digits are lower than at the full size.
        QVERIFY(looks("1504628.563") != looks("1504628.569"));
        const int fullHeight = (looks("1.313"), TextInk(box).height());
        box->setText("1504628.563");
        const QRect smaller = TextInk(box);
        QVERIFY(smaller.height() < fullHeight);
        QVERIFY(smaller.right() < box->grab().width() - 2);

        // While it has focus it is an ordinary text box, scrolled to its cursor.
        box->setText("150462961608.375");
        box->setFocus();
        box->end(false);
        QVERIFY(looks("150462961608.375") != box->grab().toImage());
    }

    // A box's part in sight: a strip covered along its top, at its left or at its right, each
    // taken off its own side; the window's edge counts from TextInset - 1 outside it.
    void aBoxsPartInSightLeavesOutWhatCoversIt() {
        using corvanel::ui::VisiblePart;
        const QRect box(100, 100, 60, 20);
        const QRect window(0, 0, 400, 300);
        QCOMPARE(VisiblePart(box, {QRect(90, 95, 80, 10)}, window), QRect(0, 5, 60, 15));
        QCOMPARE(VisiblePart(box, {QRect(90, 95, 20, 40)}, window), QRect(10, 0, 50, 20));
        QCOMPARE(VisiblePart(box, {QRect(150, 95, 20, 40)}, window), QRect(0, 0, 50, 20));
        QCOMPARE(
            VisiblePart(box.translated(-110, 0), {}, window),
            QRect(10 - (corvanel::ui::TextInset - 1), 0, 50 + corvanel::ui::TextInset - 1, 20));
    }

    // Where boxes overlap, or the window's edge cuts one, every box's digits lie wholly in the
    // part of it left in sight, a pixel clear of the box above it: the box is the topmost widget
    // all round their ink. CTest also runs this at screen scales of 1.5 and 2.
    void digitsLieInTheVisiblePartOfTheirBox() {
        for (const char* x : {"1", "123456789012"}) {
            Box(1)->setText(x);
            Box(2)->setText("360");
            Press();
            for (int n = 1; n <= corvanel::BoxCount; ++n) {
                QLineEdit* box = Box(n);
                const qreal ratio = box->grab().devicePixelRatio();
                const QRect ink = TextInk(box);
                QVERIFY2(!ink.isEmpty(), qPrintable(box->objectName()));
                const QRect around = QRectF(QPointF(ink.topLeft()) / ratio,
                                            QPointF(ink.bottomRight() + QPoint(1, 1)) / ratio)
                                         .toAlignedRect()
                                         .adjusted(-1, -1, 1, 1)
                                         .translated(box->pos());
                for (const QPoint corner : {around.topLeft(), around.topRight(),
                                            around.bottomLeft(), around.bottomRight()})
                    QVERIFY2(form->rect().contains(corner) && form->childAt(corner) == box,
                             qPrintable(box->objectName() + " " + box->text()));
            }
        }
    }

    // A box's own edit menu has a line edit's entries in their usual order, in Chinese whatever
    // the system's language (this runs under C.UTF-8), each with its access key and doing what
    // it says.
    void aBoxsEditMenuIsChinese() {
        Box(3)->setFocus();
        Box(3)->setText("12.5");
        QStringList texts;
        const auto choose = [&](const QString& wanted) {
            QTimer::singleShot(0, [&texts, wanted] {
                auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!open)
                    return;
                texts.clear();
                for (QAction* entry : open->actions()) {
                    const QString text = entry->text().remove(QRegularExpression(R"(\t.*)"));
                    texts << (entry->isSeparator() ? QStringLiteral("|") : text);
                    if (text.startsWith(wanted) && entry->isEnabled())
                        entry->trigger();
                }
                open->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    Box(3)->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(Box(3), &event);
        };
        choose("全选");
        QCOMPARE(texts.mid(0, 10), QStringList({"撤销(&U)", "重做(&R)", "|", "剪切(&T)", "复制(&C)",
                                                "粘贴(&P)", "删除", "|", "全选(&A)", "|"}));
        QCOMPARE(Box(3)->selectedText(), QStringLiteral("12.5"));
        choose("复制");
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12.5"));
        choose("删除");
        QCOMPARE(Box(3)->text(), QString());
        choose("撤销");
        QCOMPARE(Box(3)->text(), QStringLiteral("12.5"));
    }

    void everyBoxHasItsOwnAccessibleName() {
        QSet<QString> names;
        for (int n = 1; n <= corvanel::BoxCount; ++n) {
            const QString name = Box(n)->accessibleName();
            QVERIFY(!name.isEmpty());
            names.insert(name);
        }
        QCOMPARE(names.size(), corvanel::BoxCount);
        QCOMPARE(ToolTip(Box(24)), QStringLiteral("Y · 120/33.33%"));
    }

    // What a screen reader is told, through Qt's own accessibility interface (no bus needed):
    // the window is a frame, the picture a named graphic, each box has its name and a
    // description of its division and side, never its value, which the box holds whole.
    void whatAScreenReaderIsTold_data() {
        QTest::addColumn<QString>("object");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("window") << "Form1" << int(QAccessible::Window) << "Corvanel" << QString();
        QTest::newRow("picture") << "Image1" << int(QAccessible::Graphic) << "轮盘"
                                 << QStringLiteral("%1 个分度的轮盘").arg(corvanel::DivisionCount);
        QTest::newRow("X") << "Text1" << int(QAccessible::EditableText) << "X"
                           << "输入 X 的数值";
        QTest::newRow("Y") << "Text2" << int(QAccessible::EditableText) << "Y"
                           << "输入 Y 的数值";
        QTest::newRow("11.25° X") << "Text3" << int(QAccessible::EditableText) << "X 11.25°"
                                  << "分度 11.25/3.125% 的 X 结果";
        QTest::newRow("120° Y") << "Text24" << int(QAccessible::EditableText) << "Y 120°"
                                << "分度 120/33.33% 的 Y 结果";
    }
    void whatAScreenReaderIsTold() {
        QFETCH(QString, object);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        Box(1)->setText("123456789012");
        Press();
        QObject* found = object == "Form1" ? form : form->findChild<QWidget*>(object);
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(found);
        QVERIFY(told);
        QCOMPARE(int(told->role()), role);
        QCOMPARE(told->text(QAccessible::Name), name);
        QVERIFY2(told->text(QAccessible::Description).startsWith(description),
                 qPrintable(told->text(QAccessible::Description)));
        if (auto* box = qobject_cast<QLineEdit*>(found)) {
            QCOMPARE(told->text(QAccessible::Value), box->text());
            if (!box->text().isEmpty())
                QVERIFY(!told->text(QAccessible::Description).contains(box->text()));
        }
    }

    // A box without focus keeps its whole text for everyone who reads it, though its line edit
    // lays none of it out: a screen reader is told all of it as an editable text, not a hidden
    // one; a selection of it copies; a text dropped on it lands where the pointer is; and once
    // it has the focus the line edit draws it and undoes an edit of it. The first box and the
    // last, whose texts differ.
    void aBoxWithoutFocusKeepsItsWholeText() {
        Box(1)->setText("123456789012");
        Box(2)->setText("360");
        Press();
        // The line edits lay out none of the results a press gave: none has the focus.
        for (int n = 3; n <= corvanel::BoxCount; ++n)
            QVERIFY2(Box(n)->displayText().isEmpty(), qPrintable(Box(n)->objectName()));
        for (const int n : {1, corvanel::BoxCount}) {
            QLineEdit* box = Box(n);
            const QString value = box->text();
            const auto size = static_cast<int>(value.size());
            QAccessibleInterface* told = QAccessible::queryAccessibleInterface(box);
            QAccessibleTextInterface* text = told->textInterface();
            QVERIFY(text && told->editableTextInterface());
            QCOMPARE(told->text(QAccessible::Value), value);
            QCOMPARE(text->characterCount(), size);
            QCOMPARE(text->text(0, size), value);
            int start = 0;
            int end = 0;
            QCOMPARE(text->textAtOffset(size - 1, QAccessible::CharBoundary, &start, &end),
                     value.right(1));
            QCOMPARE(end, size);
            QVERIFY(!told->state().passwordEdit && told->state().editable);
            box->setCursorPosition(size - 1); // -2 is the cursor
            QCOMPARE(text->cursorPosition(), size - 1);
            QCOMPARE(text->textAtOffset(-2, QAccessible::CharBoundary, &start, &end),
                     value.right(1));
            // As Qt's own line edit: what its text's changes drive, the X box's the window.
            bool drives = false;
            for (const auto& [other, relation] : told->relations(QAccessible::Controlled))
                drives = drives || other->object() == form;
            QCOMPARE(drives, n == 1);
            told->setText(QAccessible::Name, told->text(QAccessible::Name)); // no edit
            QCOMPARE(box->text(), value);
            // Each character is found where it is said to be: the first, and the last in sight.
            QVERIFY(box->rect().contains(box->mapFromGlobal(text->characterRect(0).center())));
            int last = size - 1;
            while (!box->rect().contains(box->mapFromGlobal(text->characterRect(last).center())))
                --last;
            for (const int offset : {0, last})
                QCOMPARE(text->offsetAtPoint(text->characterRect(offset).center()), offset);
            QCOMPARE(text->offsetAtPoint(box->mapToGlobal(QPoint(-1, 0))), -1);

            QVERIFY(text->characterRect(0).right() < text->characterRect(1).left());
            QVERIFY(text->characterRect(size).isEmpty() && text->characterRect(-1).isEmpty());

            text->setSelection(0, 1, size);
            QCOMPARE(box->selectedText(), value.mid(1));
            QCOMPARE(text->selectionCount(), 1);
            text->selection(0, &start, &end);
            QCOMPARE(std::pair(start, end), std::pair(1, size));
            box->copy();
            QCOMPARE(QGuiApplication::clipboard()->text(), value.mid(1));
            text->removeSelection(0);
            QVERIFY(!box->hasSelectedText() && text->selectionCount() == 0);

            QMimeData data;
            data.setText(QStringLiteral("7"));
            const QPoint after(box->mapFromGlobal(text->characterRect(1).topLeft()).x() + 1,
                               box->height() / 2); // after the first character
            QDragEnterEvent enter(after, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(box, &enter);
            QDragMoveEvent move(after, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(box, &move);
            QDropEvent drop(QPointF(after), Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(box, &drop);
            QCOMPARE(box->text(), value.left(1) + "7" + value.mid(1));
            QVERIFY(box->displayText().isEmpty()); // nor once the drop is taken
            box->setText(value);

            box->setFocus();
            box->home(false);
            const QImage shown = box->grab().toImage();
            box->setText("9" + value.mid(1));
            box->home(false);
            QVERIFY(box->grab().toImage() != shown);
            QTest::keyClick(box, Qt::Key_Delete);
            QCOMPARE(box->text(), value.mid(1));
            QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(box->text(), "9" + value.mid(1));
        }
    }

    // 计算值 labels the X box: a screen reader reads it with the box.
    void theLabelLabelsTheXBox() {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(Box(1));
        QAccessibleInterface* label =
            QAccessible::queryAccessibleInterface(form->findChild<QLabel*>("Label1"));
        bool labelled = false;
        for (const auto& [other, relation] : box->relations(QAccessible::Label))
            labelled = labelled || other == label;
        QVERIFY(labelled);
    }

    // Combining marks are capped at 30 in a row, not in the whole text.
    void combiningMarksAreCappedInARow() {
        const QString thirty(30, QChar(0x0301));
        QGuiApplication::clipboard()->setText("e" + thirty + "e" + thirty);
        Box(1)->setFocus();
        QTest::keyClick(Box(1), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Box(1)->text().size(), 62);
        Box(1)->clear();
        QGuiApplication::clipboard()->setText("e" + thirty + QChar(0x0301));
        QTest::keyClick(Box(1), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Box(1)->text(), "e" + thirty);
    }

    // A press writes each box once at most: X and Y where the read changed them (blanks gone,
    // an empty one 0), each result box with its result; nothing after undoes or redoes it. The
    // same press again changes no box.
    void aPressWritesEachBoxOnce() {
        Box(1)->setText(QStringLiteral(" 100\n"));
        Box(2)->clear();
        std::vector<int> writes(corvanel::BoxCount + 1, 0);
        std::vector<QMetaObject::Connection> watching;
        for (int n = 1; n <= corvanel::BoxCount; ++n)
            watching.push_back(connect(Box(n), &QLineEdit::textChanged, this,
                                       [&writes, n] { ++writes[static_cast<std::size_t>(n)]; }));
        Press();
        QCOMPARE(Box(1)->text(), QStringLiteral("100"));
        QCOMPARE(Box(2)->text(), QStringLiteral("0"));
        for (int n = 1; n <= corvanel::BoxCount; ++n)
            QVERIFY2(writes[static_cast<std::size_t>(n)] == 1, qPrintable(QString::number(n)));
        std::fill(writes.begin(), writes.end(), 0);
        Press();
        QCOMPARE(std::accumulate(writes.begin(), writes.end(), 0), 0);
        for (const auto& connection : watching)
            disconnect(connection);
    }

    // Every way a text comes into a box is one paste: Ctrl+V, Shift+Insert, the menu's 粘贴, a
    // drop, and the middle button's selection where the system has one. A row of two numbers
    // pasted into X fills both inputs; a text longer than a box holds is refused whole, with the
    // message, and the box is as it was.
    void everyWayOfPastingIsOnePaste_data() {
        QTest::addColumn<QString>("way");
        for (const char* way : {"Ctrl+V", "Shift+Insert", "menu", "drop", "middle button"})
            QTest::newRow(way) << QString::fromLatin1(way);
    }
    void everyWayOfPastingIsOnePaste() {
        QFETCH(QString, way);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (way == "middle button" && !clipboard->supportsSelection())
            QSKIP("this system has no selection to paste");
        QLineEdit* x = Box(1);
        const auto paste = [&](const QString& text) {
            x->setFocus();
            if (way == "Ctrl+V") {
                clipboard->setText(text);
                QTest::keyClick(x, Qt::Key_V, Qt::ControlModifier);
            } else if (way == "Shift+Insert") {
                clipboard->setText(text);
                QTest::keyClick(x, Qt::Key_Insert, Qt::ShiftModifier);
            } else if (way == "menu") {
                clipboard->setText(text);
                QTimer::singleShot(0, [] {
                    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    if (!open)
                        return;
                    for (QAction* entry : open->actions())
                        if (entry->text().startsWith(QStringLiteral("粘贴")))
                            entry->trigger();
                    open->close();
                });
                QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                        x->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(x, &event);
            } else if (way == "drop") {
                QMimeData data;
                data.setText(text);
                QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(x, &enter);
                QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(x, &drop);
            } else {
                clipboard->setText(text, QClipboard::Selection);
                QTest::mouseClick(x, Qt::MiddleButton, {}, QPoint(5, 5));
            }
        };
        x->clear();
        Box(2)->clear();
        paste(QStringLiteral("100\t360"));
        QCOMPARE(x->text(), QStringLiteral("100"));
        QCOMPARE(Box(2)->text(), QStringLiteral("360"));
        SeenMessage refusal;
        {
            MessageWatcher refused(refusal);
            paste(QString(corvanel::ui::BoxMaxLength, QLatin1Char('7')));
        }
        QVERIFY(refusal.shown && refusal.text.contains("32767"));
        QCOMPARE(x->text(), QStringLiteral("100"));
    }

    // Whatever a user pastes into an input box, a press gives the ring or the clear message,
    // never a crash or a hang.
    void pastedJunkGivesTheRingOrTheMessage_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("junk");
        QTest::addColumn<QString>("message"); // X's; empty where the ring is filled
        const QString invalid = QStringLiteral("X的数值无效，请输入一个数字！");
        const QString beyond = QStringLiteral("X的数值超出范围！");
        const QString digits(corvanel::ui::BoxMaxLength, QLatin1Char('7'));
        const QString megabyte(1 << 20, QLatin1Char('7'));
        const QString tenMegabytes(10 << 20, QLatin1Char('7'));
        const QString letters(1 << 20, QLatin1Char('x'));
        const QString groups(100'000, QLatin1Char(','));
        const QString combining = QStringLiteral("1") + QString(100'000, QChar(0x0300));
        const QString controls = QStringLiteral("\x01\x02\x1b[2J\x7f") + QChar(0) + "12";
        const QString rightToLeft = QStringLiteral("\u200f12\u200e.5\u202e");
        const QString emoji = QStringLiteral("\U0001F600\U0001F4AF12");
        // Cut inside a group: "1,234,...,234,2".
        const QString groupedDigits = QStringLiteral("1") + QString(",234").repeated(50'000);
        for (int box : {1, 2}) {
            const QByteArray name = box == 1 ? "X " : "Y ";
            QTest::newRow(name + "as many digits as a box holds") << box << digits << beyond;
            QTest::newRow(name + "1 MB of digits") << box << megabyte << beyond;
            QTest::newRow(name + "10 MB of digits") << box << tenMegabytes << beyond;
            QTest::newRow(name + "1 MB of letters") << box << letters << invalid;
            QTest::newRow(name + "100,000 group separators") << box << groups << invalid;
            QTest::newRow(name + "100,000 combining marks") << box << combining << invalid;
            QTest::newRow(name + "grouped digits, cut") << box << groupedDigits << invalid;
            QTest::newRow(name + "control characters") << box << controls << invalid;
            QTest::newRow(name + "direction marks") << box << rightToLeft << invalid;
            QTest::newRow(name + "emoji") << box << emoji << invalid;
            QTest::newRow(name + "a real number") << box << QStringLiteral(" 12.5\n") << QString();
        }
    }
    void pastedJunkGivesTheRingOrTheMessage() {
        QFETCH(int, box);
        QFETCH(QString, junk);
        QFETCH(QString, message);
        Box(3 - box)->setText("1");
        QGuiApplication::clipboard()->setText(junk);
        Box(box)->setFocus();
        SeenMessage refusal;
        {
            MessageWatcher refused(refusal);
            QTest::keyClick(Box(box), Qt::Key_V, Qt::ControlModifier);
        }
        if (junk.size() > corvanel::ui::BoxMaxLength) {
            // Refused whole, with a message naming the box and its limit; the box as it was.
            QVERIFY(refusal.shown);
            QVERIFY2(refusal.text.contains(box == 1 ? "“X”" : "“Y”") &&
                         refusal.text.contains("32767"),
                     qPrintable(refusal.text));
            QVERIFY(Box(box)->text().isEmpty());
            Box(box)->setText(junk.left(corvanel::ui::BoxMaxLength)); // the most a box holds
        } else {
            // Kept whole, but for 30 combining marks in a row.
            QVERIFY(!refusal.shown);
            QString kept = junk;
            if (kept.size() > 1 && kept[1].isMark())
                kept = kept.left(31);
            QCOMPARE(Box(box)->text(), kept);
        }
        Box(box)->repaint(); // as a cursor blink paints the focused box, the whole text in it
        SeenMessage seen;
        MessageWatcher watcher(seen);
        Press();
        if (message.isEmpty()) {
            QVERIFY(!seen.shown);
            QCOMPARE(Box(box == 1 ? 3 : 4)->text(),
                     box == 1 ? QStringLiteral("12.891") : QStringLiteral(".391"));
        } else {
            QVERIFY(seen.shown);
            if (box == 2)
                message.replace(0, 1, QLatin1Char('Y'));
            QCOMPARE(seen.text, message);
            QVERIFY(Box(3)->text().isEmpty());
        }
    }

    // A shortened result never hides its size, nor says more than its digits: a scientific
    // form is within half a unit of its last digit, ties away from zero; a form without an
    // exponent keeps the integer digits whole and ends in the cut mark, its digits the value's
    // own. The boxes of a side share one size; a box shows the scientific form only where its
    // integer digits, measured in the font, are wider than its room at that size (the one
    // count of their digits: aSideTakesTheLargestSizeItsRuleAllows). On the window as it is
    // drawn at this screen's scale (CTest runs this at 1.5 and 2 too), in the regional
    // settings' form.
    void shortenedResultsKeepTheirSize_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::addColumn<int>("scientific"); // X boxes wholly in sight: 1 all, 0 none, -1 either
        QTest::newRow("15 digits") << "999999999999999"
                                   << "-123456789.98765" << 1;
        QTest::newRow("1e300") << "1e300"
                               << "1" << 1;
        QTest::newRow("1e15, 1e300") << "1e15"
                                     << "1e300" << 1;
        QTest::newRow("a tie at the 7th digit") << "823045000000000"
                                                << "360" << 1;
        QTest::newRow("rounded up to a power of ten") << "9.69696969696969e20"
                                                      << "360" << 1;
        QTest::newRow("8 digits") << "12345678"
                                  << "-123456789.98765" << 0;
        QTest::newRow("8 digits, 3 decimals") << "99999999.999"
                                              << "-12345678.5" << 0;
        QTest::newRow("7 digits, cut") << "1234567"
                                       << "360" << 0;
    }
    void shortenedResultsKeepTheirSize() {
        QFETCH(QString, x);
        QFETCH(QString, y);
        QFETCH(int, scientific);
        const QString point = QLocale::system().decimalPoint();
        Box(1)->setText(QString(x).replace('.', point));
        Box(2)->setText(QString(y).replace('.', point));
        Press();
        Box(1)->setFocus(); // no output box has the focus: each shows its shortened form
        int shortened = 0;
        for (bool xSide : {true, false}) {
            QSet<double> sizes;
            QSet<bool> notations; // of the boxes wholly in sight
            for (int n = corvanel::FirstOutputBox; n <= corvanel::BoxCount; ++n) {
                if (corvanel::IsXBox(n) != xSide)
                    continue;
                auto* box = static_cast<TextBox*>(Box(n));
                const corvanel::ui::TextAsShown shown = box->ShownText();
                const QString what = box->objectName() + ": " + shown.text + " for " + box->text();
                const bool whole = box->VisiblePart() == box->rect();
                sizes << shown.size;
                if (whole)
                    notations << shown.text.contains('e');
                if (shown.text == box->text())
                    continue;
                ++shortened;
                const long double value = ShownNumber(box->text(), point);
                const long double seen = ShownNumber(shown.text, point);
                const long double unit = LastDigitUnit(shown.text, point);
                const QString integer = box->text().section(point, 0, 0);
                if (shown.text.contains('e')) {
                    // A tie, to within the reading's own precision, goes away from zero.
                    const long double off = std::abs(seen - value) - unit / 2;
                    const bool tie = std::abs(off) <= unit * 1e-9L;
                    QVERIFY2(tie ? std::abs(seen) > std::abs(value) : off < 0, qPrintable(what));
                    const qreal digitsWidth =
                        QFontMetricsF(box->font())
                            .horizontalAdvance(integer + point + QChar(0x2026));
                    QVERIFY2(digitsWidth * shown.size > box->TextRoom().width(), qPrintable(what));
                } else {
                    QVERIFY2(shown.text.startsWith(integer + point) &&
                                 shown.text.endsWith(QChar(0x2026)),
                             qPrintable(what));
                    QVERIFY2(std::abs(value) >= std::abs(seen) &&
                                 std::abs(value) < std::abs(seen) + unit,
                             qPrintable(what));
                }
            }
            QVERIFY2(sizes.size() == 1, xSide ? "X side" : "Y side");
            if (xSide && scientific >= 0)
                QCOMPARE(notations, QSet<bool>{scientific == 1});
        }
        QVERIFY(shortened > 0);
    }

    // Every form a box shows, at every size (whole, cut, scientific, and the inputs as typed),
    // stands in the middle of the part of the box left in sight: the ink of its digits centred
    // to within a device pixel, as the eye sees neighbouring boxes in line.
    void everyFormStandsInTheMiddle_data() {
        QTest::addColumn<QString>("x");
        QTest::addColumn<QString>("y");
        QTest::newRow("short") << "1"
                               << "360";
        QTest::newRow("8 digits") << "12345678"
                                  << "360";
        QTest::newRow("cut, negative") << "99999999.999"
                                       << "-12345678.5";
        QTest::newRow("scientific") << "1e15"
                                    << "1e300";
        QTest::newRow("long inputs") << "123456789012345678901234567890"
                                     << "-123456789.98765";
    }
    void everyFormStandsInTheMiddle() {
        QFETCH(QString, x);
        QFETCH(QString, y);
        Box(1)->setText(x);
        Box(2)->setText(y);
        Press();
        Button("Command1")->setFocus(); // no box has the focus: each shows its own form
        for (int n = 1; n <= corvanel::BoxCount; ++n) {
            auto* box = static_cast<TextBox*>(Box(n));
            const qreal ratio = box->grab().devicePixelRatio();
            const QRect ink = TextInk(box);
            const QRect visible = box->VisiblePart();
            const double inkMiddle = (ink.top() + ink.bottom() + 1) / 2.0;
            const double middle = (visible.top() + visible.height() / 2.0) * ratio;
            QVERIFY2(!ink.isEmpty() && std::abs(inkMiddle - middle) <= 1,
                     qPrintable(QStringLiteral("%1 %2: ink %3 to %4, middle %5")
                                    .arg(box->objectName(), box->ShownText().text)
                                    .arg(ink.top())
                                    .arg(ink.bottom())
                                    .arg(middle)));
        }
    }

    // Two cells copied from a spreadsheet and pasted into an input box, by the keys or the box's
    // menu, fill X and Y as a spreadsheet fills a row; anything else pastes as a line edit does.
    void twoPastedCellsFillXAndY_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("into");
        QTest::addColumn<bool>("menu");
        QTest::addColumn<QString>("x"); // empty: as a line edit pastes it
        QTest::addColumn<QString>("y");
        QTest::newRow("a row") << "12.5\t360\n"
                               << 1 << false << "12.5"
                               << "360";
        QTest::newRow("a column") << "12.5\r\n360\r\n"
                                  << 1 << false << "12.5"
                                  << "360";
        QTest::newRow("into Y") << "12.5\n360" << 2 << false << "12.5"
                                << "360";
        QTest::newRow("by the menu") << "7 ; -2" << 1 << true << "7"
                                     << "-2";
        QTest::newRow("three cells") << "1\t2\t3" << 1 << false << QString() << "y";
        QTest::newRow("not numbers") << "a\tb" << 1 << true << QString() << "y";
        QTest::newRow("one number") << "12.5\n" << 1 << false << QString() << "y";
    }
    void twoPastedCellsFillXAndY() {
        QFETCH(QString, clip);
        QFETCH(int, into);
        QFETCH(bool, menu);
        QFETCH(QString, x);
        QFETCH(QString, y);
        Box(1)->setText("x");
        Box(2)->setText("y");
        QLineEdit plain; // what a line edit makes of the paste
        plain.setText(Box(into)->text());
        QGuiApplication::clipboard()->setText(clip);
        plain.paste();
        Box(into)->setFocus();
        if (menu) {
            QTimer::singleShot(0, [] {
                if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    const QString keys = QKeySequence(QKeySequence::Paste).toString();
                    for (QAction* entry : open->actions())
                        if (entry->text().endsWith('\t' + keys))
                            entry->trigger();
                    open->close();
                }
            });
            QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                    Box(into)->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(Box(into), &event);
        } else {
            QTest::keyClick(Box(into), Qt::Key_V, Qt::ControlModifier);
        }
        if (x.isEmpty()) {
            QCOMPARE(Box(into)->text(), plain.text());
            QCOMPARE(Box(into == 1 ? 2 : 1)->text(), into == 1 ? QString("y") : QString("x"));
        } else {
            QCOMPARE(Box(1)->text(), x);
            QCOMPARE(Box(2)->text(), y);
        }
    }

    // The empty inputs say what they are for, in grey, without holding it as their text; a
    // screen reader still calls them X and Y.
    void emptyInputsSayWhatTheyAreFor() {
        QCOMPARE(Box(1)->placeholderText(), QStringLiteral("X"));
        QCOMPARE(Box(2)->placeholderText(), QStringLiteral("Y（可选）"));
        QCOMPARE(form->GetBoxText("Text1"), std::string());
        QCOMPARE(form->GetBoxText("Text2"), std::string());
        QCOMPARE(Box(1)->accessibleName(), QStringLiteral("X"));
        QCOMPARE(Box(2)->accessibleName(), QStringLiteral("Y"));
        Box(1)->setFocus();
        QVERIFY(!TextInk(Box(2)).isEmpty()); // drawn while the box has no focus
        Box(2)->setText("360");
        const QRect typed = TextInk(Box(2));
        Box(2)->clear();
        QVERIFY(TextInk(Box(2)) != typed);
    }

    // An input box shows what was typed: whole and smaller where that fits, else its start and
    // the cut mark, never a rounded or scientific form; its tooltip gives the whole text. A long
    // text that is no number shows its start and the mark too.
    void anInputShowsWhatWasTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("15 digits") << "999999999999999";
        QTest::newRow("negative, decimals") << "-123456789.98765";
        QTest::newRow("30 digits") << "123456789012345678901234567890";
        QTest::newRow("not a number") << "the quick brown fox jumps over the lazy dog";
    }
    void anInputShowsWhatWasTyped() {
        QFETCH(QString, typed);
        auto* box = static_cast<TextBox*>(Box(1));
        box->setText(typed);
        Box(2)->setFocus();
        const corvanel::ui::TextAsShown shown = box->ShownText();
        QVERIFY(FitsInItsRoom(box, shown.text, shown.size));
        QVERIFY2(shown.text == typed || (shown.text.endsWith(QChar(0x2026)) &&
                                         typed.startsWith(shown.text.chopped(1))),
                 qPrintable(shown.text));
        QCOMPARE(ToolTip(box).remove('\n'), typed);
    }

    // A typed character the box's face lacks is drawn from a face that has it, as Qt draws the
    // same text, not as the face's empty box: the box's ink is the ink Qt's own drawing of the
    // text has, and more than the digit's alone.
    void aCharacterTheFaceLacksIsDrawnFromAnother() {
        const auto ink = [](const QImage& image) {
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            return dark;
        };
        auto* box = static_cast<TextBox*>(Box(1));
        const auto drawn = [&](const QString& text) {
            box->setText(text);
            Button("Command1")->setFocus();
            return ink(box->grab().toImage().convertToFormat(QImage::Format_RGB32));
        };
        const QString text = QStringLiteral("1\u05D0\u05D1"); // 1, alef, bet
        const int digit = drawn(QStringLiteral("1"));
        const int mixed = drawn(text);
        QImage reference(box->size(), QImage::Format_RGB32);
        reference.fill(Qt::white);
        {
            QPainter painter(&reference);
            painter.setFont(box->font());
            painter.setPen(Qt::black);
            painter.drawText(reference.rect().adjusted(corvanel::ui::TextInset, 0, 0, 0),
                             Qt::AlignLeft | Qt::AlignVCenter, text);
        }
        const int expected = ink(reference);
        QVERIFY2(mixed > digit * 2,
                 qPrintable(QStringLiteral("%1 against %2").arg(mixed).arg(digit)));
        QVERIFY2(std::abs(mixed - expected) * 4 <= expected,
                 qPrintable(QStringLiteral("%1 against Qt's %2").arg(mixed).arg(expected)));
    }

    // A result box holding the longest text a box holds shows the start of it that fits, with
    // the cut mark: a number its integer digits and the decimals that fit, any other text its
    // first characters. (bench/PasteBench.cpp measures what that costs.)
    void theLongestTextsShowTheirStart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("start");
        const int most = corvanel::ui::BoxMaxLength;
        QTest::newRow("decimals") << "1." + QString(most - 2, '0') << "1.00";
        QTest::newRow("digits") << QString(most, '7') << QString();
        QTest::newRow("letters") << QString(most, 'x') << "xx";
        QTest::newRow("Chinese") << QString(most, QChar(0x8BA1)) << QString(QChar(0x8BA1));
    }
    void theLongestTextsShowTheirStart() {
        QFETCH(QString, text);
        QFETCH(QString, start);
        auto* box = static_cast<TextBox*>(Box(15));
        box->setText(text);
        const corvanel::ui::TextAsShown shown = box->ShownText();
        QVERIFY2(FitsInItsRoom(box, shown.text, shown.size), qPrintable(shown.text));
        if (start.isEmpty()) { // an integer too long for its box: its scientific form
            QVERIFY2(shown.text.startsWith("7.7") && shown.text.endsWith("8e32766"),
                     qPrintable(shown.text));
            return;
        }
        QVERIFY2(shown.text.startsWith(start) && shown.text.endsWith(QChar(0x2026)),
                 qPrintable(shown.text));
        QVERIFY(text.startsWith(shown.text.chopped(1)));
    }

    // A side's size is the largest of the sizes at which every box wholly in sight shows its
    // integer digits, found here by trying each with the boxes' one measure: partly covered
    // boxes do not make it smaller. Where no size lets them all, it is the size at which their
    // scientific forms show the most digits, the larger of two that show as many. Every
    // scientific form of a side then shows one count of significant digits, a partly covered
    // box's too (fewer only where its number has fewer). Over a sweep of rings, 1e4 to 1e16,
    // both signs, and the ring whose boxes the window's edge cuts by a pixel.
    void aSideTakesTheLargestSizeItsRuleAllows() {
        using corvanel::ui::BoxRoom;
        using corvanel::ui::ShownSizes;
        const QString point = QLocale::system().decimalPoint();
        const auto roomOf = [](const TextBox* box) {
            return BoxRoom(box->font(), box->TextRoom().width());
        };
        // Whether the integer digits show whole at a size: the text, or its shortest cut form.
        const auto digitsShow = [&](const TextBox* box, double size) {
            const QString cut = box->text().section(point, 0, 0) + point + QChar(0x2026);
            return roomOf(box).Fits(box->text(), size) || roomOf(box).Fits(cut, size);
        };
        // The most significant digits of a scientific form that fit at a size; 1000 where all of
        // the number's do, which then limit nothing.
        const auto heldAt = [&](const TextBox* box, double size) -> qsizetype {
            const QStringList forms =
                corvanel::ui::ScientificForms(*corvanel::ui::SplitNumber(box->text()));
            for (const QString& scientific : forms)
                if (roomOf(box).Fits(scientific, size))
                    return scientific == forms.front()
                               ? 1000
                               : corvanel::ui::SignificantDigits(scientific);
            return 0;
        };
        QList<std::pair<QString, QString>> rings{{"99999999.999", "-12345678.5"},
                                                 {"1e15", "1e300"},
                                                 {"1.23456789012345e15", "-9.87654321098765e20"}};
        for (int tenth = 40; tenth <= 160; tenth += 5) {
            const QString x =
                QStringLiteral("%1e%2").arg(tenth % 10 == 0 ? "1" : "3.16").arg(tenth / 10);
            rings.append({x, "-" + x});
            rings.append({"-" + x, x});
        }
        for (const auto& [x, y] : rings) {
            Box(1)->setText(x);
            Box(2)->setText(y);
            Press();
            Button("Command1")->setFocus();
            for (const bool xSide : {true, false}) {
                std::vector<const TextBox*> side;
                std::vector<const TextBox*> whole;
                for (int n = corvanel::FirstOutputBox; n <= corvanel::BoxCount; ++n) {
                    if (corvanel::IsXBox(n) != xSide)
                        continue;
                    side.push_back(static_cast<TextBox*>(Box(n)));
                    if (side.back()->VisiblePart() == side.back()->rect())
                        whole.push_back(side.back());
                }
                const QString what =
                    QStringLiteral("X=%1 Y=%2, %3 side").arg(x, y, xSide ? "X" : "Y");
                // The search: the first size at which all show their digits, else the most digits.
                double expected = 0;
                for (const double size : ShownSizes) {
                    if (std::all_of(whole.begin(), whole.end(),
                                    [&](const TextBox* b) { return digitsShow(b, size); })) {
                        expected = size;
                        break;
                    }
                }
                if (expected == 0) {
                    qsizetype most = 0;
                    for (const double size : ShownSizes) {
                        qsizetype least = 1000;
                        for (const TextBox* b : whole)
                            if (!digitsShow(b, size))
                                least = std::min(least, heldAt(b, size));
                        if (least > most) {
                            most = least;
                            expected = size;
                        }
                    }
                }
                for (const TextBox* b : whole)
                    QVERIFY2(b->ShownText().size == expected,
                             qPrintable(what + ": " + b->objectName() + " at " +
                                        QString::number(b->ShownText().size) + ", not " +
                                        QString::number(expected)));
                // One count of digits in the side's scientific forms: what all of them hold.
                qsizetype count = 1000;
                for (const TextBox* b : side)
                    if (!digitsShow(b, expected) && heldAt(b, expected) > 0)
                        count = std::min(count, heldAt(b, expected));
                for (const TextBox* b : side) {
                    const QString shown = b->ShownText().text;
                    if (!shown.contains('e'))
                        continue;
                    // Rounded to that count (its trailing zeros dropped), or whole where shorter.
                    const QStringList forms =
                        corvanel::ui::ScientificForms(*corvanel::ui::SplitNumber(b->text()));
                    const auto counted =
                        std::find_if(forms.begin(), forms.end(), [count](const QString& f) {
                            return corvanel::ui::SignificantDigits(f) <= count;
                        });
                    QVERIFY2(counted != forms.end() && shown == *counted,
                             qPrintable(what + ": " + b->objectName() + " " + shown));
                }
            }
            // Cut by a pixel at the window's edge (168.75° and 191.25°), or covered only at a
            // corner outside the text's line (225°), a box shows its neighbours' form.
            if (x == "99999999.999")
                for (const int n : {33, 37, 43, 35})
                    QVERIFY2(!static_cast<TextBox*>(Box(n))->ShownText().text.contains('e'),
                             qPrintable(static_cast<TextBox*>(Box(n))->ShownText().text));
        }
    }

    // A text is drawn at the largest of the sizes at which it fits; the shorter forms come only
    // where it fits at none.
    void aResultIsDrawnAtTheLargestSizeThatFits() {
        auto* box = static_cast<TextBox*>(Box(15));
        QList<double> used;
        for (QString text = QStringLiteral("1.500"); text.size() < 30; text.prepend('7')) {
            box->setText(text);
            const corvanel::ui::TextAsShown shown = box->ShownText();
            const int room = box->TextRoom().width();
            if (shown.text == text) {
                // Drawn at a size at which it fits, and the next larger is too wide for it.
                QVERIFY2(FitsInItsRoom(box, text, shown.size), qPrintable(text));
                const auto at = std::find(corvanel::ui::ShownSizes.begin(),
                                          corvanel::ui::ShownSizes.end(), shown.size);
                QVERIFY(at != corvanel::ui::ShownSizes.end());
                if (at != corvanel::ui::ShownSizes.begin())
                    QVERIFY2(WidthAt(box, text, *(at - 1)) > room - 1, qPrintable(text));
            } else {
                // Shortened only where even the smallest size is too narrow.
                QVERIFY2(WidthAt(box, text, corvanel::ui::ShownSizes.back()) > room - 1,
                         qPrintable(text));
            }
            if (!used.contains(shown.size))
                used << shown.size;
        }
        QVERIFY2(used.size() >= 3, "a run of longer texts goes down through the sizes");
    }

    // What a start of the window writes on standard error: nothing of its own under an
    // installed locale; where the locale the environment names is missing, one line that says
    // so.
    void warnsOfAMissingLocaleOnly() {
        const auto startsWriting = [] {
            QTemporaryFile written;
            if (!written.open())
                return QByteArray("<no file>");
            std::fflush(stderr);
            const int saved = ::dup(STDERR_FILENO);
            ::dup2(written.handle(), STDERR_FILENO);
            delete new Form1;
            std::fflush(stderr);
            ::dup2(saved, STDERR_FILENO);
            ::close(saved);
            written.seek(0);
            return written.readAll();
        };
        QVERIFY(!startsWriting().contains("corvanel: "));
        const QByteArray before = qgetenv("LC_ALL");
        qputenv("LC_ALL", "xx_XX.UTF-8");
        const QByteArray missing = startsWriting();
        qputenv("LC_ALL", before);
        QVERIFY2(missing.startsWith("corvanel: ") && missing.count("corvanel: ") == 1,
                 missing.constData());
    }

    // A press gives each side one look again, even where the look is the last press's: every
    // box of the X side at one size after X = 12345678, then X = 12345679.
    void eachPressGivesASideOneLook() {
        for (const char* x : {"12345678", "12345679"}) {
            Box(1)->setText(x);
            Press();
            QSet<double> sizes;
            for (const corvanel::WheelDivision& d : corvanel::WheelDivisions)
                sizes << static_cast<TextBox*>(Box(d.xBox))->ShownText().size;
            QCOMPARE(sizes.size(), 1);
        }
    }

    // A typed input's tooltip breaks it into lines of 40 characters, every one full but the
    // last.
    void aTypedInputsTooltipHasFullLines() {
        const QString typed = QString(200, '9') + QStringLiteral(".5");
        Box(1)->setText(typed);
        QStringList lines = ToolTip(Box(1)).split('\n');
        while (!lines.isEmpty() && !lines.first().startsWith('9'))
            lines.removeFirst(); // the box's name
        QCOMPARE(lines.join(QString()), typed);
        for (const QString& line : lines.mid(0, lines.size() - 1))
            QCOMPARE(line.size(), 40);
    }

    // A huge value's tooltip: its scientific form first, then its digits in groups of three, on
    // lines that fit a screen, three at most, the last ending in the cut mark.
    void tooltipOfAHugeValueIsGroupedOnShortLines() {
        Box(1)->setText("1e300");
        Press();
        const QStringList lines = ToolTip(Box(3)).split('\n');
        QCOMPARE(lines.first(), QStringLiteral("X · 11.25/3.125%"));
        QCOMPARE(lines.at(1), QStringLiteral("1.03125e300"));
        QCOMPARE(lines.size(), 5);
        for (const QString& line : lines.mid(2))
            QVERIFY2(line.size() <= 42, qPrintable(line));
        QVERIFY(lines.back().endsWith(QChar(0x2026)));
        const QString digits = lines.mid(2).join(QString()).remove(QChar(0x2009)).chopped(1);
        QVERIFY(Box(3)->text().startsWith(digits));
        // 15 digits and fewer: the digits alone, whole.
        Box(1)->setText("999999999999999");
        Press();
        QCOMPARE(
            ToolTip(Box(3)),
            QStringLiteral("X · 11.25/3.125%\n1\u2009031\u2009250\u2009000\u2009000\u2009000.000"));
    }

    // Pastes do not hold memory for ever: a box's undo history holds a megabyte at most (about
    // 26,000 characters of edits), let go before an edit would pass it; a paste larger than that
    // alone is made with no undo. The box keeps its text, and the paste its place.
    // The undo history's bound, at the character: edits up to it all stay undoable, in one paste
    // or several; a paste of one more than it alone is made with no undo. Small edits after a
    // large paste, after one made with no undo, and after a press has tidied the box count as
    // the small edits they are.
    void theUndoBoundIsExact() {
        using corvanel::ui::EditLimits;
        QLineEdit* box = Box(1);
        box->setFocus();
        const auto paste = [&](const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
        const qsizetype most = EditLimits::MostUndoCharacters;
        paste(QString(most - 10, '7'));
        paste(QString(10, '8'));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        box->undo();                      // as the menu's 撤销 does
        QCOMPARE(box->text(), QString()); // both undone: the bound reached, not passed
        box->setText(QString());
        paste(QString(most + 1, '7'));
        QCOMPARE(box->text().size(), most + 1);
        QVERIFY(!box->isUndoAvailable()); // one more than the bound alone
        QTest::keyClick(box, Qt::Key_1);
        QVERIFY(box->isUndoAvailable()); // a keystroke after it is one character
        box->setText(QString());
        paste(QString(20000, '7'));
        QTest::keyClick(box, Qt::Key_1);
        QVERIFY(box->isUndoAvailable()); // 20,001 characters of edits, within the bound
        // A press takes the blanks off what was read, with no undo: a keystroke after is one.
        box->setText(QString());
        paste(QStringLiteral("  ") + QString(20000, '0') + QStringLiteral("1  "));
        Press();
        QCOMPARE(box->text().size(), 20001);
        box->setFocus();
        box->end(false);
        QTest::keyClick(box, Qt::Key_1);
        QVERIFY(box->isUndoAvailable());
    }

    // Near the bound, an undo and its redo are no edits of their own: the paste after them is
    // still undone with the one before. And many small edits keep the history within the bound:
    // two thousand select-all pastes of a thousand characters leave no more undone than the
    // bound holds (each replaces a thousand and puts a thousand in).
    void undoAndRedoAreNoEditsAndSmallEditsStayBounded() {
        QLineEdit* box = Box(1);
        box->setFocus();
        const auto paste = [&](const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
        const qsizetype most = corvanel::ui::EditLimits::MostUndoCharacters;
        paste(QString(most - 10, '7'));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QString());
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); // redo
        QCOMPARE(box->text().size(), most - 10);
        paste(QString(10, '8'));
        box->undo();
        box->undo();
        QCOMPARE(box->text(), QString()); // both undone: the redo counted nothing
        box->setText(QString());
        const QString thousand(1000, '5');
        for (int i = 0; i < 2000; ++i) {
            box->selectAll();
            paste(thousand);
        }
        int undone = 0;
        while (box->isUndoAvailable() && undone < 5000) {
            box->undo();
            ++undone;
        }
        QVERIFY2(undone <= most / 2000 + 1, qPrintable(QString::number(undone)));
    }

    void theUndoHistoryIsBounded() {
        QLineEdit* box = Box(1);
        box->setFocus();
        QGuiApplication::clipboard()->setText(QString(20000, QLatin1Char('7')));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box->isUndoAvailable()); // a paste can be undone
        QTest::keyClick(box, Qt::Key_Home);
        QGuiApplication::clipboard()->setText(QString(10000, QLatin1Char('1')));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); // the history let go, then pasted
        QCOMPARE(box->text(), QString(10000, QLatin1Char('1')) + QString(20000, QLatin1Char('7')));
        QVERIFY(box->isUndoAvailable());
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QString(20000, QLatin1Char('7'))); // that paste alone undone
        QVERIFY(!box->isUndoAvailable());
        QGuiApplication::clipboard()->setText(QString(32767, QLatin1Char('2')));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); // too large to undo
        QCOMPARE(box->text(), QString(32767, QLatin1Char('2')));
        QCOMPARE(box->cursorPosition(), 32767);
        QVERIFY(!box->isUndoAvailable());
    }

    // Blanks and line breaks pasted around a number leave the box once a press has read it (a
    // tab is not one of them: it ends a cell, and a row of cells fills X and Y).
    void pastedBlanksLeaveTheInputBox() {
        QGuiApplication::clipboard()->setText(QStringLiteral("  360 \u3000\n"));
        Box(2)->setFocus();
        QTest::keyClick(Box(2), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Box(2)->text(), QStringLiteral("  360 \u3000\n"));
        Box(1)->setText("1");
        Press();
        QCOMPARE(Box(2)->text(), QStringLiteral("360"));
        QCOMPARE(Box(4)->text(), QStringLiteral("11.250"));
    }

    // While a box is pointed at or has the focus, the picture draws its division's label and
    // spoke in the highlight colour, and nowhere else; its partner box is marked; leaving puts
    // the picture back pixel for pixel.
    void theDivisionLightsUp() {
        auto* picture = form->findChild<corvanel::ui::WheelPicture*>("Image1");
        const QImage before = picture->grab().toImage();
        auto* box = static_cast<TextBox*>(Box(67)); // 348.75°, the X box left of its Y box
        auto* partner = static_cast<TextBox*>(Box(68));
        Box(5)->setFocus(); // the box pointed at comes before the one with the focus
        QEnterEvent enter(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)),
                          box->mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(box, &enter);
        QCOMPARE(picture->Highlighted(), 33);
        // The partner, and only it, is outlined as marked.
        const auto outline = [](QWidget* w) {
            const QImage image = w->grab().toImage();
            return QColor(image.pixel(0, image.height() / 2));
        };
        const QColor marked =
            corvanel::ui::OutlineColour(form->palette(), corvanel::ui::Outline::Marked);
        QCOMPARE(outline(partner), marked);
        for (int n : {3, 4, 6, 65, 66})
            QVERIFY2(outline(Box(n)) != marked, qPrintable(Box(n)->objectName()));
        Box(1)->setFocus();
        const QImage lit = picture->grab().toImage();
        const qreal ratio = lit.devicePixelRatio();
        const QRegion allowed = picture->HighlightRegion(33);
        int changed = 0;
        for (int py = 0; py < lit.height(); ++py)
            for (int px = 0; px < lit.width(); ++px)
                if (lit.pixel(px, py) != before.pixel(px, py)) {
                    ++changed;
                    QVERIFY2(allowed.contains(QPointF(px / ratio, py / ratio).toPoint()),
                             qPrintable(QStringLiteral("changed at %1,%2").arg(px).arg(py)));
                }
        QVERIFY(changed > 50);
        QVERIFY(partner->grab().toImage() != QImage()); // painted, marked
        // Across the gap to its partner the division stays lit; past the pair it goes out.
        const QPoint gap = (box->geometry().topLeft() + partner->geometry().topRight()) / 2 +
                           QPoint(0, box->height() / 2);
        QCursor::setPos(form->mapToGlobal(gap));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box, &leave);
        QCOMPARE(picture->Highlighted(), 33);
        QCursor::setPos(form->mapToGlobal(QPoint(400, 20)));
        // The pointer is watched while it crosses the gap: its next look finds it gone.
        auto* watch = form->findChild<QTimer*>("gapWatch");
        QVERIFY(watch && watch->isActive());
        QTimerEvent tick(watch->timerId());
        QCoreApplication::sendEvent(watch, &tick);
        QCOMPARE(picture->Highlighted(), 0);
        QCOMPARE(picture->grab().toImage(), before);

        // By the keyboard the same: Tab into the box.
        Box(65)->setFocus();
        QTest::keyClick(Box(65), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Box(66));
        QCOMPARE(picture->Highlighted(), 32);
        Box(1)->setFocus();
        QCOMPARE(picture->Highlighted(), 0);
    }

    // The history window's keys: Delete on a row asks, then removes that ring alone; F1 gives the
    // help; Esc closes it, and a closed window is gone, for a screen reader too; Ctrl+Q ends the
    // program, as everywhere.
    void theHistoryWindowsKeys() {
        for (const char* x : {"1", "2", "3"}) {
            Box(1)->setText(x);
            Press();
        }
        auto* history = &form->ShowHistory();
        history->activateWindow(); // its keys are its own while it is active
        QTRY_COMPARE(QApplication::activeWindow(), history);
        auto* list = history->findChild<QTreeView*>();
        list->setFocus();
        QCOMPARE(list->currentIndex().row(), 0); // the newest, at once: Enter and Delete work
        QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("时间"));
        list->setCurrentIndex(list->model()->index(1, 0)); // X = 2
        {
            corvanel::ui::AnswerMessagesWith([](QMessageBox& box) { return box.buttons().last(); });
            QTest::keyClick(list, Qt::Key_Delete); // 取消: nothing goes
            corvanel::ui::AnswerMessagesWith({});
        }
        QCOMPARE(list->model()->rowCount(), 3);
        SeenMessage seen;
        {
            MessageWatcher watcher(seen, [] {}); // answered with its first button: 删除
            QTest::keyClick(list, Qt::Key_Delete);
        }
        QVERIFY2(seen.text.contains("X=2"), qPrintable(seen.text));
        QCOMPARE(seen.buttons.first(), QStringLiteral("删除"));
        QCOMPARE(seen.defaultButton, QStringLiteral("取消")); // Enter keeps the ring
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(Cell(list, 0, 1), QStringLiteral("3"));
        QCOMPARE(Cell(list, 1, 1), QStringLiteral("1"));
        QCOMPARE(form->PressHistory().Records().size(), 2u);
        QCOMPARE(form->PressHistory().Records()[0].ring.xText, std::string("1"));
        // A screen reader hears a frame named for the window, and a list that says its count.
        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(history);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("历史记录"));
        QVERIFY(!frame->text(QAccessible::Description).isEmpty());
        QCOMPARE(list->accessibleDescription(), QStringLiteral("2 条记录"));
        QCOMPARE(list->model()->index(0, 1).data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("X 3"));

        SeenMessage help;
        {
            MessageWatcher watcher(help);
            QTest::keyClick(list, Qt::Key_F1);
        }
        QVERIFY(help.shown && help.informativeText.contains("Ctrl+Shift+C"));
        const QPointer<corvanel::ui::HistoryWindow> open(history);
        QTest::keyClick(list, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(open.isNull());
        history = &form->ShowHistory(); // a new window, with the main window's keys too
        history->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), history);
        QTest::keyClick(history, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!form->isVisible());
    }

    // Delete takes the row it is on, the first and the last alike (a reversed index would take
    // the other): one in the middle, the newest, then the oldest, the row that takes its place
    // becoming the current one; Esc on its question takes none.
    void deleteTakesTheRowItIsOn() {
        for (const char* x : {"0", "1", "2", "3"}) {
            Box(1)->setText(x);
            Press();
        }
        auto* history = &form->ShowHistory();
        history->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), history);
        auto* list = history->findChild<QTreeView*>();
        list->setFocus();
        for (const auto& [row, named, left] : {std::tuple{1, "X=2", QStringList{"3", "1", "0"}},
                                               std::tuple{0, "X=3", QStringList{"1", "0"}},
                                               std::tuple{1, "X=0", QStringList{"1"}}}) {
            list->setCurrentIndex(list->model()->index(row, 0));
            SeenMessage asked;
            {
                MessageWatcher watcher(asked, [] {}); // 删除
                QTest::keyClick(list, Qt::Key_Delete);
            }
            QVERIFY2(asked.text.contains(named), qPrintable(asked.text));
            QStringList listed;
            for (int r = 0; r < list->model()->rowCount(); ++r)
                listed << Cell(list, r, 1);
            QCOMPARE(listed, left);
            // The row that took its place is the current one, else the one above it.
            QCOMPARE(list->currentIndex().row(), std::min(row, int(left.size()) - 1));
        }
        // Esc on the question keeps the ring, as 取消 does.
        QString asked;
        AnswerMessagesBy(Qt::Key_Escape, &asked);
        QTest::keyClick(list, Qt::Key_Delete);
        corvanel::ui::AnswerMessagesWith({});
        QVERIFY2(asked.contains("X=1"), qPrintable(asked));
        QCOMPARE(list->model()->rowCount(), 1);
    }

    // A wider history window gives X and Y alike more room: a long number then shows its
    // integer digits whole, as the main window's boxes do, where at the least width it could
    // show only its scientific form.
    void aWiderHistoryShowsMoreOfXAndY() {
        const QString x = QStringLiteral("123456789012345678901234567890.123456789");
        Box(1)->setText(x);
        Press();
        auto& history = form->ShowHistory();
        auto* list = history.findChild<QTreeView*>();
        history.resize(history.minimumSize());
        QCoreApplication::processEvents();
        const auto shown = [&] {
            const int room = list->columnWidth(1) - 12; // the cell's margins
            return corvanel::ui::ShownInWidth(x, list->font(), room);
        };
        QVERIFY2(shown().contains('e'), qPrintable(shown()));
        history.resize(1200, history.height());
        QCoreApplication::processEvents();
        QVERIFY(std::abs(list->columnWidth(1) - list->columnWidth(2)) <= 1);
        QVERIFY2(shown().startsWith("123456789012345678901234567890."), qPrintable(shown()));
    }

    // The history opens beside the main window where the screen has room: to its right, else its
    // left, else below it, over it only where there is none; once moved, it opens where the user
    // left it.
    void theHistoryOpensBesideTheWindow() {
        const QRect screen = form->screen()->availableGeometry();
        auto& history = form->ShowHistory();
        const QSize size = history.size();
        QWidget main;
        main.setScreen(form->screen());
        const int width = 100;
        const int height = 80;
        const QList<std::pair<QPoint, QPoint>> cases{
            // the main window's place, the history's
            {screen.topLeft(), screen.topLeft() + QPoint(width + 8, 0)},
            {screen.topRight() - QPoint(width - 1, 0),
             screen.topRight() - QPoint(width - 1 + 8 + size.width(), 0)},
        };
        for (const auto& [at, expected] : cases) {
            main.setGeometry(QRect(at, QSize(width, height)));
            history.PlaceBeside(main);
            QCOMPARE(history.pos(), expected);
        }
        // No room beside it: at the screen's edge where it covers least of the main window.
        main.setGeometry(QRect(screen.topLeft() + QPoint(50, 0),
                               QSize(screen.width() - 250, screen.height()))); // more room right
        history.PlaceBeside(main);
        QCOMPARE(history.pos(), QPoint(screen.right() + 1 - size.width(), screen.top()));
        main.setGeometry(screen); // over it, on the screen
        history.PlaceBeside(main);
        QVERIFY(screen.contains(QRect(history.pos(), size)));
        history.move(screen.topLeft() + QPoint(23, 17));
        const QPointer<corvanel::ui::HistoryWindow> closed(&history);
        history.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // gone, as in life
        QVERIFY(closed.isNull());
        QCOMPARE(form->ShowHistory().pos(), screen.topLeft() + QPoint(23, 17));
    }

    // Copied, each table is the whole table, however many parts and slices it is written in
    // (a slice is at least a hundred rings, a part 64 KiB).
    void aCopiedHistoryIsEveryRingsRows() {
        constexpr int Count = 450;
        std::vector<corvanel::Ring> rings;
        std::vector<const corvanel::Ring*> listed;
        rings.reserve(Count);
        listed.reserve(Count);
        for (int n = 0; n < Count; ++n) {
            rings.push_back(RingOfPress(n));
            listed.push_back(&rings.back());
        }
        // With threads to write the slices on, and with none to spare, each slice then written
        // on this one.
        for (const bool noThreads : {false, true}) {
            threads::refused = noThreads;
            QVERIFY(corvanel::ui::CopyRingsToClipboard(listed));
            const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
            for (const auto& [type, kind] : {std::pair{"text/html", corvanel::TableForm::Html},
                                             std::pair{"text/plain", corvanel::TableForm::Tabs}}) {
                const std::string table = corvanel::RingsAs(kind, listed);
                QVERIFY(table.size() > corvanel::TablePartBytes); // two parts at least
                QCOMPARE(copied->data(type), QByteArray::fromStdString(table));
            }
            threads::refused = false;
        }
    }

    // The presses of the session, newest first, in a window of their own: one of them again with
    // Enter, all of them copied as one table, and cleared.
    void theHistoryListsThePresses() {
        for (const char* x : {"1", "2"}) {
            Box(1)->setText(x);
            Box(2)->setText("360");
            Press();
        }
        QVERIFY(!form->findChild<corvanel::ui::HistoryWindow*>()); // made when first opened
        QTest::keyClick(Box(1), Qt::Key_H, Qt::ControlModifier);
        auto* history = form->findChild<corvanel::ui::HistoryWindow*>();
        QVERIFY(history && history->isVisible());
        QCOMPARE(history->windowTitle(), QStringLiteral("历史记录"));
        auto* list = history->findChild<QTreeView*>();
        // Presses made with the window open come first too.
        for (const char* x : {"3", "4", "5"}) {
            Box(1)->setText(x);
            Box(2)->setText(QString::number(10 * QString(x).toInt()));
            Press();
        }
        QCOMPARE(list->model()->rowCount(), 5); // each press listed as it is made
        QStringList xs;
        for (int row = 0; row < 5; ++row)
            xs << Cell(list, row, 1);
        QCOMPARE(xs, QStringList({"5", "4", "3", "2", "1"}));
        QCOMPARE(Cell(list, 0, 2), QStringLiteral("50"));

        // 复制全部 by Return on its focused button: tab text and HTML, newest first.
        auto* copy = history->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
        copy->setFocus();
        QTest::keyClick(copy, Qt::Key_Return);
        const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied->hasHtml());
        const QStringList lines = copied->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 5 * corvanel::DivisionCount);
        QCOMPARE(lines[1], QStringLiteral("5\t50\t11.25\t3.125%\t5.156\t1.563"));
        // Another program asks for the bytes, not for a QString: the same, in UTF-8.
        QCOMPARE(copied->data("text/plain"), copied->text().toUtf8());
        QCOMPARE(copied->data("text/html"), copied->html().toUtf8());

        // Saved as CSV with CRLF line ends.
        QTemporaryDir dir;
        QVERIFY(history->SaveAll(dir.filePath("history.csv")));
        QFile saved(dir.filePath("history.csv"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF\xE8\xBE\x93")); // the byte-order mark, then 输入X
        QCOMPARE(bytes.count("\r\n"), 1 + 5 * corvanel::DivisionCount);
        QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

        // Enter on a row computes it again, both inputs in their places.
        list->setCurrentIndex(list->model()->index(1, 0)); // X = 4, Y = 40
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(Box(1)->text(), QStringLiteral("4"));
        QCOMPARE(Box(2)->text(), QStringLiteral("40"));
        QCOMPARE(Box(3)->text(), QStringLiteral("4.125"));
        QCOMPARE(list->model()->rowCount(), 6); // that press is the newest

        // 清除 asks first, naming how many rings go, 否 its default; 否 keeps them, 是 clears.
        // Return on the focused button asks as a click does.
        QString asked;
        QString byDefault;
        const auto answer = [&](const QString& button) {
            corvanel::ui::AnswerMessagesWith(
                [&asked, &byDefault, button](QMessageBox& box) -> QAbstractButton* {
                    asked = box.text();
                    byDefault = box.defaultButton() ? box.defaultButton()->text() : QString();
                    for (QAbstractButton* b : box.buttons())
                        if (b->text() == button)
                            return b;
                    return nullptr;
                });
        };
        auto* clear = history->findChildren<QPushButton*>().back();
        QCOMPARE(clear->text(), QStringLiteral("清除"));
        answer("否");
        clear->setFocus();
        QTest::keyClick(clear, Qt::Key_Return);
        QVERIFY2(asked.contains("6 条"), qPrintable(asked));
        QCOMPARE(byDefault, QStringLiteral("否"));
        QCOMPARE(form->PressHistory().Records().size(), 6u);
        answer("是");
        QTest::mouseClick(clear, Qt::LeftButton);
        corvanel::ui::AnswerMessagesWith({});
        QCOMPARE(form->PressHistory().Records().size(), 0u);
        QVERIFY(!list->isVisible());
        QVERIFY(history->findChild<QLabel*>()->isVisible()); // what the window is for
    }

    // The last thousand presses, newest first: the oldest goes for the newest; a press of
    // another day shows its date; a long input shows as the window's boxes show one.
    // The rows are dated by the history's own clock: a press of today shows its time alone, one
    // of any other day its date too, from the day's first millisecond to its last, a second
    // before midnight, at midnight and on a 29 February alike.
    void theHistoryDatesItsRowsByItsClock() {
        const corvanel::NumberLocale point;
        const auto ring = [&](const std::string& x) {
            return std::get<corvanel::Ring>(corvanel::Calculate(x, "1", point));
        };
        const auto at = [](int month, int day, int hour, int minute, int second, int ms = 0) {
            return QDateTime(QDate(2028, month, day), QTime(hour, minute, second, ms))
                .toMSecsSinceEpoch();
        };
        std::int64_t now = at(2, 28, 23, 59, 59);
        corvanel::ui::HistoryModel history;
        history.SetClock([&now] { return now; });
        const auto times = [&history] {
            QStringList rows;
            for (int row = 0; row < history.rowCount(); ++row)
                rows
                    << history.index(row, corvanel::ui::HistoryModel::TimeColumn).data().toString();
            return rows;
        };
        history.Add(history.Now(), ring("1"));
        QCOMPARE(times(), QStringList{"23:59:59"});
        now = at(2, 28, 23, 59, 59, 999);
        QCOMPARE(times(), QStringList{"23:59:59"});
        now = at(2, 29, 0, 0, 0); // midnight: the day before is another day
        history.Add(history.Now(), ring("2"));
        QCOMPARE(times(), QStringList({"00:00:00", "2028-02-28 23:59:59"}));
        now = at(2, 29, 23, 59, 59, 999); // 29 February to its last millisecond
        QCOMPARE(times(), QStringList({"00:00:00", "2028-02-28 23:59:59"}));
        now = at(3, 1, 0, 0, 0);
        QCOMPARE(times(), QStringList({"2028-02-29 00:00:00", "2028-02-28 23:59:59"}));
        // The list shows the model's texts.
        corvanel::ui::HistoryWindow window(form, history, [](const corvanel::Ring&) {});
        QCOMPARE(Cell(window.findChild<QTreeView*>(), 0, 0), QStringLiteral("2028-02-29 00:00:00"));
    }

    void theHistoryKeepsTheLastThousand() {
        const corvanel::NumberLocale point{".", ",", ""};
        const auto ring = [&](const std::string& x) {
            return std::get<corvanel::Ring>(corvanel::Calculate(x, "1", point));
        };
        corvanel::ui::HistoryModel history;
        QAbstractItemModelTester tester(&history,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
        history.Add(now - 2 * DayMs, ring("999999999999999"));
        std::optional<corvanel::Ring> recalled;
        corvanel::ui::HistoryWindow window(form, history,
                                           [&](const corvanel::Ring& r) { recalled = r; });
        // A second apart, so that the model's tester tells the rows apart by their times.
        for (int i = 2; i <= 1001; ++i)
            history.Add(now - std::int64_t{1001 - i} * 1000, ring(std::to_string(i)));
        auto* list = window.findChild<QTreeView*>();
        QCOMPARE(history.Presses().Records().size(), corvanel::ui::History::Capacity);
        QSignalSpy resetting(&history, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy reset(&history, &QAbstractItemModel::modelReset);
        QCOMPARE(list->model()->rowCount(), int(corvanel::ui::History::Capacity));
        QCOMPARE(Cell(list, 0, 1), QStringLiteral("1001"));
        QCOMPARE(Cell(list, 999, 1), QStringLiteral("2"));
        emit list->activated(list->model()->index(0, 1));
        QVERIFY(recalled && recalled->xText == "1001");
        QVERIFY(!history.RecordAt(-1) && !history.RecordAt(history.rowCount())); // no row there
        history.Clear(); // a reset, announced before and after, as views expect
        QCOMPARE(resetting.count(), 1);
        QCOMPARE(reset.count(), 1);
        QCOMPARE(list->model()->rowCount(), 0);

        corvanel::ui::HistoryModel days;
        days.Add(now - 2 * DayMs, ring("1"));
        days.Add(now, ring("2"));
        corvanel::ui::HistoryWindow twoDays(form, days, [](const corvanel::Ring&) {});
        auto* rows = twoDays.findChild<QTreeView*>();
        const QString date = QDateTime::fromMSecsSinceEpoch(now - 2 * DayMs).toString("yyyy-MM-dd");
        QVERIFY2(Cell(rows, 1, 0).startsWith(date), qPrintable(Cell(rows, 1, 0)));
        QVERIFY(!Cell(rows, 0, 0).contains('-'));
        QVERIFY(rows->columnWidth(0) >= rows->fontMetrics().horizontalAdvance(Cell(rows, 1, 0)));
    }

    // A cell of the X and Y columns too narrow for its number keeps the number's size in sight,
    // as the window's boxes do: never its first digits alone.
    void theHistorysColumnsShowTheSizeOfANumber() {
        const QFontMetrics metrics(form->font());
        const int width = metrics.horizontalAdvance("00000000");
        for (const QString& text :
             {QStringLiteral("999999999999999"), QStringLiteral("-123456789.98765"),
              QStringLiteral("12345.678")}) {
            const QString shown = corvanel::ui::ShownInWidth(text, form->font(), width);
            QVERIFY2(metrics.horizontalAdvance(shown) <= width, qPrintable(shown));
            const QString integer = text.section('.', 0, 0);
            QVERIFY2(shown.contains('e') || shown.startsWith(integer), qPrintable(shown));
        }
        QCOMPARE(corvanel::ui::ShownInWidth("360", form->font(), width), QStringLiteral("360"));
    }

    // A press with the history open moves the rows in sight down by one and paints only the row
    // that comes into sight: what the screen then shows is what painting the whole list anew
    // gives, at the top, in the middle and at the end of the list, with 12 rows and with a full
    // history (whose oldest row goes out at the bottom), a row selected. So it
    // does where a deletion or a clearing comes just before the press, before the list has
    // shown it.
    void aPressMovesTheHistorysRowsAsAWholeRepaintWould() {
        const auto ring = RingOfPress;
        for (const int rows : {12, static_cast<int>(corvanel::ui::History::Capacity)}) {
            corvanel::ui::HistoryModel history;
            for (int n = 0; n < rows; ++n)
                history.Add(n, ring(n));
            corvanel::ui::HistoryWindow window(form, history, [](const corvanel::Ring&) {});
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            auto* list = window.findChild<QTreeView*>();
            list->setCurrentIndex(list->model()->index(rows / 2, 0));
            QWidget* shown = list->viewport();
            PaintSpy rowsPainted(shown);
            PaintSpy headingsPainted(list->header()->viewport());
            // The list on the screen against the list painted anew: the same pixels, but for
            // the antialiasing of the selection's rounded corners, which a place one row lower
            // gives a unit differently.
            const auto asPaintedAnew = [&](const QString& which) {
                const int unlike = PixelsUnlikeAPaint(*shown, 2);
                if (unlike > 0)
                    qWarning("%s: %d pixels unlike", qPrintable(which), unlike);
                return unlike == 0;
            };
            QScrollBar* bar = list->verticalScrollBar();
            for (const int where : {0, 1, 2}) { // the top, the middle, the end
                bar->setValue(where == 0 ? 0 : where == 1 ? bar->maximum() / 2 : bar->maximum());
                QTest::qWait(20);
                rowsPainted.paints.clear();
                headingsPainted.paints.clear();
                history.Add(rows + where, ring(100 + where)); // a press
                QTest::qWait(20);
                const QString which = QStringLiteral("%1 rows, at %2").arg(rows).arg(where);
                const int row = list->visualRect(list->model()->index(0, 0)).height();
                // Painted: the new row, and at the end of the list the strip below the last
                // row; the headings not at all, where the rows leave them as they stand (a
                // full history keeps its scroll bar).
                int paintedHeight = 0; // of the parts of a paint, each the width at most
                for (const QRegion& paint : rowsPainted.paints) {
                    int height = 0;
                    for (const QRect& part : paint)
                        height += part.height();
                    paintedHeight = std::max(paintedHeight, height);
                }
                QVERIFY2(rows == 12 || (paintedHeight > 0 && paintedHeight < 2 * row &&
                                        headingsPainted.paints.empty()),
                         qPrintable(which));
                QVERIFY2(asPaintedAnew(which), qPrintable(which));
                QVERIFY2(PixelsUnlikeAPaint(*list->header()->viewport()) == 0, qPrintable(which));
                QVERIFY(list->header()->viewport()->updatesEnabled()); // they paint again
            }
            // The newest row selected, as the window selects it: a press moves the selection
            // down with it, which the headings do not show.
            list->setCurrentIndex(list->model()->index(0, 0));
            bar->setValue(0);
            QTest::qWait(20);
            headingsPainted.paints.clear();
            history.Add(rows + 6, ring(106));
            QTest::qWait(20);
            QVERIFY2(rows == 12 || headingsPainted.paints.empty(), "the newest row selected");
            QVERIFY2(asPaintedAnew("the newest row selected"), "the newest row selected");
            history.Remove(rows / 3);
            history.Add(rows + 3, ring(103));
            QTest::qWait(20);
            QVERIFY2(asPaintedAnew("a deletion, then a press"), "a deletion, then a press");
            history.Add(rows + 5, ring(105));
            history.Remove(history.rowCount() - 1);
            QTest::qWait(20);
            QVERIFY2(asPaintedAnew("a press, then the last deleted"),
                     "a press, then the last deleted");
            history.Clear();
            history.Add(rows + 4, ring(104));
            QTest::qWait(20);
            QVERIFY2(asPaintedAnew("a clearing, then a press"), "a clearing, then a press");
        }
    }

    // A press that brings in the list's scroll bar narrows the headings' sections: the headings
    // are painted again as they then stand, and each press before it leaves them as they are.
    void aPressThatBringsInTheScrollBarRepaintsTheHeadings() {
        const auto ring = RingOfPress;
        corvanel::ui::HistoryModel history;
        history.Add(0, ring(0));
        corvanel::ui::HistoryWindow window(form, history, [](const corvanel::Ring&) {});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* list = window.findChild<QTreeView*>();
        QWidget* headings = list->header()->viewport();
        const QScrollBar* bar = list->verticalScrollBar();
        for (int n = 1; !bar->isVisible() && n < 100; ++n) {
            const int width = list->header()->sectionSize(corvanel::ui::HistoryModel::XColumn);
            const PaintSpy painted(headings);
            history.Add(n, ring(n)); // a press
            QTest::qWait(20);
            const bool narrowed =
                list->header()->sectionSize(corvanel::ui::HistoryModel::XColumn) != width;
            QCOMPARE(!painted.paints.empty(), narrowed);
            QCOMPARE(PixelsUnlikeAPaint(*headings), 0);
        }
        QVERIFY(bar->isVisible());
    }

    // A history too large for the clipboard says so and offers the save instead, which writes
    // the table a ring at a time: no table of it is ever held whole, and nothing aborts.
    void aHugeHistoryIsSavedNotCopied() {
        const corvanel::NumberLocale point{".", ",", ""};
        // Results of 309 digits: as HTML, each written three times, a ring takes 86 KB.
        const corvanel::Ring ring =
            std::get<corvanel::Ring>(corvanel::Calculate("9e307", "-1.7e308", point));
        corvanel::ui::HistoryModel history;
        constexpr int rings = 1000; // a full history of them: more than the clipboard takes
        for (int i = 0; i < rings; ++i)
            history.Add(i, ring);
        corvanel::ui::HistoryWindow window(form, history, [](const corvanel::Ring&) {});
        QGuiApplication::clipboard()->setText("before");
        QString offered;
        corvanel::ui::AnswerMessagesWith([&](QMessageBox& box) -> QAbstractButton* {
            offered = box.text();
            for (QAbstractButton* button : box.buttons())
                if (button->text() == QStringLiteral("取消"))
                    return button;
            return nullptr;
        });
        const bool copied = window.CopyAll();
        corvanel::ui::AnswerMessagesWith({});
        QVERIFY(!copied);
        QVERIFY2(offered.contains("64 MiB"), qPrintable(offered));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
        QTemporaryDir dir;
        const QString path = dir.filePath("history.csv");
        QVERIFY(window.SaveAll(path));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.size() > qint64(rings) * corvanel::DivisionCount * 2 * 309); // every digit
        qint64 lines = 0;
        for (QByteArray line; !(line = saved.readLine()).isEmpty();)
            lines += line.endsWith("\r\n") ? 1 : 0;
        QCOMPARE(lines, 1 + rings * corvanel::DivisionCount);
    }

    // The list's cells as drawn: every cell of the current row on the highlight, its text's ink
    // in the middle of the cell, a long number's tooltip grouped for reading.
    // The history window says under its list how a row is recalled and deleted, and its X and
    // Y stand right-aligned in their columns, as a spreadsheet's numbers do; the time from the
    // left.
    void theHistoryExplainsItselfAndAlignsItsNumbers() {
        for (const char* x : {"123456", "1", "22"}) {
            Box(1)->setText(x);
            Box(2)->setText("360");
            Press();
        }
        auto& history = form->ShowHistory();
        QVERIFY(QTest::qWaitForWindowExposed(&history));
        QString said;
        for (const QLabel* label : history.findChildren<QLabel*>())
            if (label->isVisible())
                said += label->text();
        QVERIFY2(said.contains("Enter 或双击") && said.contains("Del"), qPrintable(said));
        // Its three buttons in a row under the list, clear of each other and inside the window,
        // 清除 at the right.
        QList<QPushButton*> buttons = history.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 3);
        std::sort(buttons.begin(), buttons.end(),
                  [](const QPushButton* a, const QPushButton* b) { return a->x() < b->x(); });
        QCOMPARE(buttons.last()->text(), QStringLiteral("清除"));
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            QVERIFY(history.rect().contains(buttons[i]->geometry()));
            QCOMPARE(buttons[i]->y(), buttons.first()->y());
            if (i > 0)
                QVERIFY(!buttons[i]->geometry().intersects(buttons[i - 1]->geometry()));
        }
        auto* list = history.findChild<QTreeView*>();
        QVERIFY(buttons.first()->y() > list->geometry().bottom());
        list->setCurrentIndex(list->model()->index(0, 0)); // rows 1 and 2 drawn plain
        const QImage drawn = list->viewport()->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        // The last column of a cell's pixels that its text darkens.
        const auto inkEnds = [&](int row, int column) {
            const QRect cell = list->visualRect(list->model()->index(row, column));
            int end = -1;
            for (int y = int(cell.top() * ratio); y < int((cell.bottom() + 1) * ratio); ++y)
                for (int x = int(cell.left() * ratio); x < int((cell.right() + 1) * ratio); ++x)
                    if (QColor(drawn.pixel(x, y)).lightness() < 128)
                        end = std::max(end, x);
            return end / ratio;
        };
        for (const int column :
             {corvanel::ui::HistoryModel::XColumn, corvanel::ui::HistoryModel::YColumn}) {
            const QRect cell = list->visualRect(list->model()->index(1, column));
            QVERIFY2(
                std::abs(inkEnds(1, column) - inkEnds(2, column)) <= 1,
                qPrintable(
                    QStringLiteral("%1 and %2").arg(inkEnds(1, column)).arg(inkEnds(2, column))));
            QVERIFY(inkEnds(1, column) > cell.right() - 12);
            QVERIFY(list->model()
                        ->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole)
                        .value<Qt::Alignment>() &
                    Qt::AlignRight);
        }
        // The time from the left.
        const QRect time = list->visualRect(list->model()->index(1, 0));
        QVERIFY(inkEnds(1, 0) < time.right() - 4);
    }

    void theHistorysCellsAreDrawnWhole() {
        for (const char* x : {"1", "22", "123456789012345678901234567890.5"}) {
            Box(1)->setText(x);
            Press();
        }
        auto& history = form->ShowHistory();
        auto* list = history.findChild<QTreeView*>();
        list->setCurrentIndex(list->model()->index(0, 0));
        const QImage drawn = list->viewport()->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        const auto at = [&](int x, int y) {
            return QColor(drawn.pixel(static_cast<int>(x * ratio), static_cast<int>(y * ratio)));
        };
        const QRect first = list->visualRect(list->model()->index(0, 0));
        const QColor highlight = at(first.left() + 1, first.top() + 1);
        for (int column = 0; column < 3; ++column) {
            const QRect cell = list->visualRect(list->model()->index(0, column));
            QCOMPARE(at(cell.right() - 1, cell.top() + 1), highlight);
            // The ink: the rows of the cell with a pixel off the highlight.
            int top = -1;
            int bottom = -1;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x < cell.right(); ++x)
                    if (at(x, y) != highlight) {
                        top = top < 0 ? y : top;
                        bottom = y;
                        break;
                    }
            QVERIFY2(top >= 0, "no text drawn");
            const double middle = (top + bottom) / 2.0;
            QVERIFY2(std::abs(middle - cell.center().y()) <= 2,
                     qPrintable(QStringLiteral("column %1: ink %2..%3 in %4..%5")
                                    .arg(column)
                                    .arg(top)
                                    .arg(bottom)
                                    .arg(cell.top())
                                    .arg(cell.bottom())));
        }
        const QRect big = list->visualRect(list->model()->index(0, 1));
        QHelpEvent help(QEvent::ToolTip, big.center(), list->viewport()->mapToGlobal(big.center()));
        QApplication::sendEvent(list->viewport(), &help);
        QVERIFY2(QToolTip::text().contains(QChar(0x2009)), qPrintable(QToolTip::text()));
        QToolTip::hideText();
    }

    // Opened before the first press, the list still shows each press's time whole.
    void theHistoryShowsTimesWholeWhenOpenedEmpty() {
        QTest::keyClick(Box(1), Qt::Key_H, Qt::ControlModifier);
        auto* list = form->findChild<corvanel::ui::HistoryWindow*>()->findChild<QTreeView*>();
        Box(1)->setText("1");
        Press();
        QCOMPARE(list->model()->rowCount(), 1);
        QVERIFY(list->isVisibleTo(list->window())); // the list in place of what it is for
        QVERIFY(!list->window()->findChild<QLabel*>()->isVisibleTo(list->window()));
        const QString time = Cell(list, 0, 0);
        QVERIFY(list->columnWidth(0) >= list->fontMetrics().horizontalAdvance(time));
    }

    void followsTheRegionalSettings() {
        const QString point = QLocale::system().decimalPoint();
        const QString expected = qEnvironmentVariable("CORVANEL_EXPECT_DECIMAL", ".");
        QCOMPARE(point, expected);
        Box(1)->setText("1" + point + "5");
        Box(2)->setText("360");
        Press();
        QCOMPARE(Box(3)->text(), "1" + point + "547");
        QCOMPARE(Box(4)->text(), "11" + point + "250");
        // A result too long for its box shows its scientific form with the same separator, and
        // a cut form its integer digits with it.
        Box(1)->setText("1e15");
        Press();
        Button("Command1")->setFocus();
        const QString shown = static_cast<TextBox*>(Box(3))->ShownText().text;
        QVERIFY2(shown.startsWith("1" + point + "03") && shown.contains('e') &&
                     !shown.contains(point == "," ? "." : ","),
                 qPrintable(shown));
    }
};

QTEST_MAIN(Form1Test)
#include "Form1Test.moc"
