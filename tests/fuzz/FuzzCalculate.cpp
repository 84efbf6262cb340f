// Calculate, the value of one press of 计算, on two arbitrary input texts. Whatever the texts, it
// gives either a refusal, with a reason at the input it names, or a ring whose inputs read back
// as its numbers (by the number reader, or as arithmetic) and whose 66 texts are its results.
#include "calc/Expression.h"
#include "calc/Ring.h"
#include "calc/WheelDivisions.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

using namespace corvanel;
using corvanel::fuzz::Check;

namespace {

void CheckRefusal(const Refusal& refusal, std::string_view x, std::string_view y) {
    Check(refusal.box == InputXBox || refusal.box == InputYBox);
    Check((refusal.reason == RefusalReason::MissingInput) == (x.empty() && y.empty()));
    switch (refusal.reason) {
    case RefusalReason::MissingInput:
    case RefusalReason::XNotANumber:
    case RefusalReason::XOutOfRange:
    case RefusalReason::XOtherDecimal:
    case RefusalReason::XExpression:
        Check(refusal.box == InputXBox);
        break;
    case RefusalReason::YNotANumber:
    case RefusalReason::YOutOfRange:
    case RefusalReason::YOtherDecimal:
    case RefusalReason::YExpression:
        Check(refusal.box == InputYBox);
        break;
    case RefusalReason::ResultOutOfRange:
        break;
    default:
        Check(false); // no other reason
    }
    Check(!WordsOf(refusal, {}).chinese.empty());
}

// An input's text read back: by the number reader, or as arithmetic.
std::optional<double> ReadBack(const std::string& text, const NumberLocale& locale) {
    if (const std::optional<double> number = ParseNumber(text, locale))
        return number;
    const std::variant<double, ExpressionError> value = ExpressionValue(text, locale);
    if (const double* d = std::get_if<double>(&value))
        return *d;
    return std::nullopt;
}

void CheckRing(const Ring& ring, std::string_view x, std::string_view y,
               const NumberLocale& locale) {
    Check(ring.xText == (x.empty() ? EmptyInputText : WithoutBlanks(x)));
    Check(ring.yText == (y.empty() ? EmptyInputText : WithoutBlanks(y)));
    const std::optional<double> readX = ReadBack(ring.xText, locale);
    const std::optional<double> readY = ReadBack(ring.yText, locale);
    Check(readX && readY);
    Check(std::signbit(*readX) == std::signbit(ring.x) && *readX == ring.x);
    Check(std::signbit(*readY) == std::signbit(ring.y) && *readY == ring.y);
    for (const WheelDivision& d : WheelDivisions) {
        const DivisionResult& r = ring.results[static_cast<std::size_t>(d.index - 1)];
        Check(r.x == RaisedValue(ring.x, d.fraction) && r.y == ShareValue(ring.y, d.complement));
        Check(r.xText == FormatResult(r.x, locale) && r.yText == FormatResult(r.y, locale));
        Check(!r.xText.empty() && !r.yText.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<fuzz::Input> given = fuzz::Split(data, size);
    if (!given)
        return 0;
    const std::string_view input = given->rest;
    // Only the first NUL divides the texts: "12\034" gives x "12" and y "34", and any later NUL
    // stays in y.
    const std::size_t split = input.find('\0');
    const std::string_view x = input.substr(0, split);
    // Without the npos case, split + 1 would wrap to 0 and y would repeat the whole input.
    const std::string_view y = split == input.npos ? std::string_view() : input.substr(split + 1);

    const std::variant<Ring, Refusal> outcome = Calculate(x, y, given->locale);
    if (const Refusal* refusal = std::get_if<Refusal>(&outcome))
        CheckRefusal(*refusal, x, y);
    else
        CheckRing(std::get<Ring>(outcome), x, y, given->locale);
    return 0;
}
