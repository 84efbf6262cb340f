// A short caption drawn straight from its faces' glyphs, never laid out or shaped: each
// character from the first of the font's faces that has it.
//
// The first text a CJK face shapes costs reading the face's shaping tables, far more than a few
// words are worth (docs/design.md has the figure); Chinese, Latin letters and digits need no
// shaping, so the buttons and fixed labels take their glyphs from the face side by side and draw
// them as they are. Where the face lacks a character of the caption, Drawable() is false, and the
// caller draws the caption the ordinary way, with the system's fallback faces.
#pragma once

#include "ui/boxes/Fonts.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace corvanel::ui {

class GlyphCaption {
public:
    // The caption's text in a font, laid out where either has changed.
    void Set(const QString& text, const QFont& font);

    bool Drawable() const { return !laid_.runs.isEmpty(); }
    // How far the caption reaches along its baseline, and the ink its glyphs cover, from the
    // start of the baseline. Only where Drawable().
    qreal Advance() const { return laid_.advance; }
    const QRectF& Ink() const { return laid_.ink; }

    // Draws the glyphs from a starting point of the baseline, in the painter's pen.
    void Draw(QPainter& painter, QPointF start) const;

private:
    QString text_;
    QFont font_;
    bool set_ = false;
    PlainRuns laid_;
};

} // namespace corvanel::ui
