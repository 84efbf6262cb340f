#include "ui/boxes/Fonts.h"

#include <QFontDatabase>
#include <QPainterPath>
#include <QStringList>

namespace corvanel::ui {

namespace {

// Pixel sizes keep the text inside its fixed-size box whatever the screen's DPI setting says.
constexpr int DefaultPixelSize = 12;
constexpr int TitlePixelSize = 35;     // 26.25 pt at 96 dpi
constexpr int SignaturePixelSize = 16; // 12 pt at 96 dpi

// The font asks for the first face of the list that is installed, and for that one alone: asking
// for a face that is not there, or naming further faces, costs a full fontconfig fallback search
// at start-up, while a glyph the face lacks still finds its face through the system's fallback.
// With none of them installed, the whole list stands and the system's fallback decides.
// The style hint says what the system's fallback should look for where none of the faces is
// there: a sans face for the window's text, a serif one (which, for Chinese, takes in the Song,
// Ming and Kai faces) for the title and the signature.
// A face for the Latin letters, where given, stands before them: the first of its list that is
// installed, none where none is.
QFont MakeFont(const QStringList& preferred, int pixelSize, bool bold, QFont::StyleHint style,
               const QStringList& latin = {}) {
    const QStringList installed = QFontDatabase::families();
    const auto firstInstalled = [&installed](const QStringList& faces) {
        for (const QString& family : faces)
            if (installed.contains(family, Qt::CaseInsensitive))
                return family;
        return QString();
    };
    QStringList families;
    if (const QString letters = firstInstalled(latin); !letters.isEmpty())
        families << letters;
    if (const QString face = firstInstalled(preferred); !face.isEmpty())
        families << face;
    else
        families << preferred;
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleHint(style, QFont::PreferAntialias);
    return font;
}

// A glyph's ink as rendered, or, given outlineInk, that of its outline, kept there.
QRectF GlyphInk(const QRawFont& face, quint32 glyph, QHash<quint32, QRectF>* outlineInk) {
    if (!outlineInk)
        return face.boundingRect(glyph);
    if (const auto known = outlineInk->constFind(glyph); known != outlineInk->cend())
        return *known;
    const QRectF ink = face.pathForGlyph(glyph).boundingRect();
    outlineInk->insert(glyph, ink);
    return ink;
}

} // namespace

QStringList DefaultUiFaces() {
    return {QStringLiteral("Noto Sans CJK SC"),    QStringLiteral("Source Han Sans SC"),
            QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei"),
            QStringLiteral("WenQuanYi Zen Hei"),   QStringLiteral("Droid Sans Fallback"),
            QStringLiteral("AR PL UMing CN")};
}

QStringList TitleFaces() {
    return {QStringLiteral("隶书"), QStringLiteral("LiSu"), QStringLiteral("AR PL UKai CN"),
            QStringLiteral("KaiTi"), QStringLiteral("Noto Serif CJK SC")};
}

// Proportional serif faces with a bold of their own, small ones first: Caladea
// (fonts-crosextra-caladea), Liberation Serif, and DejaVu Serif, which fontconfig brings.
QStringList LatinSerifFaces() {
    return {QStringLiteral("Caladea"), QStringLiteral("Liberation Serif"),
            QStringLiteral("DejaVu Serif")};
}

QStringList SignatureFaces() {
    return {QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
            QStringLiteral("Noto Serif CJK SC")};
}

QGlyphRun PlainGlyphs(const QRawFont& face, const QString& text, qreal* advance) {
    QGlyphRun run;
    const QList<quint32> glyphs = face.glyphIndexesForString(text);
    if (glyphs.contains(0u))
        return run;
    const QList<QPointF> advances = face.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    QPointF pen;
    for (const QPointF& step : advances) {
        positions << pen;
        pen += step;
    }
    run.setRawFont(face);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    if (advance)
        *advance = pen.x();
    return run;
}

PlainText LayOutPlainText(const QRawFont& face, const QString& text,
                          QHash<quint32, QRectF>* outlineInk) {
    PlainText laid;
    laid.glyphs = PlainGlyphs(face, text, &laid.advance);
    const QList<quint32> glyphs = laid.glyphs.glyphIndexes();
    const QList<QPointF> positions = laid.glyphs.positions();
    for (qsizetype g = 0; g < glyphs.size(); ++g)
        laid.ink |= GlyphInk(face, glyphs[g], outlineInk).translated(positions[g]);
    return laid;
}

PlainRuns LayOutPlainRuns(const QList<QRawFont>& faces, const QString& text) {
    PlainRuns laid;
    const auto faceOf = [&faces](char32_t c) -> qsizetype {
        for (qsizetype f = 0; f < faces.size(); ++f)
            if (faces[f].supportsCharacter(c))
                return f;
        return -1;
    };
    const QList<uint> characters = text.toUcs4();
    qsizetype start = 0; // of the stretch of one face, in UTF-16
    for (qsizetype c = 0; c < characters.size();) {
        const qsizetype face = faceOf(characters[c]);
        if (face < 0)
            return {};
        qsizetype end = start;
        while (c < characters.size() && faceOf(characters[c]) == face)
            end += QChar::requiresSurrogates(characters[c++]) ? 2 : 1;
        const PlainText stretch = LayOutPlainText(faces[face], text.mid(start, end - start));
        QGlyphRun run = stretch.glyphs;
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p.rx() += laid.advance;
        run.setPositions(positions);
        laid.runs << run;
        laid.ink |= stretch.ink.translated(laid.advance, 0);
        laid.advance += stretch.advance;
        start = end;
    }
    return laid;
}

QList<QRawFont> RawFacesOf(const QFont& font) {
    if (font.families().size() <= 1) // most of the window's: no need to ask what is installed
        return {RawFontOf(font)};
    QList<QRawFont> faces;
    const QStringList installed = QFontDatabase::families();
    for (const QString& family : font.families()) {
        if (!installed.contains(family, Qt::CaseInsensitive))
            continue;
        QFont one = font;
        one.setFamilies({family});
        faces << RawFontOf(one);
    }
    if (faces.isEmpty())
        faces << RawFontOf(font);
    return faces;
}

const QRawFont& RawFontOf(const QFont& font) {
    static PerFont<QRawFont> made;
    return made.Of(font, [](const QFont& f) { return QRawFont::fromFont(f); });
}

QFont DefaultUiFont() {
    return MakeFont(DefaultUiFaces(), DefaultPixelSize, false, QFont::SansSerif);
}

// The two large faces are TrueType, which FreeType hints with its auto-hinter: that first maps
// every character of the face and then works over each glyph. At these sizes the outlines look
// as well unhinted, and load without that.
QFont TitleFont() {
    QFont font = MakeFont(TitleFaces(), TitlePixelSize, true, QFont::Serif, LatinSerifFaces());
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QFont SignatureFont() {
    QFont font =
        MakeFont(SignatureFaces(), SignaturePixelSize, true, QFont::Serif, LatinSerifFaces());
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

} // namespace corvanel::ui
