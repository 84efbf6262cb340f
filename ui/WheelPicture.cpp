#include "WheelPicture.h"

#include "Fonts.h"
#include "Layout.h"
#include "WheelDivisions.h"
#include "WheelDrawing.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

namespace corvanel::ui {

namespace {

constexpr QSize PictureSize{500, 350};
constexpr QColor Background{252, 252, 250};
constexpr double LabelPixelSize = 9;
// Labels are drawn in the window's own face, scaled down and slanted to an italic as they are
// painted: a face loaded at another size or style would cost more at start-up than the whole
// picture takes to draw.
constexpr double LabelSlant = 0.2;

// Where the boxes lie over the picture, in picture coordinates: labels must keep clear of them.
std::vector<QRectF> BoxesOverPicture() {
    const QPointF origin = ToPixels(Image1.place).topLeft();
    const QRectF picture(QPointF(0, 0), QSizeF(PictureSize));
    std::vector<QRectF> boxes;
    const auto add = [&](const Twips& place) {
        const QRectF box = QRectF(ToPixels(place)).translated(-origin);
        if (box.intersects(picture))
            boxes.push_back(box);
    };
    add(Text1.place);
    add(Text2.place);
    for (int n = 3; n <= BoxCount; ++n)
        add(OutputBoxPlace(n));
    return boxes;
}

// The distance from the centre to the nearest point of a rectangle.
double DistanceToCentre(const QRectF& r) {
    const QPointF c = WheelPicture::Centre;
    const double dx = std::max({r.left() - c.x(), 0.0, c.x() - r.right()});
    const double dy = std::max({r.top() - c.y(), 0.0, c.y() - r.bottom()});
    return std::hypot(dx, dy);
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
    labelFace_ = QRawFont::fromFont(face);
    for (const WheelDivision& d : WheelDivisions)
        marks_.push_back({d.position, QString::fromStdString(MarkLabel(d)), {}, {}, {}});
    marks_.push_back({InputPosition, QString::fromStdString(InputMarkLabel()), {}, {}, {}});
    PlaceLabels();
}

// Each label stands just outside the circle on its own ray. Where that spot is taken by a box or
// another label, or runs off the picture, the nearest free spot further out or to either side is
// taken instead. Labels are placed one after another; should one find no room, they are placed
// again with the hardest first.
void WheelPicture::PlaceLabels() {
    const std::vector<QRectF> boxes = BoxesOverPicture();
    const QRectF bounds(QPointF(0, 0), QSizeF(PictureSize));

    // The labels hold digits and signs only, which need no shaping: their glyphs come straight
    // from the face, laid side by side, and are kept for drawing.
    std::vector<QSizeF> sizes;
    for (Mark& mark : marks_) {
        const PlainText laid = LayOutPlainText(labelFace_, mark.text);
        mark.glyphs = laid.glyphs;
        // The ink as drawn, small and slanted, with a pixel to spare all round.
        const QRectF ink = labelTransform_.mapRect(laid.ink).adjusted(-1, -1, 1, 1);
        mark.baseline = -ink.topLeft();
        sizes.push_back(ink.size());
    }

    struct Offset {
        double out;
        double side;
    };
    std::vector<Offset> offsets;
    for (double out = 0; out <= 40; out += 2)
        for (double side = -80; side <= 80; side += 2)
            offsets.push_back({out, side});
    std::stable_sort(offsets.begin(), offsets.end(), [](const Offset& a, const Offset& b) {
        return a.out + std::abs(a.side) < b.out + std::abs(b.side);
    });

    const auto overlaps = [](const QRectF& a, const QRectF& b) {
        return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
               b.top() < a.bottom();
    };

    // Places the labels in the given order; returns how many found no free spot, and for each
    // label how many spots it tried.
    std::vector<QRectF> taken;
    std::vector<QRectF> near;
    const auto placeAll = [&](const std::vector<std::size_t>& order, std::vector<int>& effort) {
        taken.clear();
        int failures = 0;
        for (std::size_t i : order) {
            Mark& mark = marks_[i];
            const QSizeF size = sizes[i];
            const QPointF outward = PointOnWheel(QPointF(0, 0), 1, mark.position);
            const QPointF along(-outward.y(), outward.x());
            const QPointF half(size.width() / 2, size.height() / 2);
            // Only the boxes within reach of this label can be in its way.
            const QRectF reach =
                QRectF(PointAt(mark.position), QSizeF(0, 0)).adjusted(-160, -160, 160, 160);
            near.clear();
            std::copy_if(boxes.begin(), boxes.end(), std::back_inserter(near),
                         [&](const QRectF& b) { return overlaps(b, reach); });
            const auto isFree = [&](const QRectF& r) {
                if (!bounds.contains(r) || DistanceToCentre(r) < Radius + 2)
                    return false;
                const QRectF margin = r.adjusted(-1, -1, 1, 1);
                const auto hits = [&](const QRectF& other) { return overlaps(margin, other); };
                return std::none_of(near.begin(), near.end(), hits) &&
                       std::none_of(taken.begin(), taken.end(), hits);
            };
            // The rectangle lies outward of its anchor point, centred on the ray.
            const QPointF start = PointAt(mark.position, Radius + 3);
            const auto rectAt = [&](const Offset& o) {
                const QPointF anchor = start + o.out * outward + o.side * along;
                const QPointF centre(anchor.x() + outward.x() * half.x(),
                                     anchor.y() + outward.y() * half.y());
                return QRectF(centre - half, size);
            };
            effort[i] = 0;
            mark.rect = rectAt(offsets.front());
            const auto free = std::find_if(offsets.begin(), offsets.end(), [&](const Offset& o) {
                ++effort[i];
                return isFree(rectAt(o));
            });
            if (free != offsets.end())
                mark.rect = rectAt(*free);
            else
                ++failures;
            taken.push_back(mark.rect);
        }
        return failures;
    };

    std::vector<std::size_t> order(marks_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::vector<int> effort(marks_.size());
    if (placeAll(order, effort) == 0)
        return;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return effort[a] > effort[b]; });
    placeAll(order, effort);
}

void WheelPicture::Render(qreal devicePixelRatio) {
    cache_ = QPixmap((QSizeF(PictureSize) * devicePixelRatio).toSize());
    cache_.setDevicePixelRatio(devicePixelRatio);
    cache_.fill(Background);

    QPainter p(&cache_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Pixel centres: the horizontal and vertical lines then fall on whole pixels and stay sharp.
    p.translate(0.5, 0.5);

    DrawWheel(p, Centre, Radius, devicePixelRatio, true);

    p.setPen(Qt::black);
    for (const Mark& mark : marks_) {
        p.setTransform(labelTransform_ *
                       QTransform::fromTranslate(mark.rect.left() + mark.baseline.x(),
                                                 mark.rect.top() + mark.baseline.y()));
        p.drawGlyphRun(QPointF(0, 0), mark.glyphs);
    }
}

void WheelPicture::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    if (cache_.isNull() || cache_.devicePixelRatio() != ratio)
        Render(ratio);
    // Only the parts asked for: after a press, the scattered places beneath the changed boxes.
    QPainter p(this);
    for (const QRect& r : event->region())
        p.drawPixmap(r, cache_,
                     QRectF(QRectF(r).topLeft() * ratio, QSizeF(r.size()) * ratio).toRect());
}

} // namespace corvanel::ui
