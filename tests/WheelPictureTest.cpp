// The wheel picture, rendered offscreen and checked by its pixels and its label places.
#include "ui/wheel/WheelPicture.h"

#include "tests/PaintSpy.h"
#include "ui/wheel/WheelDrawing.h"
#include "ui/window/Form1.h"

#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <cmath>

using corvanel::ui::Form1;
using corvanel::ui::WheelPicture;

namespace {

int Lightness(const QImage& image, QPoint p) {
    return QColor(image.pixel(p)).lightness();
}

// The darkest pixel within a pixel of p.
int DarkestNear(const QImage& image, QPointF p) {
    int darkest = 255;
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            darkest = std::min(darkest, Lightness(image, p.toPoint() + QPoint(dx, dy)));
    return darkest;
}

} // namespace

class WheelPictureTest : public QObject {
    Q_OBJECT

    // The picture drawn into an image (render is not const: it may place the labels first).
    QImage Render(WheelPicture& picture) {
        QImage image(picture.size(), QImage::Format_RGB32);
        image.fill(Qt::red);
        picture.render(&image);
        return image;
    }

private slots:
    void backgroundIsNearWhite() {
        WheelPicture picture;
        QCOMPARE(picture.size(), QSize(500, 350));
        const QImage image = Render(picture);
        for (QPoint corner : {QPoint(2, 2), QPoint(497, 2), QPoint(2, 347), QPoint(497, 347)})
            QVERIFY2(Lightness(image, corner) > 240, qPrintable(QString::number(corner.x())));
    }

    void circleAndSpokesAreDark() {
        WheelPicture picture;
        const QImage image = Render(picture);
        // On the circle between the marks, and on every spoke halfway out (a thin antialiased
        // line darkens the pixels it crosses by half at least; the background is near-white).
        for (double position : {5.0, 50.0, 95.0, 175.0, 200.0, 265.0, 300.0, 355.0})
            QVERIFY2(DarkestNear(image, WheelPicture::PointAt(position)) < 160,
                     qPrintable(QString::number(position)));
        for (int k = 0; k < 32; ++k)
            QVERIFY2(DarkestNear(image, WheelPicture::PointAt(k * 11.25, 70)) < 160,
                     qPrintable(QString::number(k)));
        QCOMPARE(WheelPicture::PointAt(90).toPoint(), QPoint(246, 27));   // 90/25% at the top
        QCOMPARE(WheelPicture::PointAt(180).toPoint(), QPoint(393, 174)); // 180/50% at the right
        QCOMPARE(WheelPicture::PointAt(360).toPoint(), QPoint(99, 174));  // the inputs' side
    }

    // The coloured figures: along each, some pixels take its colour (where no black line crosses).
    void colouredFiguresAreDrawn() {
        WheelPicture picture;
        const QImage image = Render(picture);
        struct Figure {
            const char* name;
            double from, to; // a chord between two marks
            bool (*isColour)(QColor);
        };
        const Figure figures[] = {
            {"green one-third triangle", 0, 120,
             [](QColor c) { return c.green() > c.red() + 60 && c.green() > c.blue() + 60; }},
            {"magenta star", 22.5, 112.5,
             [](QColor c) { return c.red() > c.green() + 60 && c.blue() > c.green() + 60; }},
            {"orange ring", 0, 22.5,
             [](QColor c) { return c.red() > c.blue() + 100 && c.green() > c.blue() + 30; }},
        };
        for (const Figure& f : figures) {
            const QPointF a = WheelPicture::PointAt(f.from);
            const QPointF b = WheelPicture::PointAt(f.to);
            int coloured = 0;
            for (int k = 1; k < 40; ++k) {
                const QPointF p = a + (b - a) * (k / 40.0);
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        coloured += f.isColour(image.pixelColor(p.toPoint() + QPoint(dx, dy)));
            }
            QVERIFY2(coloured >= 10, f.name);
        }
    }

    // The window icon offers the window system three sizes (each one it offers is drawn at
    // start-up), and is drawn at every size a desktop asks for, each at that size; at the small
    // ones fewer lines keep the wheel from turning into a dark blob: within its disc a good part
    // stays light.
    void iconIsClearAtEverySize() {
        const QIcon icon = corvanel::ui::WheelIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>({{16, 16}, {32, 32}, {48, 48}}));
        QList<QSize> expected;
        for (int size : {16, 22, 24, 32, 48, 64, 128})
            expected << QSize(size, size);
        for (const QSize& size : expected) {
            const QImage image = icon.pixmap(size).toImage();
            QCOMPARE(image.size(), size);
            QCOMPARE(image.pixelColor(0, 0).alpha(), 0); // a disc, not a square
            const double r = size.width() / 2.0;
            int inside = 0;
            int light = 0;
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    if (std::hypot(x + 0.5 - r, y + 0.5 - r) < r - 1) {
                        ++inside;
                        light += image.pixelColor(x, y).lightness() > 180;
                    }
            QVERIFY2(light * 4 >= inside, qPrintable(QString::number(size.width())));
        }
    }

    void everyMarkIsLabelled() {
        WheelPicture picture;
        QStringList texts;
        for (const WheelPicture::Mark& m : picture.Marks())
            texts << m.text;
        QCOMPARE(texts.size(), corvanel::DivisionCount + 1); // and the input's, 360/100%
        for (const char* label :
             {"11.25/3.125%", "45/12.5%", "90/25%", "101.25/28.125%", "120/33.33%", "180/50%",
              "240/66.66%", "270/75%", "348.75/96.875%", "360/100%"})
            QVERIFY2(texts.contains(QString::fromUtf8(label)), label);

        // Each label is drawn: there is ink inside its rectangle.
        const QImage image = Render(picture);
        for (const WheelPicture::Mark& m : picture.Marks()) {
            int darkest = 255;
            const QRect r = m.rect.toAlignedRect();
            for (int x = r.left(); x <= r.right(); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    darkest = std::min(darkest, Lightness(image, {x, y}));
            QVERIFY2(darkest < 100, qPrintable(m.text));
        }
    }

    // A press repaints the boxes that changed and nothing of the picture: each box covers
    // what lies beneath it.
    void aPressLeavesThePictureAsItIs() {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents(); // the paints the showing posted, before the spy

        const PaintSpy spy(form.findChild<WheelPicture*>("Image1"));
        form.Box(1)->setText("1");
        form.Box(2)->setText("360");
        QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCoreApplication::processEvents(); // the repaints the press posted
        QVERIFY2(
            spy.Painted().isEmpty(),
            qPrintable(QStringLiteral("%1 rectangles painted").arg(spy.Painted().rectCount())));
        QVERIFY(!form.Box(corvanel::BoxCount)->text().isEmpty()); // the press was made
    }

    // Labels stand outside the circle, inside the picture, clear of each other and of every box
    // and button of the window.
    void labelsAreNeverHidden() {
        Form1 form;
        const auto* picture = form.findChild<WheelPicture*>("Image1");
        QVERIFY(picture);
        QList<QWidget*> controls;
        for (int n = 1; n <= corvanel::BoxCount; ++n)
            controls << form.Box(n);
        for (QPushButton* button : form.findChildren<QPushButton*>())
            controls << button;
        QCOMPARE(controls.size(), corvanel::BoxCount + 2); // and 计算 and 退出

        const QRectF bounds(QPointF(0, 0), QSizeF(picture->size()));
        const auto& marks = picture->Marks();
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const WheelPicture::Mark& m = marks[i];
            QVERIFY2(bounds.contains(m.rect), qPrintable(m.text));
            const QRectF inWindow = m.rect.translated(picture->pos());
            for (const QWidget* c : controls)
                QVERIFY2(!inWindow.intersects(c->geometry()),
                         qPrintable(m.text + " under " + c->objectName()));
            for (std::size_t j = i + 1; j < marks.size(); ++j)
                QVERIFY2(!m.rect.intersects(marks[j].rect),
                         qPrintable(m.text + " on " + marks[j].text));
            // Clear of the circle: no point of the label's area, a tenth of a pixel apart, within
            // the radius of the centre.
            const QPointF c = WheelPicture::Centre;
            for (double x = m.rect.left(); x <= m.rect.right(); x += 0.1)
                for (double y = m.rect.top(); y <= m.rect.bottom(); y += 0.1)
                    if (QLineF(c, QPointF(x, y)).length() <= WheelPicture::Radius)
                        QFAIL(qPrintable(m.text + " on the circle"));
        }
    }

    // A user reads a label to know which boxes are its division's: the labels go round in
    // clockwise order, and each stands by its own pair of boxes (taken from the window).
    void labelsStandInOrderByTheirOwnBoxes() {
        // Its row lies along the picture's bottom edge, where the 270° pair on one side and the
        // 247.5° row on the other leave no free spot at its height: it stands above its own Y box
        // instead, nearer its pair than any other.
        const QStringList offTheirRow{"258.75/71.875%"};

        Form1 form;
        const auto* picture = form.findChild<WheelPicture*>("Image1");
        const auto& marks = picture->Marks();
        QCOMPARE(marks.size(), std::size_t{corvanel::DivisionCount + 1});
        const auto angle = [&](std::size_t i) {
            return corvanel::ui::AngleSeen(WheelPicture::Centre, marks[i].rect.center());
        };
        const std::size_t last = marks.size() - 1; // 360/100%, at the inputs
        for (std::size_t i = 1; i < last; ++i)
            QVERIFY2(angle(i) > angle(i - 1),
                     qPrintable(marks[i].text + " before " + marks[i - 1].text));
        QVERIFY2(angle(last) > angle(last - 1) || angle(last) < angle(0), "360/100%");

        // Each by its own pair's rule, as the placer says: a label that took a fallback may land
        // on a spot that still reads right with this machine's faces, and not with another's.
        for (const auto& mark : marks)
            QCOMPARE(mark.fit, offTheirRow.contains(mark.text) ? corvanel::ui::LabelFit::NearItsPair
                                                               : corvanel::ui::LabelFit::ByItsPair);

        // As a reader finds a label's boxes. Beside a row of boxes, the label stands in its own
        // pair's row: its middle at the height of its own boxes, and of no other pair's on that
        // side, and along its line no other pair's box, stacked or not, is nearer than its own.
        // Elsewhere (over or under a stacked pair, at the inputs, a label off its row), of all
        // the boxes the one whose nearest pixel is nearest the label's middle is one of its own
        // pair. Measured on the boxes as they stand, not by the placer's own rule.
        struct Pair {
            QRect x, y;
            int windowMiddle;
            bool stacked() const { return x.left() == y.left(); }
            bool left() const { return x.center().x() < windowMiddle; }
            bool AtHeight(double h) const {
                return (h >= x.top() && h <= x.bottom()) || (h >= y.top() && h <= y.bottom());
            }
        };
        std::vector<Pair> pairs;
        pairs.reserve(corvanel::WheelDivisions.size() + 1);
        const auto pairOf = [&](int x, int y) {
            return Pair{form.Box(x)->geometry(), form.Box(y)->geometry(), form.width() / 2};
        };
        for (const corvanel::WheelDivision& d : corvanel::WheelDivisions)
            pairs.push_back(pairOf(d.xBox, d.yBox));
        pairs.push_back(pairOf(corvanel::InputXBox, corvanel::InputYBox));
        const auto nearestPixel = [](QPointF p, const QRect& box) {
            double least = 1e9;
            for (int x = box.left(); x <= box.right(); ++x)
                for (int y = box.top(); y <= box.bottom(); ++y)
                    least = std::min(least, QLineF(p, QPointF(x, y)).length());
            return least;
        };
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const QPointF middle = marks[i].rect.center() + picture->pos();
            const Pair& own = pairs[i];
            if (!own.stacked() && i != last && !offTheirRow.contains(marks[i].text)) {
                QVERIFY2(own.AtHeight(middle.y()), qPrintable(marks[i].text + " off its row"));
                for (std::size_t j = 0; j < pairs.size(); ++j)
                    if (j != i && !pairs[j].stacked() && pairs[j].left() == own.left())
                        QVERIFY2(!pairs[j].AtHeight(middle.y()) ||
                                     std::abs(pairs[j].x.center().y() - middle.y()) >
                                         std::abs(own.x.center().y() - middle.y()),
                                 qPrintable(marks[i].text + " in the row of " + marks[j].text));
                // Along its line, the nearest box is its own: no other pair's, stacked or not.
                const auto alongTheLine = [&middle](const QRect& box) {
                    return middle.y() >= box.top() && middle.y() <= box.bottom()
                               ? std::min(std::abs(box.left() - middle.x()),
                                          std::abs(box.right() - middle.x()))
                               : 1e9;
                };
                const double ownAlong = std::min(alongTheLine(own.x), alongTheLine(own.y));
                for (std::size_t j = 0; j < pairs.size(); ++j)
                    if (j != i)
                        QVERIFY2(
                            std::min(alongTheLine(pairs[j].x), alongTheLine(pairs[j].y)) > ownAlong,
                            qPrintable(marks[i].text + " nearer the boxes of " + marks[j].text));
                continue;
            }
            const double ownDistance =
                std::min(nearestPixel(middle, own.x), nearestPixel(middle, own.y));
            for (std::size_t j = 0; j < pairs.size(); ++j)
                if (j != i)
                    QVERIFY2(std::min(nearestPixel(middle, pairs[j].x),
                                      nearestPixel(middle, pairs[j].y)) > ownDistance,
                             qPrintable(marks[i].text + " nearer the boxes of " + marks[j].text));
        }
    }

    // The places are the same in logical pixels on a screen of twice the density: the build's
    // tool prints them at each scale.
    void labelsStandAlikeAtEveryScale() {
        const auto places = [](const char* scale) {
            QProcess tool;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QT_SCALE_FACTOR", scale);
            tool.setProcessEnvironment(env);
            tool.start(QStringLiteral(CORVANEL_PRINT_LABELS), {});
            tool.waitForFinished(30000);
            return QString::fromUtf8(tool.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        };
        const QStringList once = places("1");
        QCOMPARE(once.size(), corvanel::DivisionCount + 1);
        QCOMPARE(places("2"), once);
    }
};

QTEST_MAIN(WheelPictureTest)
#include "WheelPictureTest.moc"
