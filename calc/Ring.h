// The ring a press of 计算 computes, as a value: the window shows it, keeps the last one and
// takes it elsewhere; the command line prints it.
#pragma once

#include "NumberText.h"
#include "WheelDivisions.h"

#include <array>
#include <string>
#include <string_view>
#include <variant>

namespace corvanel {

inline constexpr std::string_view MissingInputMessage = "请输入X的数值！";
inline constexpr std::string_view InvalidXMessage = "X的数值无效，请输入一个数字！";
inline constexpr std::string_view InvalidYMessage = "Y的数值无效，请输入一个数字！";
inline constexpr std::string_view XOutOfRangeMessage = "X的数值超出范围！";
inline constexpr std::string_view YOutOfRangeMessage = "Y的数值超出范围！";
inline constexpr std::string_view OutOfRangeMessage = "计算结果超出数值范围！";

// One division's two results, as numbers and as the texts its two boxes show.
struct DivisionResult {
    double x = 0; // RaisedValue(X, f)
    double y = 0; // ShareValue(Y, c)
    std::string xText;
    std::string yText;
};

struct Ring {
    // The inputs as read: the number's text without the blanks around it; "0" for an empty one.
    std::string xText;
    std::string yText;
    double x = 0;
    double y = 0;
    // By division: results[n - 1] is division n's. The texts are FormatResult's, in the locale
    // the ring was computed in.
    std::array<DivisionResult, DivisionCount> results;
};

// Why a press gave no ring: the message to show, and the input box at fault.
struct Refusal {
    std::string_view message;
    int box; // InputXBox or InputYBox
};

// The ring for the texts of the two input boxes, or why there is none:
// - both empty: MissingInputMessage, at X;
// - otherwise an empty text reads as 0;
// - an input that is not a number: InvalidXMessage or InvalidYMessage, at that input;
// - a number beyond a double's range: XOutOfRangeMessage or YOutOfRangeMessage, at that input;
// - a result beyond a double's range: OutOfRangeMessage, at the input whose result it is (X
//   where both are).
// X is looked at before Y, so X's fault is the one given where both have one.
std::variant<Ring, Refusal> Calculate(std::string_view xText, std::string_view yText,
                                      const NumberLocale& locale);

} // namespace corvanel
