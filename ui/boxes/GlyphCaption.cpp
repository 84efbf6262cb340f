/*
 * Lays a caption out again only when its text or font changes, and draws the kept glyphs.
 */
#include "ui/boxes/GlyphCaption.h"

#include <QPainter>

namespace corvanel::ui {

void GlyphCaption::Set(const QString& text, const QFont& font) {
    if (set_ && text == text_ && font == font_)
        return;
    laid_ = LayOutPlainRuns(RawFacesOf(font), text);
    text_ = text;
    font_ = font;
    set_ = true;
}

void GlyphCaption::Draw(QPainter& painter, QPointF start) const {
    // Each run's positions already include the advances before it, so one start serves all.
    for (const QGlyphRun& run : laid_.runs)
        painter.drawGlyphRun(start, run);
}

} // namespace corvanel::ui
