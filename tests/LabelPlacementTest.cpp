// The label placer's levels on small scenes of its own, each reached in turn as the free spots
// around a label go: by its pair, near it off its row, in order only, anywhere, nowhere. The
// wheel's own labels all stand by their pairs with this machine's faces (WheelPictureTest), and
// a face of other sizes may need the rest.
#include "ui/wheel/LabelPlacement.h"

#include <QtTest>

using namespace corvanel::ui;

namespace {

const QRectF Bounds(0, 0, 400, 300);
const QPointF Centre(200, 150);
constexpr double Radius = 60;
const QSizeF Size(30, 8);

// A row's label at the upper left, then the input point's stacked pair at the left.
const BoxPair Row{QRectF(60, 90, 60, 10), false, true};
const BoxPair Input{QRectF(20, 140, 30, 25), true, true};
// A stacked pair far in the corner, and one that lies nearer the first label's spots.
const BoxPair Far{QRectF(0, 0, 10, 10), true, true};
const BoxPair Close{QRectF(100, 60, 60, 60), true, true};

bool Free(const QRectF& label, const std::vector<QRectF>& boxes) {
    for (const QRectF& box : boxes)
        if (label.intersects(box))
            return false;
    const QPointF nearest(std::clamp(Centre.x(), label.left(), label.right()),
                          std::clamp(Centre.y(), label.top(), label.bottom()));
    return QLineF(Centre, nearest).length() > Radius && Bounds.contains(label);
}

} // namespace

class LabelPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void eachLevelInTurn_data() {
        QTest::addColumn<std::vector<QRectF>>("boxes");
        QTest::addColumn<std::vector<LabelRequest>>("labels");
        QTest::addColumn<LabelFit>("fit");
        const std::vector<LabelRequest> row{{45, Size, Row}, {360, Size, Input}};
        const std::vector<LabelRequest> stacked{{45, Size, Far}, {360, Size, Close}};
        QTest::newRow("room by its row") << std::vector<QRectF>{} << row << LabelFit::ByItsPair;
        QTest::newRow("its row's height taken")
            << std::vector<QRectF>{QRectF(0, 80, 200, 24)} << row << LabelFit::NearItsPair;
        QTest::newRow("every spot nearer another pair")
            << std::vector<QRectF>{} << stacked << LabelFit::InOrder;
        QTest::newRow("every spot in order taken")
            << std::vector<QRectF>{QRectF(0, 0, 200, 150)} << stacked << LabelFit::Anywhere;
        QTest::newRow("nothing free") << std::vector<QRectF>{Bounds} << row << LabelFit::Nowhere;
    }
    void eachLevelInTurn() {
        QFETCH(std::vector<QRectF>, boxes);
        QFETCH(std::vector<LabelRequest>, labels);
        QFETCH(LabelFit, fit);
        const std::vector<PlacedLabel> placed =
            PlaceLabels({Bounds, Centre, Radius, boxes}, labels);
        QCOMPARE(placed.front().fit, fit);
        const QRectF& label = placed.front().rect;
        QCOMPARE(label.size(), Size);
        if (fit == LabelFit::Nowhere) {
            // Where it would stand with room by its row: over whatever is there.
            const QRectF open = PlaceLabels({Bounds, Centre, Radius, {}}, labels).front().rect;
            QCOMPARE(label.topLeft(), open.topLeft());
            return;
        }
        QVERIFY(Free(label, boxes));
        QVERIFY(!label.intersects(placed.back().rect));
        const double angle = AngleSeen(Centre, label.center());
        if (fit != LabelFit::Anywhere)
            QVERIFY2(std::abs(angle - 45) <= 22.5, qPrintable(QString::number(angle)));
        else
            QVERIFY2(std::abs(angle - 45) > 22.5, qPrintable(QString::number(angle)));
    }
};

QTEST_APPLESS_MAIN(LabelPlacementTest)
#include "LabelPlacementTest.moc"
