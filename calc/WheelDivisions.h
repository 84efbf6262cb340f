// The 33 divisions of the wheel and the two result formulas.
//
// This table is the one place the divisions are described: the window layout,
// the labels on the wheel picture and the box tooltips all read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvanel {

// A division as the table below gives it: its position in degrees, clockwise from the input
// point at the left of the wheel, and its fraction f.
struct DivisionRow {
    double position;
    double fraction;
};

// The wheel's divisions in index order, the one table of them: the 31 multiples of 1/32 below
// one, and the decimal marks 0.3333 and 0.6666 where one third and two thirds of the circle
// fall (the doubles nearest those literals, not 1/3 and 2/3). Every other fact of a division
// (its index, its complement, its two boxes, its label) and the counts of divisions, boxes and
// results are made from it.
inline constexpr auto DivisionRows = std::to_array<DivisionRow>({
    {11.25, 0.03125},  {22.5, 0.0625},    {33.75, 0.09375},  {45, 0.125},       {56.25, 0.15625},
    {67.5, 0.1875},    {78.75, 0.21875},  {90, 0.25},        {101.25, 0.28125}, {112.5, 0.3125},
    {120, 0.3333},     {123.75, 0.34375}, {135, 0.375},      {146.25, 0.40625}, {157.5, 0.4375},
    {168.75, 0.46875}, {180, 0.5},        {191.25, 0.53125}, {202.5, 0.5625},   {213.75, 0.59375},
    {225, 0.625},      {236.25, 0.65625}, {240, 0.6666},     {247.5, 0.6875},   {258.75, 0.71875},
    {270, 0.75},       {281.25, 0.78125}, {292.5, 0.8125},   {303.75, 0.84375}, {315, 0.875},
    {326.25, 0.90625}, {337.5, 0.9375},   {348.75, 0.96875},
});

struct WheelDivision {
    int index;         // 1 to 33: the order of computing and writing
    double position;   // degrees, clockwise from the input point at the left of the wheel
    double fraction;   // f, the X coefficient
    double complement; // c = 1.0 - f, computed in double, the Y coefficient
    int xBox;          // number of the box that receives the X value (2n+1)
    int yBox;          // number of the box that receives the Y value (2n+2)
};

inline constexpr int DivisionCount = static_cast<int>(DivisionRows.size());
inline constexpr int ResultCount = 2 * DivisionCount; // a ring's X and Y values
inline constexpr int BoxCount = ResultCount + 2;      // Text1 ... Text68, the inputs first
inline constexpr int InputXBox = 1;                   // Text1
inline constexpr int InputYBox = 2;                   // Text2
inline constexpr double InputPosition = 360.0;
inline constexpr int FirstOutputBox = 3; // Text3, division 1's X box

// The boxes of division n (1 to 33): Text<2n+1> takes its X value, Text<2n+2> its Y value.
constexpr int XBoxOf(int division) {
    return 2 * division + 1;
}
constexpr int YBoxOf(int division) {
    return 2 * division + 2;
}

// The division whose X or Y box is Text<box>; 0 for the input boxes and any other number.
constexpr int DivisionOfBox(int box) {
    return box >= FirstOutputBox && box <= BoxCount ? (box - 1) / 2 : 0;
}

// Whether an output box takes its division's X value (the odd ones) rather than its Y value.
constexpr bool IsXBox(int box) {
    return box % 2 == 1;
}

// The other box of an output box's pair.
constexpr int PartnerOfBox(int box) {
    return IsXBox(box) ? box + 1 : box - 1;
}

namespace detail {

// Division n, made from its row: its complement computed in double, never the literal.
constexpr WheelDivision MakeDivision(int index) {
    const DivisionRow& row = DivisionRows[static_cast<std::size_t>(index - 1)];
    return {index, row.position, row.fraction, 1.0 - row.fraction, XBoxOf(index), YBoxOf(index)};
}

// A short text made at build time.
struct FixedText {
    std::array<char, 16> chars{};
    std::size_t size = 0;
    constexpr std::string_view View() const { return {chars.data(), size}; }
};

// The decimal text of a value of at most six decimals (the wheel's positions and fractions have
// two to five), with no trailing zeros and the point moved `shift` places to the right ("0.03125"
// moved two places is "3.125"): the fewest decimals that read back as the value. Arithmetic
// only, so that the tables of these texts are made when the program is built.
constexpr FixedText DecimalText(double value, int shift) {
    std::int64_t digits = 0;
    int decimals = 0;
    double scale = 1;
    for (;; ++decimals, scale *= 10) {
        const double scaled = value * scale;
        digits = static_cast<std::int64_t>(scaled); // the values are positive: to nearest below
        if (scaled - static_cast<double>(digits) >= 0.5)
            ++digits;
        if (static_cast<double>(digits) / scale == value || decimals == 6)
            break;
    }
    for (decimals -= shift; decimals < 0; ++decimals)
        digits *= 10;
    FixedText text;
    char reversed[16]{};
    std::size_t n = 0;
    for (int written = 0; digits != 0 || written <= decimals; ++written) {
        if (written == decimals && decimals > 0)
            reversed[n++] = '.';
        reversed[n++] = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    for (std::size_t i = 0; i < n; ++i)
        text.chars[i] = reversed[n - 1 - i];
    text.size = n;
    return text;
}

constexpr std::array<WheelDivision, DivisionCount> MakeDivisions() {
    std::array<WheelDivision, DivisionCount> rows{};
    for (int i = 0; i < DivisionCount; ++i)
        rows[static_cast<std::size_t>(i)] = MakeDivision(i + 1);
    return rows;
}

} // namespace detail

// Read-only, in index order; WheelDivisions[n - 1] is division n.
inline constexpr std::array<WheelDivision, DivisionCount> WheelDivisions = detail::MakeDivisions();

// Division n (1 to 33).
constexpr const WheelDivision& Division(int index) {
    return WheelDivisions[static_cast<std::size_t>(index - 1)];
}

// X raised by the fraction: p = X * f, then X + p, each rounded to double.
inline double RaisedValue(double x, double f) {
    const double p = x * f;
    return x + p;
}

// Y less its complement share: q = Y * c, then Y - q. Never Y * f, which can differ in the last
// bits.
inline double ShareValue(double y, double c) {
    const double q = y * c;
    return y - q;
}

// "Text" followed by the box number, for the boxes Text1 ... Text68.
std::string_view BoxName(int number);

// The box number of a name "Text1" ... "Text68", or 0 for any other text.
int BoxNumber(std::string_view name);

// A position in degrees without trailing zeros ("11.25", "120", "360"); a position of the
// wheel, with at most six decimals.
std::string PositionText(double position);

// A fraction as a percentage of the circle with a percent sign, without trailing zeros: the
// fraction's shortest text with the point moved two places ("3.125%", "33.33%", "100%"); a
// fraction of the wheel, with at most six decimals.
std::string PercentText(double fraction);

// The label of a mark on the wheel: the position in degrees, a slash, the same position as a
// percentage of the circle and a percent sign, both without trailing zeros ("45/12.5%",
// "120/33.33%", "360/100%"). The percentage is the fraction with the point moved two places,
// so the two decimal marks read 33.33% and 66.66%.
std::string MarkLabel(double position, double fraction);
std::string MarkLabel(const WheelDivision& division);

// The mark at the input point: 360/100%.
std::string InputMarkLabel();

} // namespace corvanel
