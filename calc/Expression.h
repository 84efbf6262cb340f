// Arithmetic typed into an input: "1234.5-987.25", "(12+8)*3", computed exactly and rounded once.
#pragma once

#include "calc/NumberText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace corvanel {

// Why a text is no expression, and where.
enum class ExpressionFault {
    MissingOpening,  // a ")" with no "(" before it
    Unclosed,        // a "(" never closed
    MissingOperand,  // an operator, or ")", with no number before it; or nothing at the end
    TwoOperators,    // an operator straight after another (a sign after one is allowed)
    MissingOperator, // a number or "(" straight after a number or ")"
    NotInExpression, // a character that is no digit, operator, parenthesis or blank
    NotANumber,      // a run of digits and separators that the number reader refuses
    DivisionByZero,  // a quotient whose divisor is exactly zero
    TooDeep,         // parentheses nested deeper than MostNesting
    TooManyNumbers,  // more than MostNumbers numbers
    OutOfRange,      // the value, or a number of it, beyond a double's range
};

// The limits of an expression: a text within them is read at once, whatever it holds.
inline constexpr int MostNesting = 64;
inline constexpr int MostNumbers = 1000;

// Where a fault stands: the character at fault, counted from 1 in characters (not bytes) of the
// text as given, and that character (or, for NotANumber, the run of it) as UTF-8; 0 and nothing
// for the text's end, and for the faults that are the whole text's (DivisionByZero, TooDeep,
// TooManyNumbers, OutOfRange).
struct ExpressionError {
    ExpressionFault fault = ExpressionFault::NotInExpression;
    std::size_t character = 0;
    std::string text;
    bool operator==(const ExpressionError&) const = default;
};

// Whether a text is written as arithmetic rather than as a number: it holds an operator or a
// parenthesis other than a sign at its start (+ - * / ( ), with their full-width forms and
// − × ÷). A text that is neither a number nor this gets the number reader's refusal.
bool WrittenAsExpression(std::string_view text, const NumberLocale& locale);

// The value of an arithmetic expression: numbers as the input boxes read them in the locale
// (its decimal separator, grouping where it puts it, full-width digits, an exponent), the four
// operators + - * / and their full-width and typographic forms (＋ － − × ÷ ＊ ／), parentheses
// (and （ ）), and a sign before a number or a parenthesis. The usual precedence, left to
// right; blanks between the parts. Each number is the decimal it is written as, and sums,
// products and quotients are exact rationals: the value is rounded once, at the end, to the
// nearest double, ties to even. So "0.1+0.2" is the double of 0.3, and "1/3*3" is 1. A value
// too small for a double is zero. Where the text is no expression within MostNesting and
// MostNumbers, or divides by zero, or its value lies beyond a double's range, why, and where.
std::variant<double, ExpressionError> ExpressionValue(std::string_view text,
                                                      const NumberLocale& locale);

} // namespace corvanel
