// Shorter forms of a number's text, for a box too narrow for it: never its leading digits
// alone, so that what is seen always has the number's size.
#pragma once

#include "system/Shown.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <type_traits>

namespace corvanel::ui {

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

// The rule of what a text too long for its room shows, for the window's boxes and the history's
// cells alike. Each place passes its own measure: whether a text fits its room at a size, as
// anything callable as measure(text, size) (BoxRoom is one). The rule only refers to it for the
// length of the call: nothing is copied, which a press would pay for in every box at every size.
class FitsAt {
public:
    template <typename Measure,
              typename = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<Measure>, FitsAt>>>
    FitsAt(const Measure& measure) // NOLINT(google-explicit-constructor)
        : measure_(&measure), fits_([](const void* m, const QString& text, double size) {
              return bool((*static_cast<const Measure*>(m))(text, size));
          }) {}
    bool operator()(const QString& text, double size) const { return fits_(measure_, text, size); }

private:
    const void* measure_;
    bool (*fits_)(const void*, const QString&, double);
};

// A text as a box or a cell shows it, and at which size (a part of the font's size).
struct TextAsShown {
    QString text;
    double size = 1;
};

// The forms a number takes where its text is too long for its box, best first.
enum class NumberForm {
    Whole,      // the text itself
    Cut,        // the integer digits whole, the decimals that fit, the cut mark
    Scientific, // "1.21875e15", as many digits as fit
};

// How the boxes of one side of a ring show their numbers: all at one size, each whole where it
// fits, else its integer digits whole with the decimals that fit and the cut mark, else (only a
// box whose integer digits do not fit at that size) its scientific form with at most
// scientificDigits significant digits, fewer where fewer fit.
struct SideLook {
    // More significant digits than any scientific form shows: no limit.
    static constexpr qsizetype AnyDigits = 1000;
    double size = 1;
    qsizetype scientificDigits = AnyDigits;
    bool operator==(const SideLook&) const = default;
};

// The text in a form at the first of the sizes, largest first, at which it fits: the text
// itself wherever it fits; else, for a number, the form (the cut one for a number below ten,
// which has no scientific form). None where it fits at none, or is not a number and the form is
// not Whole.
std::optional<TextAsShown> InForm(const QString& text, NumberForm form,
                                  std::span<const double> sizes, const FitsAt& fits);

// Whether a number's integer digits fit whole at a size: the text itself, or its cut form.
bool IntegerDigitsFit(const QString& text, double size, const FitsAt& fits);

// The most significant digits of a number's scientific form that fit at a size: AnyDigits where
// all of the number's fit, 0 where none fits or the text has no scientific form.
qsizetype ScientificDigitsThatFit(const QString& text, double size, const FitsAt& fits);

// A box of a side as the side's look is decided: its text, whether it is wholly in sight, and
// the measure of its room.
struct SideBox {
    QString text;
    bool whollyInSight;
    FitsAt fits;
};

// The look for the boxes of a side, as their texts stand: the largest of the sizes (largest
// first) at which every box wholly in sight shows its integer digits whole (a box partly
// covered shows what it can in the part in sight, and makes the size no smaller); where there
// is none, the size at which the scientific forms of those boxes that need one show the most
// digits, the larger of two that show as many. At that size every scientific form of the side,
// a partly covered box's too, shows one count of significant digits, as many as all of them
// hold. None where no size gives any.
std::optional<SideLook> LookOf(std::span<const SideBox> boxes, std::span<const double> sizes);

// The text in a side's look (SideLook); none where nothing of it fits at the look's size.
std::optional<TextAsShown> InLook(const QString& text, const SideLook& look, const FitsAt& fits);

// A text on its own: the text, else its cut form, else its scientific one (as typed: the text
// alone), at the first of the sizes that fits; none where nothing does.
std::optional<TextAsShown> OnItsOwn(const QString& text, bool asTyped,
                                    std::span<const double> sizes, const FitsAt& fits);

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
