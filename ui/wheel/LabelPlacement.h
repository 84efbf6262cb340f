// Where the wheel's labels stand, so that a person reads each beside its own boxes.
#pragma once

#include "ui/wheel/WheelGeometry.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <vector>

namespace corvanel::ui {

// A mark's pair of boxes: a division's two, or the two input boxes.
struct BoxPair {
    QRectF rect;  // both boxes together
    bool stacked; // one above the other; otherwise side by side as a row
    bool left;    // on the left half of the wheel
};

// What the labels are placed among, in picture coordinates.
struct LabelScene {
    QRectF bounds;             // the picture: every label stays inside it
    QPointF centre;            // the wheel's centre
    double radius;             // the circle, which every label keeps outside
    std::vector<QRectF> boxes; // the boxes that lie over the picture, which no label touches
};

// A label to place: its mark's position in degrees, the size of its text and its own pair.
// Labels are given in clockwise order, the input point's (at 360) last.
struct LabelRequest {
    double position;
    QSizeF size;
    BoxPair pair;
};

// How well a label could be placed, best first.
enum class LabelFit {
    ByItsPair,   // in order and by its own pair
    NearItsPair, // a row's label in order, off its row but nearer its own pair than any other
    InOrder,     // in order, but no free spot by its own pair
    Anywhere,    // no free spot in order
    Nowhere,     // no free spot at all: left where it would stand, over whatever is there
};

struct PlacedLabel {
    QRectF rect;
    LabelFit fit;
};

// The labels' places, each free (inside the picture, outside the circle, clear of the boxes and
// of the other labels by a pixel), and read as a person reads them where the boxes leave room:
// - in order: seen from the centre, each label comes clockwise after the one before, and stands
//   within two divisions' width of its own ray;
// - by its own pair: a row's label stands nearer its row's centre line than any other row's on
//   the same half of the wheel, and along its line no other pair's box nearer than its own; a
//   stacked pair's label and the input point's stand nearer their own pair than any other.
// Each label takes the spot nearest to where it would stand just outside the circle on its own
// ray (at its row's height, for a row) that keeps both rules. Failing that, a row's label keeps
// the order and stands nearer its own pair than any other; failing that, order alone. Places
// are in whole or half pixels and depend only on the request, never on the screen.
std::vector<PlacedLabel> PlaceLabels(const LabelScene& scene,
                                     const std::vector<LabelRequest>& labels);

} // namespace corvanel::ui
