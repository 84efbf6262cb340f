// The command behind the 计算 button, applied to a window.
#pragma once

#include "calc/NumberText.h"
#include "calc/Ring.h"

#include <optional>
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

// One press of 计算: reads Text1 (X) and Text2 (Y), puts 0 into an empty one (unless both are
// empty), and writes the ring Calculate gives into Text3 ... Text68, in that order; or, where
// Calculate refuses, shows its message and selects the box at fault, and writes no output box.
// Returns the ring written, or nothing after a message.
std::optional<Ring> CalculateCommand(WindowView& view, const NumberLocale& locale);

} // namespace corvanel
