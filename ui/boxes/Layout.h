// Where every control of the main window stands, in twips (1/1440 inch) on the client area.
//
// At 96 dots per inch 15 twips make one pixel; Qt's own scaling serves other screens.
#pragma once

#include "calc/WheelDivisions.h"

#include <QRect>
#include <array>
#include <string_view>

namespace corvanel::ui {

struct Twips {
    int left;
    int top;
    int width;
    int height;
};

inline constexpr int TwipsPerPixel = 15;

// The one conversion from twips to logical pixels.
constexpr QRect ToPixels(const Twips& t) {
    return {t.left / TwipsPerPixel, t.top / TwipsPerPixel, t.width / TwipsPerPixel,
            t.height / TwipsPerPixel};
}

inline constexpr Twips ClientArea{0, 0, 11880, 8100};

enum class ControlFont { Default, Title, Signature };

// The controls other than the 66 output boxes, in the order they are stacked (first lowest).
struct ControlPlace {
    std::string_view name;
    std::string_view text;
    Twips place;
    ControlFont font;
};

inline constexpr ControlPlace Image1{"Image1", "", {2400, 1560, 7500, 5250}, ControlFont::Default};
inline constexpr ControlPlace Label1{
    "Label1", "计算值：", {0, 4080, 735, 255}, ControlFont::Default};
inline constexpr ControlPlace Label2{
    "Label2", "Corvanel计算器", {4560, 120, 3375, 615}, ControlFont::Title};
inline constexpr ControlPlace Label3{
    "Label3", "Marrowvane", {10440, 7800, 1455, 375}, ControlFont::Signature};
inline constexpr ControlPlace Label4{
    "Label4", "说明：外围数据为顺时钟计算结果", {4800, 7920, 2895, 255}, ControlFont::Default};
// Every text box is this size, the two inputs and the 66 output boxes.
inline constexpr int BoxWidth = 975;
inline constexpr int BoxHeight = 270;

inline constexpr ControlPlace Text1{
    "Text1", "", {720, 4080, BoxWidth, BoxHeight}, ControlFont::Default};
inline constexpr ControlPlace Text2{
    "Text2", "", {1800, 4080, BoxWidth, BoxHeight}, ControlFont::Default};
inline constexpr ControlPlace Command1{
    "Command1", "计算", {5640, 7440, 1095, 375}, ControlFont::Default};
inline constexpr ControlPlace Command2{
    "Command2", "退出", {10320, 7320, 1215, 375}, ControlFont::Default};

inline constexpr std::array<const ControlPlace*, 4> Labels{&Label1, &Label2, &Label3, &Label4};

// The top-left corners of each division's X box and Y box, by division index (first row: index 1).
struct BoxPairPlace {
    int xLeft;
    int xTop;
    int yLeft;
    int yTop;
};

inline constexpr std::array<BoxPairPlace, DivisionCount> OutputBoxPlaces{{
    {600, 3720, 1680, 3720},   {720, 3360, 1800, 3360},   {720, 2880, 1800, 2880},
    {1200, 2520, 2280, 2520},  {1200, 2160, 2280, 2160},  {1920, 1800, 3000, 1800},
    {2280, 1440, 3360, 1440},  {5760, 960, 5760, 1320},   {9120, 1440, 8040, 1440},
    {9480, 1800, 8400, 1800},  {9720, 2040, 8640, 2040},  {10080, 2280, 9000, 2280},
    {10080, 2520, 9000, 2520}, {10680, 2880, 9600, 2880}, {10800, 3240, 9720, 3240},
    {10920, 3600, 9840, 3600}, {10320, 4080, 9240, 4080}, {10920, 4440, 9840, 4440},
    {10800, 4920, 9720, 4920}, {10680, 5280, 9600, 5280}, {9960, 5640, 8880, 5640},
    {9000, 5880, 10080, 5880}, {9600, 6120, 8520, 6120},  {9600, 6360, 8520, 6360},
    {8040, 6720, 6960, 6720},  {5640, 6960, 5640, 6600},  {2040, 6600, 3120, 6600},
    {1680, 6360, 2760, 6360},  {1320, 6000, 2400, 6000},  {1440, 5640, 2280, 5640},
    {600, 5280, 1680, 5280},   {480, 4920, 1560, 4920},   {1440, 4440, 360, 4440},
}};

// The place of output box Text3 ... Text68.
constexpr Twips OutputBoxPlace(int boxNumber) {
    const BoxPairPlace& pair =
        OutputBoxPlaces[static_cast<std::size_t>(DivisionOfBox(boxNumber) - 1)];
    const bool xBox = IsXBox(boxNumber);
    return {xBox ? pair.xLeft : pair.yLeft, xBox ? pair.xTop : pair.yTop, BoxWidth, BoxHeight};
}

// The place of any box, Text1 ... Text68.
constexpr Twips BoxPlace(int boxNumber) {
    return boxNumber == InputXBox   ? Text1.place
           : boxNumber == InputYBox ? Text2.place
                                    : OutputBoxPlace(boxNumber);
}

} // namespace corvanel::ui
