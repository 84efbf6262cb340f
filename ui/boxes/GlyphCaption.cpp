/*
 * Lays a caption's glyphs out once and draws them again at each paint.
 */
#include "GlyphCaption.h"

#include <QPainter>

namespace corvanel::ui {

void GlyphCaption::Set(const QString& text, const QFont& font) {
    // Without set_, an empty first text could match the untouched members.
    if (set_ && text == text_ && font == font_)
        return;
    laid_ = LayOutPlainText(RawFontOf(font), text);
    text_ = text;
    font_ = font;
    set_ = true;
}

void GlyphCaption::Draw(QPainter& painter, QPointF start) const {
    painter.drawGlyphRun(start, laid_.glyphs);
}

} // namespace corvanel::ui
