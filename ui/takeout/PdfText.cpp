#include "ui/takeout/PdfText.h"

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

// The radicals of the CJK Radicals Supplement that the faces the program uses (Noto Sans and
// Serif CJK SC, AR PL UKai and UMing) draw with an ideograph's own glyph, and that ideograph:
// "第 1 页" would otherwise read "第 1 ⻚". Unicode gives these no decomposition. Read off the
// faces' character maps, glyph by glyph.
struct SupplementRadical {
    char16_t radical;
    char16_t ideograph;
};
constexpr SupplementRadical SupplementRadicals[] = {
    {0x2E82, 0x4E5B}, {0x2E83, 0x4E5A}, {0x2E85, 0x4EBB}, {0x2E89, 0x5202}, {0x2E8E, 0x5140},
    {0x2E8F, 0x5C23}, {0x2E90, 0x5C22}, {0x2E92, 0x5DF3}, {0x2E93, 0x5E7A}, {0x2E94, 0x5F51},
    {0x2E95, 0x5F50}, {0x2E96, 0x5FC4}, {0x2E98, 0x624C}, {0x2E99, 0x6535}, {0x2E9B, 0x65E1},
    {0x2E9E, 0x6B7A}, {0x2E9F, 0x6BCD}, {0x2EA0, 0x6C11}, {0x2EA1, 0x6C35}, {0x2EA3, 0x706C},
    {0x2EA4, 0x722B}, {0x2EA6, 0x4E2C}, {0x2EA8, 0x72AD}, {0x2EAB, 0x7F52}, {0x2EAD, 0x793B},
    {0x2EAF, 0x7CF9}, {0x2EB0, 0x7E9F}, {0x2EB1, 0x7F53}, {0x2EB2, 0x7F52}, {0x2EB9, 0x8002},
    {0x2EBA, 0x8080}, {0x2EBE, 0x8279}, {0x2EC1, 0x864E}, {0x2EC2, 0x8864}, {0x2EC3, 0x8980},
    {0x2EC5, 0x89C1}, {0x2EC6, 0x89D2}, {0x2EC8, 0x8BA0}, {0x2EC9, 0x8D1D}, {0x2ECB, 0x8F66},
    {0x2ECC, 0x8FB6}, {0x2ED0, 0x9485}, {0x2ED1, 0x9577}, {0x2ED2, 0x9578}, {0x2ED3, 0x957F},
    {0x2ED4, 0x95E8}, {0x2ED6, 0x961D}, {0x2ED8, 0x9752}, {0x2ED9, 0x97E6}, {0x2EDA, 0x9875},
    {0x2EDB, 0x98CE}, {0x2EDC, 0x98DE}, {0x2EDD, 0x98DF}, {0x2EDF, 0x98E0}, {0x2EE0, 0x9963},
    {0x2EE2, 0x9A6C}, {0x2EE3, 0x9AA8}, {0x2EE4, 0x9B3C}, {0x2EE5, 0x9C7C}, {0x2EE6, 0x9E1F},
    {0x2EE7, 0x5364}, {0x2EE8, 0x9EA6}, {0x2EE9, 0x9EC4}, {0x2EEA, 0x9EFE}, {0x2EEB, 0x6589},
    {0x2EEC, 0x9F50}, {0x2EEE, 0x9F7F}, {0x2EEF, 0x7ADC}, {0x2EF0, 0x9F99}, {0x2EF1, 0x9F9C},
    {0x2EF2, 0x4E80}, {0x2EF3, 0x9F9F}};

// The ideograph a radical stands for: a Kangxi radical's by Unicode's decomposition, a
// supplement radical's from the table; 0 for any other code.
char16_t IdeographOf(int code) {
    for (const SupplementRadical& r : SupplementRadicals)
        if (r.radical == code)
            return r.ideograph;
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
