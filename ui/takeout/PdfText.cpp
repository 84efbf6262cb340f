#include "PdfText.h"

#include <QChar>
#include <QString>

namespace corvanel::ui {

namespace {

constexpr char16_t FirstRadical = 0x2F00;
constexpr char16_t LastRadical = 0x2FD5;

// What a character map of Qt's PDF writer starts and ends with; it writes them uncompressed.
constexpr char MapStart[] = "begincmap";
constexpr char MapEnd[] = "endcmap";

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The four hex digits at `at`, or -1.
int CodeAt(const QByteArray& pdf, qsizetype at) {
    int code = 0;
    for (qsizetype i = at; i < at + 4; ++i) {
        const int digit = HexValue(pdf[i]);
        if (digit < 0)
            return -1;
        code = code * 16 + digit;
    }
    return code;
}

// The ideograph a Kangxi radical stands for, by Unicode's decomposition; 0 for any other code.
char16_t IdeographOf(int code) {
    if (code < FirstRadical || code > LastRadical)
        return 0;
    const QString decomposed = QChar(static_cast<char16_t>(code)).decomposition();
    return decomposed.size() == 1 ? decomposed[0].unicode() : 0;
}

// The codes "<XXXX>" of one map, each radical replaced in place.
void MapRadicals(QByteArray& pdf, qsizetype from, qsizetype to) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (qsizetype i = from; i + 5 < to; ++i) {
        if (pdf[i] != '<' || pdf[i + 5] != '>')
            continue;
        const char16_t ideograph = IdeographOf(CodeAt(pdf, i + 1));
        if (ideograph == 0)
            continue;
        for (int k = 0; k < 4; ++k)
            pdf[i + 1 + k] = Hex[(ideograph >> (12 - 4 * k)) & 0xF];
        i += 5;
    }
}

} // namespace

QByteArray WithIdeographsForRadicals(QByteArray pdf) {
    qsizetype at = 0;
    while ((at = pdf.indexOf(MapStart, at)) >= 0) {
        const qsizetype end = pdf.indexOf(MapEnd, at);
        if (end < 0)
            break;
        MapRadicals(pdf, at, end);
        at = end;
    }
    return pdf;
}

} // namespace corvanel::ui
