// The command behind the 计算 button.
#pragma once

#include "NumberText.h"

#include <string>
#include <string_view>

namespace corvanel {

// What the calculate command needs of the window. Texts are UTF-8.
class WindowView {
public:
    virtual ~WindowView() = default;
    // The named box's current text, exactly as shown (empty when the box is empty).
    virtual std::string GetBoxText(std::string_view box) = 0;
    // Replaces the named box's whole text.
    virtual void SetBoxText(std::string_view box, std::string_view text) = 0;
    // A modal message, as plain text, with an OK button only and no icon, titled with the
    // application title; returns when the user dismisses it.
    virtual void ShowMessage(std::string_view text) = 0;
    // Gives the named box the keyboard focus with its whole text selected, so that typing
    // replaces it.
    virtual void SelectBox(std::string_view box) = 0;
};

inline constexpr std::string_view MissingInputMessage = "请输入X的数值！";
inline constexpr std::string_view InvalidXMessage = "X的数值无效，请输入一个数字！";
inline constexpr std::string_view InvalidYMessage = "Y的数值无效，请输入一个数字！";
inline constexpr std::string_view XOutOfRangeMessage = "X的数值超出范围！";
inline constexpr std::string_view YOutOfRangeMessage = "Y的数值超出范围！";
inline constexpr std::string_view OutOfRangeMessage = "计算结果超出数值范围！";

// One press of 计算: reads Text1 (X) and Text2 (Y), puts 0 into an empty one, and fills Text3 ...
// Text68 in that order. Both inputs are read and all 66 results computed before any output box
// is written, so a press either fills the whole ring or, with a message, changes none of it.
// After a message the box at fault is selected: Text1 when both are empty, the input that is not
// a number or beyond a double's range, or the input whose results would be.
void CalculateCommand(WindowView& view, const NumberLocale& locale);

} // namespace corvanel
