// The inputs a press refuses, and why: one table for the core's tests and the window's.
#pragma once

#include "calc/Ring.h"
#include "calc/WheelDivisions.h"

namespace corvanel::testing {

struct RefusalCase {
    const char* x;
    const char* y;
    RefusalReason reason;
    const char* message; // as the window shows it
    int box;             // the input at fault, selected
    int zeroWritten;     // the empty input that shows 0 after the press; 0 for none
};

inline constexpr RefusalCase RefusalCases[] = {
    {"", "", RefusalReason::MissingInput, "请输入X的数值！", InputXBox, 0},
    {"abc", "1", RefusalReason::XNotANumber, "X的数值无效，请输入一个数字！", InputXBox, 0},
    {" ", "1", RefusalReason::XNotANumber, "X的数值无效，请输入一个数字！", InputXBox, 0},
    {"abc", "xyz", RefusalReason::XNotANumber, "X的数值无效，请输入一个数字！", InputXBox, 0},
    {" ", "", RefusalReason::XNotANumber, "X的数值无效，请输入一个数字！", InputXBox, InputYBox},
    {"inf", "", RefusalReason::XNotANumber, "X的数值无效，请输入一个数字！", InputXBox, InputYBox},
    {"1", "1..2", RefusalReason::YNotANumber, "Y的数值无效，请输入一个数字！", InputYBox, 0},
    // A number with the other decimal separator says which one the locale has.
    {"1,5", "1", RefusalReason::XOtherDecimal, "X的数值无效：区域设置的小数点是“.”！", InputXBox,
     0},
    {"1", "-0,25", RefusalReason::YOtherDecimal, "Y的数值无效：区域设置的小数点是“.”！", InputYBox,
     0},
    {"", "nan", RefusalReason::YNotANumber, "Y的数值无效，请输入一个数字！", InputYBox, InputXBox},
    {"1e400", "1", RefusalReason::XOutOfRange, "X的数值超出范围！", InputXBox, 0},
    {"1", "-1e400", RefusalReason::YOutOfRange, "Y的数值超出范围！", InputYBox, 0},
    {"", "1e400", RefusalReason::YOutOfRange, "Y的数值超出范围！", InputYBox, InputXBox},
    {"1e308", "1", RefusalReason::ResultOutOfRange, "计算结果超出数值范围！", InputXBox, 0},
    {"-1e308", "-1.7976931348623157e308", RefusalReason::ResultOutOfRange, "计算结果超出数值范围！",
     InputXBox, 0},
};

} // namespace corvanel::testing
