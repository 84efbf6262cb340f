// Shorter forms of a number's text, for a box too narrow for it: never its leading digits
// alone, so that what is seen always has the number's size.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace corvanel::ui {

// The mark of a cut: what a shortened text ends in, wherever the window shortens one.
inline constexpr char16_t CutMark = u'\u2026';

// A number's text as the boxes show them: a sign, integer digits, and a separator with
// decimals where it has them ("-1234.567", "1,5", ".500").
struct NumberParts {
    QString sign;
    QString integer;
    QString separator;
    QString decimals;
};

// The parts of a text of that form; none for any other text.
std::optional<NumberParts> SplitNumber(const QString& text);

// The number with only `kept` of its decimals, fewer than it has, marked as cut with an
// ellipsis, the separator kept so that the integer digits are seen to be whole:
// "150462961608.37…" for 2, "150462961608.…" for 0.
QString CutForm(const NumberParts& number, qsizetype kept);

// The most decimals a cut form of the number may keep and still fit, found by halving, not by
// making each form, which for a text of thousands of decimals would cost their square; none
// where even the form without decimals does not fit, or the number has none. `fits` says
// whether a text fits; a cut form that fits also fits with fewer decimals.
std::optional<qsizetype> MostDecimalsThatFit(const NumberParts& number,
                                             const std::function<bool(const QString&)>& fits);

// A text as the window's boxes show one that is too long: the text itself where it fits; else,
// for a number, its integer digits whole with the decimals that fit and the cut mark, or else its
// scientific form with the most digits that fit; none where nothing fits.
std::optional<QString> FittingForm(const QString& text,
                                   const std::function<bool(const QString&)>& fits);

// The number in scientific form, the most significant digits first: "1.21875e15", "1.2188e15",
// ... "1e15"; rounded on the next digit, half up, with trailing zeros dropped. Empty for a
// number below ten, which needs none.
QStringList ScientificForms(const NumberParts& number);

// The significant digits a scientific form shows: 6 for "1.21875e15", 1 for "-1e15".
qsizetype SignificantDigits(const QString& scientific);

// A value as a tooltip gives it: grouped for reading (below), three lines at most, the last
// ending in the cut mark where more is left out; a number of more than 40 digits also given first
// in its scientific form ("≈ 1.03125e300" where that is rounded).
QString ValueForReading(const QString& value);

// A value for a tooltip: from a million up, its integer digits in groups of three separated by
// thin spaces, the text broken into lines of at most about `width` characters between groups;
// any other text as it is.
QString GroupedForReading(const QString& text, int width = 40);

} // namespace corvanel::ui
