// The picture of the wheel behind the ring of boxes: a circle with its 32 spokes, the chords
// between the spoke ends, and a label at every spoke end and at the one-third and two-thirds
// marks. Drawn once for each device pixel ratio and kept; a repaint is a blit.
#pragma once

#include "ui/wheel/LabelPlacement.h"

#include <QGlyphRun>
#include <QPixmap>
#include <QPointF>
#include <QRawFont>
#include <QRectF>
#include <QRegion>
#include <QString>
#include <QTransform>
#include <QWidget>
#include <vector>

namespace corvanel::ui {

class WheelPicture : public QWidget {
    // For its class name: what a screen reader is told of it goes by that.
    Q_OBJECT

public:
    explicit WheelPicture(QWidget* parent = nullptr);

    // A labelled point of the wheel; rect is where its text stands, in picture coordinates.
    struct Mark {
        double position;
        QString text;
        QRectF rect;
        QPointF baseline; // where the text starts, from the rectangle's top-left corner
        QGlyphRun glyphs; // the text's glyphs, from that starting point
        LabelFit fit;     // how well the place reads
    };
    const std::vector<Mark>& Marks() const;

    static constexpr QPointF Centre{246, 174};
    static constexpr double Radius = 147;

    // Draws a division's label and its spoke in the highlight colour, 0 for none: the picture
    // then says which division a box belongs to. Repaints only where they stand.
    void Highlight(int division);
    int Highlighted() const { return highlighted_; }
    // Where a division's label and spoke stand, in the picture's own coordinates.
    QRegion HighlightRegion(int division) const;

    // The point of the circle at a position in degrees, clockwise from the left end of the
    // horizontal diameter.
    static QPointF PointAt(double position, double radius = Radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Places the labels where they are first needed, for the first paint: the costliest step of
    // making the picture then comes after the window is mapped, not before.
    void PlaceLabels() const;
    void Render(qreal devicePixelRatio);
    // The wheel and its labels, with lines of the given width (see DrawWheel).
    void Draw(QPainter& painter, double lineWidth, bool cosmetic) const;
    // One label's glyphs, each on a whole device pixel.
    void DrawLabel(QPainter& painter, const Mark& mark) const;
    // The highlighted division over the picture, within what the painter is clipped to.
    void DrawHighlight(QPainter& painter) const;

    QRawFont labelFace_;
    QTransform labelTransform_; // from a label's glyphs to the picture, at its starting point
    mutable std::vector<Mark> marks_;
    mutable bool placed_ = false;
    QPixmap cache_;
    int highlighted_ = 0;
};

} // namespace corvanel::ui
