#include "ui/wheel/WheelPicture.h"

#include "calc/WheelDivisions.h"
#include "ui/boxes/Contrast.h"
#include "ui/boxes/Fonts.h"
#include "ui/boxes/Layout.h"
#include "ui/wheel/LabelPlacement.h"
#include "ui/wheel/WheelDrawing.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QRawFont>
#include <algorithm>
#include <cmath>

namespace corvanel::ui {

namespace {

constexpr QSize PictureSize = ToPixels(Image1.place).size();
constexpr double LabelPixelSize = 9;
// Labels are drawn in the window's own face, scaled down and slanted to an italic as they are
// painted: a face loaded at another size or style would cost the start-up its loading again.
constexpr double LabelSlant = 0.2;
// A highlighted spoke is drawn this wide over the black one, within a strip this far either side.
constexpr double HighlightSpokeWidth = 2;
constexpr double HighlightSpread = 3;

QRectF InPicture(const Twips& place) {
    return QRectF(ToPixels(place)).translated(-QPointF(ToPixels(Image1.place).topLeft()));
}

BoxPair PairOf(const Twips& first, const Twips& second) {
    const QRectF a = InPicture(first);
    const QRectF b = InPicture(second);
    return {a | b, a.left() == b.left(), (a | b).center().x() < WheelPicture::Centre.x()};
}

// The pair of every mark, in the order of the marks: the divisions, then the input point.
std::vector<BoxPair> MarkPairs() {
    std::vector<BoxPair> pairs;
    pairs.reserve(WheelDivisions.size() + 1);
    for (const WheelDivision& d : WheelDivisions)
        pairs.push_back(PairOf(OutputBoxPlace(d.xBox), OutputBoxPlace(d.yBox)));
    pairs.push_back(PairOf(Text1.place, Text2.place));
    return pairs;
}

// Where the window's boxes lie over the picture, in picture coordinates: labels keep clear.
std::vector<QRectF> BoxesOverPicture() {
    const QRectF picture(QPointF(0, 0), QSizeF(PictureSize));
    std::vector<QRectF> boxes;
    for (int n = 1; n <= BoxCount; ++n)
        if (const QRectF box = InPicture(BoxPlace(n)); box.intersects(picture))
            boxes.push_back(box);
    return boxes;
}

} // namespace

QPointF WheelPicture::PointAt(double position, double radius) {
    return PointOnWheel(Centre, radius, position);
}

WheelPicture::WheelPicture(QWidget* parent) : QWidget(parent) {
    setFixedSize(PictureSize);
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QFont face = DefaultUiFont();
    const double scale = LabelPixelSize / face.pixelSize();
    labelTransform_ = QTransform::fromScale(scale, scale).shear(-LabelSlant, 0);
    labelFace_ = RawFontOf(face);
    for (const WheelDivision& d : WheelDivisions)
        marks_.push_back({d.position, QString::fromStdString(MarkLabel(d)), {}, {}, {}, {}});
    marks_.push_back({InputPosition, QString::fromStdString(InputMarkLabel()), {}, {}, {}, {}});
}

const std::vector<WheelPicture::Mark>& WheelPicture::Marks() const {
    PlaceLabels();
    return marks_;
}

void WheelPicture::PlaceLabels() const {
    if (placed_)
        return;
    placed_ = true;
    const std::vector<BoxPair> pairs = MarkPairs();
    std::vector<LabelRequest> requests;
    QHash<quint32, QRectF> outlineInk;
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        Mark& mark = marks_[i];
        // The labels hold digits and signs only, which need no shaping: their glyphs come
        // straight from the face, laid side by side, and are kept for drawing.
        const PlainText laid = LayOutPlainText(labelFace_, mark.text, &outlineInk);
        mark.glyphs = laid.glyphs;
        // The ink as drawn, small and slanted, with a pixel to spare all round, in whole pixels:
        // from the outlines, so that the places are the same on every screen.
        const QRectF ink = labelTransform_.mapRect(laid.ink).adjusted(-1, -1, 1, 1);
        mark.baseline = -ink.topLeft();
        requests.push_back(
            {mark.position, QSizeF(std::ceil(ink.width()), std::ceil(ink.height())), pairs[i]});
    }
    const LabelScene scene{QRectF(QPointF(0, 0), QSizeF(PictureSize)), Centre, Radius,
                           BoxesOverPicture()};
    const std::vector<PlacedLabel> placed = corvanel::ui::PlaceLabels(scene, requests);
    for (std::size_t i = 0; i < marks_.size(); ++i) {
        marks_[i].rect = placed[i].rect;
        marks_[i].fit = placed[i].fit;
    }
}

void WheelPicture::Render(qreal devicePixelRatio) {
    cache_ = QPixmap((QSizeF(PictureSize) * devicePixelRatio).toSize());
    cache_.setDevicePixelRatio(devicePixelRatio);
    cache_.fill(WheelBackground);
    QPainter p(&cache_);
    // Pixel centres: the horizontal and vertical lines then fall on whole pixels and stay sharp.
    p.translate(0.5, 0.5);
    Draw(p, devicePixelRatio, true);
}

void WheelPicture::Draw(QPainter& p, double lineWidth, bool cosmetic) const {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    DrawWheel(p, Centre, Radius, lineWidth, cosmetic);
    p.setPen(Qt::black);
    for (const Mark& mark : Marks())
        DrawLabel(p, mark);
}

// Every glyph of the labels starts on a whole device pixel: each is then rendered once, not once
// for every fraction of a pixel the labels would bring it at.
void WheelPicture::DrawLabel(QPainter& p, const Mark& mark) const {
    p.save();
    p.translate(mark.rect.topLeft() + mark.baseline);
    p.setTransform(labelTransform_, true);
    const QTransform toDevice = p.deviceTransform();
    const QTransform fromDevice = toDevice.inverted();
    QList<QPointF> positions = mark.glyphs.positions();
    for (QPointF& at : positions) {
        // A 256th of a pixel past the whole pixel, so that rounding back and forth between the
        // transforms never brings a glyph to just short of it, a fraction of its own.
        const QPointF d = toDevice.map(at);
        at = fromDevice.map(QPointF(std::round(d.x()) + 1.0 / 256, std::round(d.y())));
    }
    QGlyphRun run = mark.glyphs;
    run.setPositions(positions);
    p.drawGlyphRun(QPointF(0, 0), run);
    p.restore();
}

void WheelPicture::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    // Into a PDF or onto a printer, the wheel goes as lines and text, to any scale.
    if (p.paintEngine()->type() != QPaintEngine::Raster) {
        p.fillRect(rect(), WheelBackground);
        Draw(p, 1, false);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    if (cache_.isNull() || cache_.devicePixelRatio() != ratio)
        Render(ratio);
    // Only the parts asked for: where a division's light comes or goes, or the picture is
    // uncovered.
    for (const QRect& r : event->region())
        p.drawPixmap(r, cache_,
                     QRectF(QRectF(r).topLeft() * ratio, QSizeF(r.size()) * ratio).toRect());
    if (highlighted_ != 0) {
        p.setClipRegion(event->region());
        DrawHighlight(p);
    }
}

QRegion WheelPicture::HighlightRegion(int division) const {
    if (division < 1 || division > DivisionCount)
        return {};
    const Mark& mark = Marks()[static_cast<std::size_t>(division - 1)];
    // The spoke as a thin strip of a few pixels either side, not its whole bounding box.
    const QPointF along = (PointAt(mark.position) - Centre) * (HighlightSpread / Radius);
    const QPointF across(-along.y(), along.x());
    const QPointF start = Centre - along;
    const QPointF end = PointAt(mark.position) + along;
    const QPolygonF strip{start + across, end + across, end - across, start - across};
    return QRegion(strip.toPolygon()) + mark.rect.toAlignedRect().adjusted(-1, -1, 1, 1);
}

void WheelPicture::Highlight(int division) {
    if (division == highlighted_)
        return;
    const QRegion changed = HighlightRegion(highlighted_) + HighlightRegion(division);
    highlighted_ = division;
    update(changed);
}

void WheelPicture::DrawHighlight(QPainter& p) const {
    const Mark& mark = Marks()[static_cast<std::size_t>(highlighted_ - 1)];
    // The palette's highlight, made dark enough where it would vanish on the white disc (the
    // yellow of a high-contrast palette): the spoke as a graphic, the label further as text.
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor colour = Contrasting(highlight, WheelBackground);
    const QColor text = Contrasting(highlight, WheelBackground, TextContrast);
    p.save();
    // The label on a clean background: nothing else stands where a label does.
    p.fillRect(mark.rect.toAlignedRect(), WheelBackground);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(0.5, 0.5); // as the picture is drawn: lines on pixel centres
    // Wide enough to cover the black spoke's antialiased edges.
    p.setPen(QPen(colour, HighlightSpokeWidth));
    p.drawLine(Centre, PointAt(mark.position));
    p.setPen(text);
    DrawLabel(p, mark);
    p.restore();
}

} // namespace corvanel::ui
