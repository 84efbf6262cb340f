#include "ui/wheel/LabelPlacement.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <optional>
#include <tuple>

namespace corvanel::ui {

namespace {

// How far a label may stray from where it would stand, in pixels along its row and across it,
// and how much a step across costs against a step along: a row's label keeps close to its
// row's height, a stacked pair's label may stand above, below or beside it.
struct Reach {
    int along;
    int across;
    int acrossCost;
};
constexpr Reach RowReach{120, 8, 4};
constexpr Reach PairReach{60, 40, 1};
// Where no spot by its own pair is free: far enough to find one in order.
constexpr Reach WideReach{160, 30, 2};
// How far, in degrees seen from the centre, a label may stand from its own ray while it keeps
// the order: beyond it, a label would be read with its neighbours' boxes.
constexpr double MaxDrift = 22.5;
// The gap every label keeps from the circle, the boxes and the other labels.
constexpr double Clearance = 1;

bool Overlap(const QRectF& a, const QRectF& b) {
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
           b.top() < a.bottom();
}

// QRectF::contains, inline: the search asks it of thousands of spots.
bool Inside(const QRectF& r, const QRectF& bounds) {
    return r.left() >= bounds.left() && r.right() <= bounds.right() && r.top() >= bounds.top() &&
           r.bottom() <= bounds.bottom();
}

// The square of the distance between two rectangles: compared, not measured, so no root is
// taken for the thousands of spots the search tries.
double SquaredDistanceBetween(const QRectF& a, const QRectF& b) {
    const double dx = std::max({a.left() - b.right(), 0.0, b.left() - a.right()});
    const double dy = std::max({a.top() - b.bottom(), 0.0, b.top() - a.bottom()});
    return dx * dx + dy * dy;
}

// The square of the distance from a point to the nearest point of a rectangle.
double SquaredDistanceToPoint(const QRectF& r, QPointF p) {
    const double dx = std::max({r.left() - p.x(), 0.0, p.x() - r.right()});
    const double dy = std::max({r.top() - p.y(), 0.0, p.y() - r.bottom()});
    return dx * dx + dy * dy;
}

// Calls visit(along, across) for every offset within reach, cheapest first, until it returns
// true; returns whether one did. Made in order of cost, so nothing needs sorting.
template <typename Visit> bool ForEachOffset(const Reach& reach, Visit&& visit) {
    const int highest = reach.along + reach.acrossCost * reach.across;
    for (int cost = 0; cost <= highest; ++cost) {
        for (int across = -reach.across; across <= reach.across; ++across) {
            const int along = cost - reach.acrossCost * std::abs(across);
            if (along < 0 || along > reach.along)
                continue;
            if (visit(-along, across) || (along != 0 && visit(along, across)))
                return true;
        }
    }
    return false;
}

class Placer {
public:
    Placer(const LabelScene& scene, const std::vector<LabelRequest>& labels)
        : scene_(scene), labels_(labels) {}

    // Places the labels one after another in the given order.
    std::vector<PlacedLabel> Run(const std::vector<std::size_t>& order);

    // Whether label i has a free spot by its own pair among the boxes alone.
    bool FitsByItsPairAlone(std::size_t i);

private:
    // No label placed.
    void Reset();
    QPointF Start(std::size_t i) const;
    // The angle of a spot for label i, taken within half a turn of its own position.
    double Angle(std::size_t i, const QRectF& r) const;
    // The angles that label i must lie strictly between to keep the order with those placed.
    std::pair<double, double> OrderBounds(std::size_t i) const;
    bool IsFree(const QRectF& r, const std::vector<QRectF>& near) const;
    // By its own pair: with rowRule, nearer its row's centre line than any other row's on the
    // same half; without, nearer its own pair than any other.
    bool ByOwnPair(std::size_t i, const QRectF& r, bool rowRule) const;

    // What the search for one label's spot goes by: where it would stand, the boxes within its
    // reach, and the angles the labels placed leave it.
    struct Search {
        std::size_t label;
        QPointF start;
        QPointF half;
        std::vector<QRectF> near;
        double lower;
        double upper;
        bool row; // a row's label: the input point's is a pair's
        QRectF At(int along, int across) const {
            return {start + QPointF(along, across) - half, QSizeF(2 * half.x(), 2 * half.y())};
        }
    };
    Search Begin(std::size_t i) const;
    bool InOrder(const Search& s, const QRectF& r) const;
    // The cheapest free spot within reach that accepts takes.
    template <typename Accepts>
    std::optional<QRectF> Find(const Search& s, const Reach& within, Accepts&& accepts) const;

    // The levels of the search, best first; each is tried where the one before found nothing.
    // By its own pair, in order: by its row for a row's label, nearest its pair for the others.
    std::optional<QRectF> ByItsPair(const Search& s) const;
    // A row's label, in order and nearer its own pair than any other, off its row.
    std::optional<QRectF> NearItsPair(const Search& s) const;
    // In order, wherever the reach allows.
    std::optional<QRectF> InOrderOnly(const Search& s) const;
    // Anywhere free within reach.
    std::optional<QRectF> AnywhereFree(const Search& s) const;
    // The levels after the first, in turn.
    std::optional<PlacedLabel> Fallback(const Search& s) const;

    // Places label i at its best spot; with onlyByItsPair, tries no other (leaving it Nowhere).
    void Place(std::size_t i, bool onlyByItsPair = false);

    const LabelScene& scene_;
    const std::vector<LabelRequest>& labels_;
    std::vector<PlacedLabel> placed_;
    std::vector<bool> done_;
    std::vector<double> angles_;
    std::vector<QRectF> taken_;
    // What the search among the boxes alone found for each label, once it has looked: its best
    // spot by its own pair, or none.
    struct AloneSpot {
        bool looked = false;
        std::optional<QRectF> spot;
    };
    std::vector<AloneSpot> alone_ = std::vector<AloneSpot>(labels_.size());
};

void Placer::Reset() {
    placed_.assign(labels_.size(), {});
    done_.assign(labels_.size(), false);
    angles_.assign(labels_.size(), 0);
    taken_.clear();
}

std::vector<PlacedLabel> Placer::Run(const std::vector<std::size_t>& order) {
    Reset();
    for (std::size_t i : order)
        Place(i);
    return placed_;
}

// Just outside the circle on the label's ray, the label's middle a half size further out; for a
// row, at the row's height as far as the picture allows.
QPointF Placer::Start(std::size_t i) const {
    const LabelRequest& label = labels_[i];
    const QPointF outward = Outward(label.position);
    const QPointF anchor = scene_.centre + (scene_.radius + 3) * outward;
    const QPointF half(label.size.width() / 2, label.size.height() / 2);
    QPointF start(anchor.x() + outward.x() * half.x(), anchor.y() + outward.y() * half.y());
    if (!label.pair.stacked)
        start.setY(std::clamp(label.pair.rect.center().y(), scene_.bounds.top() + half.y(),
                              scene_.bounds.bottom() - half.y()));
    return {std::round(start.x()), std::round(start.y())};
}

double Placer::Angle(std::size_t i, const QRectF& r) const {
    const double a = AngleSeen(scene_.centre, r.center());
    return a + 360 * std::round((labels_[i].position - a) / 360);
}

std::pair<double, double> Placer::OrderBounds(std::size_t i) const {
    const std::size_t n = labels_.size();
    double lower = -1e9;
    double upper = 1e9;
    for (std::size_t step = 1; step < n; ++step) {
        const std::size_t j = (i + n - step) % n;
        if (done_[j]) {
            lower = angles_[j] - (j > i ? 360 : 0);
            break;
        }
    }
    for (std::size_t step = 1; step < n; ++step) {
        const std::size_t j = (i + step) % n;
        if (done_[j]) {
            upper = angles_[j] + (j < i ? 360 : 0);
            break;
        }
    }
    return {lower, upper};
}

bool Placer::IsFree(const QRectF& r, const std::vector<QRectF>& near) const {
    const double clear = scene_.radius + 1 + Clearance;
    if (!Inside(r, scene_.bounds) || SquaredDistanceToPoint(r, scene_.centre) < clear * clear)
        return false;
    const QRectF margin = r.adjusted(-Clearance, -Clearance, Clearance, Clearance);
    const auto hits = [&](const QRectF& other) { return Overlap(margin, other); };
    return std::none_of(near.begin(), near.end(), hits) &&
           std::none_of(taken_.begin(), taken_.end(), hits);
}

bool Placer::ByOwnPair(std::size_t i, const QRectF& r, bool rowRule) const {
    const BoxPair& own = labels_[i].pair;
    const double ownRowDistance = std::abs(r.center().y() - own.rect.center().y());
    const double ownPairDistance = SquaredDistanceBetween(r, own.rect);
    // As a reader follows a row label's line to its boxes: no box of another pair on that line
    // nearer, by a pixel to spare (a box's last column of pixels lies a pixel inside its edge).
    const QPointF middle = r.center();
    const auto alongTheLine = [&middle](const QRectF& box) {
        return middle.y() >= box.top() && middle.y() <= box.bottom()
                   ? std::max({box.left() - middle.x(), 0.0, middle.x() - box.right()})
                   : 1e9;
    };
    const double ownReach = alongTheLine(own.rect) + 1;
    for (std::size_t j = 0; j < labels_.size(); ++j) {
        const BoxPair& other = labels_[j].pair;
        if (j == i)
            continue;
        if (!rowRule) {
            if (SquaredDistanceBetween(r, other.rect) <= ownPairDistance)
                return false;
        } else if ((!other.stacked && other.left == own.left &&
                    std::abs(r.center().y() - other.rect.center().y()) <= ownRowDistance) ||
                   alongTheLine(other.rect) <= ownReach) {
            return false;
        }
    }
    return true;
}

bool Placer::FitsByItsPairAlone(std::size_t i) {
    Reset();
    Place(i, true);
    const bool fits = placed_[i].fit == LabelFit::ByItsPair;
    alone_[i] = {true, fits ? std::optional(placed_[i].rect) : std::nullopt};
    return fits;
}

Placer::Search Placer::Begin(std::size_t i) const {
    const LabelRequest& label = labels_[i];
    Search s{i,
             Start(i),
             QPointF(label.size.width() / 2, label.size.height() / 2),
             {},
             0,
             0,
             !label.pair.stacked && i + 1 != labels_.size()};
    // Only the boxes within reach of this label can be in its way.
    const QRectF reach =
        QRectF(s.start, QSizeF(0, 0))
            .adjusted(-WideReach.along - label.size.width(),
                      -WideReach.across - label.size.height(), WideReach.along + label.size.width(),
                      WideReach.across + label.size.height());
    std::copy_if(scene_.boxes.begin(), scene_.boxes.end(), std::back_inserter(s.near),
                 [&](const QRectF& b) { return Overlap(b, reach); });
    std::tie(s.lower, s.upper) = OrderBounds(i);
    return s;
}

bool Placer::InOrder(const Search& s, const QRectF& r) const {
    const double a = Angle(s.label, r);
    return a > s.lower && a < s.upper && std::abs(a - labels_[s.label].position) <= MaxDrift;
}

template <typename Accepts>
std::optional<QRectF> Placer::Find(const Search& s, const Reach& within, Accepts&& accepts) const {
    std::optional<QRectF> found;
    ForEachOffset(within, [&](int along, int across) {
        const QRectF r = s.At(along, across);
        if (!IsFree(r, s.near) || !accepts(r))
            return false;
        found = r;
        return true;
    });
    return found;
}

std::optional<QRectF> Placer::ByItsPair(const Search& s) const {
    // Among more labels the spots acceptable are fewer, met in the same order: a label short of
    // a spot by its pair among the boxes alone is short still, and its best spot there, if it is
    // still free and in order, is the best still.
    const AloneSpot& alone = alone_[s.label];
    if (alone.looked && !alone.spot)
        return std::nullopt;
    if (alone.spot && InOrder(s, *alone.spot) && IsFree(*alone.spot, {}))
        return alone.spot;
    return Find(s, s.row ? RowReach : PairReach,
                [&](const QRectF& r) { return InOrder(s, r) && ByOwnPair(s.label, r, s.row); });
}

std::optional<QRectF> Placer::NearItsPair(const Search& s) const {
    if (!s.row)
        return std::nullopt;
    return Find(s, WideReach,
                [&](const QRectF& r) { return InOrder(s, r) && ByOwnPair(s.label, r, false); });
}

std::optional<QRectF> Placer::InOrderOnly(const Search& s) const {
    return Find(s, WideReach, [&](const QRectF& r) { return InOrder(s, r); });
}

std::optional<QRectF> Placer::AnywhereFree(const Search& s) const {
    return Find(s, WideReach, [](const QRectF&) { return true; });
}

std::optional<PlacedLabel> Placer::Fallback(const Search& s) const {
    if (const std::optional<QRectF> near = NearItsPair(s))
        return PlacedLabel{*near, LabelFit::NearItsPair};
    if (const std::optional<QRectF> ordered = InOrderOnly(s))
        return PlacedLabel{*ordered, LabelFit::InOrder};
    if (const std::optional<QRectF> free = AnywhereFree(s))
        return PlacedLabel{*free, LabelFit::Anywhere};
    return std::nullopt;
}

void Placer::Place(std::size_t i, bool onlyByItsPair) {
    const Search s = Begin(i);
    PlacedLabel placed{s.At(0, 0), LabelFit::Nowhere}; // left where it would stand
    if (const std::optional<QRectF> spot = ByItsPair(s))
        placed = {*spot, LabelFit::ByItsPair};
    else if (!onlyByItsPair) // the search among the boxes alone asks for no more
        placed = Fallback(s).value_or(placed);
    placed_[i] = placed;
    done_[i] = true;
    angles_[i] = Angle(i, placed.rect);
    taken_.push_back(placed.rect);
}

} // namespace

// Labels whose boxes leave them no spot by their own pair, even with no other label placed, go
// first: the spots near their pairs are few, and a neighbour with spots to spare would take
// them. The rest follow in clockwise order.
std::vector<PlacedLabel> PlaceLabels(const LabelScene& scene,
                                     const std::vector<LabelRequest>& labels) {
    Placer placer(scene, labels);
    std::vector<std::size_t> order(labels.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_partition(order.begin(), order.end(),
                          [&](std::size_t i) { return !placer.FitsByItsPairAlone(i); });
    return placer.Run(order);
}

} // namespace corvanel::ui
