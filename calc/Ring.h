// The ring a press of 计算 computes, as a value: the window shows it, keeps the last one and
// takes it elsewhere; the command line prints it.
#pragma once

#include "calc/Expression.h"
#include "calc/NumberText.h"
#include "calc/WheelDivisions.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

namespace corvanel {

// Why a press gave no ring.
enum class RefusalReason {
    MissingInput,     // both inputs empty
    XNotANumber,      // X's text is no number
    YNotANumber,      // Y's text is no number
    XOutOfRange,      // X is a number beyond a double's range
    YOutOfRange,      // Y is
    ResultOutOfRange, // a result is
    XOtherDecimal,    // X's text is no number, but would be with the other decimal separator
    YOtherDecimal,    // Y's is
    XExpression,      // X's text is written as arithmetic, and is no expression (why: the
                      // refusal's ExpressionError)
    YExpression,      // Y's is
};

// What a refusal says, in the window's Chinese and in English (for a command line whose
// character set has no Chinese): one table that every front end reads, the locale's decimal
// separator put in where the words name it ("区域设置的小数点是“.”").
struct RefusalWords {
    std::string chinese;
    std::string english;
};
RefusalWords WordsOf(RefusalReason reason, const NumberLocale& locale);

// One division's two results, as numbers and as the texts its two boxes show.
struct DivisionResult {
    double x = 0; // RaisedValue(X, f)
    double y = 0; // ShareValue(Y, c)
    std::string xText;
    std::string yText;
};

struct Ring {
    // The inputs as read: the number's text without the blanks around it; "0" for an empty one.
    // The texts of the results, and every table of the ring, are in the locale it was computed
    // in.
    std::string xText;
    std::string yText;
    double x = 0;
    double y = 0;
    // By division: results[n - 1] is division n's. The texts are FormatResult's, in the locale
    // the ring was computed in; empty for a ring of CalculateValues.
    std::array<DivisionResult, DivisionCount> results;
    NumberLocale locale;
};

// Why a press gave no ring, and the input box at fault.
struct Refusal {
    RefusalReason reason;
    // InputXBox or InputYBox.
    int box;
    // For XExpression and YExpression: what is wrong, and where.
    ExpressionError expression{};
    bool operator==(const Refusal&) const = default;
};

// A refusal's words: WordsOf its reason, and for an expression, what is wrong with it and at
// which character: "X的算式有误：第 3 个字符“)”前缺少“(”".
RefusalWords WordsOf(const Refusal& refusal, const NumberLocale& locale);

// The text an input box is read as: an empty one reads as 0, unless both are empty.
inline constexpr std::string_view EmptyInputText = "0";

// The ring for the texts of the two input boxes, or why there is none:
// - both empty: MissingInput, at X;
// - otherwise an empty text reads as EmptyInputText;
// - an input that the number reader refuses is read as arithmetic (ExpressionValue) where it is
//   written as such (WrittenAsExpression): its value, rounded once, is the input's number, and
//   its text stays as written; one that is no expression gives XExpression or YExpression with
//   the fault, at that input, one whose value lies beyond a double's range XOutOfRange or
//   YOutOfRange. A plain number is never read so;
// - an input that is not a number, nor written as arithmetic: XNotANumber or YNotANumber, at
//   that input; XOtherDecimal or YOtherDecimal where it (or its expression) would read with the
//   other of the point and the comma as the decimal separator ("1,5" where the locale's is a
//   point);
// - a number beyond a double's range: XOutOfRange or YOutOfRange, at that input;
// - a result beyond a double's range: ResultOutOfRange, at the input whose result it is (X
//   where both are).
// X is looked at before Y, so X's fault is the one given where both have one.
std::variant<Ring, Refusal> Calculate(std::string_view xText, std::string_view yText,
                                      const NumberLocale& locale);
// The same ring with the results' texts left empty, for a table written straight into its
// buffer: TableWriter's rows (CSV, tab-separated, HTML) write a result whose text is empty from
// its number, the same bytes; the terminal's table and JSON need the texts (Calculate).
std::variant<Ring, Refusal> CalculateValues(std::string_view xText, std::string_view yText,
                                            const NumberLocale& locale);

} // namespace corvanel
