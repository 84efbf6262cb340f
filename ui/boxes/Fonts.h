// The window's fonts, each named explicitly with stand-ins that Debian has: fontconfig's default
// sans face is not to be relied on (the AR PL UKai package bends it to a brush face).
#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QRawFont>
#include <QStringList>
#include <list>
#include <utility>

namespace corvanel::ui {

// Each font names its faces in order of preference and asks for the first that is installed:
// - the default user-interface font, a CJK sans face that shows Chinese well;
// - Label2's, the title: "隶书" first, then a Kai face;
// - Label3's, the signature: "宋体" first, then a Song/Ming face.
// The title and the signature take their Latin letters from a proportional serif face that
// sits with the brush and Song faces: the Latin letters of those are a typewriter's, whose "l"
// reads as a "1" ("Corvane1"). Their Chinese still comes from the 隶书 and 宋体 stand-ins.
QFont DefaultUiFont();
QFont TitleFont();
QFont SignatureFont();
// Their faces, in that order of preference.
QStringList DefaultUiFaces();
QStringList TitleFaces();
QStringList SignatureFaces();
QStringList LatinSerifFaces();

// What is worked out from a font, made once for each font and kept: the window's text boxes and
// captions share one or two fonts, and ask at every layout. The fonts are compared, not looked up
// by their key: building a font's key costs more than finding what was made for it.
template <typename Value> class PerFont {
public:
    // The value made for a font equal to this one, or make(font), kept from then on. The
    // reference stays valid.
    template <typename Make> const Value& Of(const QFont& font, Make&& make) {
        for (const auto& [known, value] : made_)
            if (known == font)
                return value;
        return made_.emplace_back(font, make(font)).second;
    }

private:
    std::list<std::pair<QFont, Value>> made_; // a list: its elements stay where they are
};

// The face a font draws with, as a raw font, made once for each font: making one asks the font
// database to load the face anew each time.
const QRawFont& RawFontOf(const QFont& font);

// Text that needs no shaping (Chinese, Latin letters, digits and signs) laid out straight from a
// face: its glyphs side by side from the start of the baseline, the ink they cover and the
// advance. Empty glyphs where the face lacks a character of the text. The ink is that of the
// glyphs as rendered on this screen; given outlineInk, that of their outlines, unhinted, the same
// on every screen whatever its pixel density, with each glyph's kept there for the next text
// (loading an outline costs far more than drawing the glyph).
struct PlainText {
    QGlyphRun glyphs;
    QRectF ink;
    qreal advance = 0;
};
PlainText LayOutPlainText(const QRawFont& face, const QString& text,
                          QHash<quint32, QRectF>* outlineInk = nullptr);
// Text laid out as LayOutPlainText does, each character from the first of the faces that has
// it: runs of glyphs side by side, one for each stretch of one face. No runs where none of the
// faces has a character of the text.
struct PlainRuns {
    QList<QGlyphRun> runs;
    QRectF ink;
    qreal advance = 0;
};
PlainRuns LayOutPlainRuns(const QList<QRawFont>& faces, const QString& text);
// The faces a font draws with, one for each of its families that is installed, in its order;
// the face it falls back to where none is.
QList<QRawFont> RawFacesOf(const QFont& font);

// The glyphs alone, side by side from the start of the baseline; empty where the face lacks a
// character. They are the glyphs the face maps the characters to, which a PDF's text layer maps
// back to them: a shaper may give the digits of a text with a letter in it other glyphs, which a
// reader of the PDF no longer knows as digits. How far they reach goes to advance, where given.
QGlyphRun PlainGlyphs(const QRawFont& face, const QString& text, qreal* advance = nullptr);

} // namespace corvanel::ui
