#include "CalculateCommand.h"

#include "WheelDivisions.h"

#include <array>
#include <cmath>

namespace corvanel {

void CalculateCommand(WindowView& view, const NumberLocale& locale) {
    const std::string_view xBox = BoxName(InputXBox);
    const std::string_view yBox = BoxName(InputYBox);
    std::string xText = view.GetBoxText(xBox);
    std::string yText = view.GetBoxText(yBox);
    if (xText.empty() && yText.empty()) {
        view.ShowMessage(MissingInputMessage);
        return;
    }
    if (xText.empty()) {
        xText = "0";
        view.SetBoxText(xBox, xText);
    }
    if (yText.empty()) {
        yText = "0";
        view.SetBoxText(yBox, yText);
    }

    const std::optional<double> x = ParseNumber(xText, locale);
    if (!x) {
        view.ShowMessage(InvalidXMessage);
        return;
    }
    const std::optional<double> y = ParseNumber(yText, locale);
    if (!y) {
        view.ShowMessage(InvalidYMessage);
        return;
    }

    std::array<double, 2 * DivisionCount> results{};
    for (const WheelDivision& d : WheelDivisions) {
        const auto slot = static_cast<std::size_t>(2 * (d.index - 1));
        results[slot] = RaisedValue(*x, d.fraction);
        results[slot + 1] = ShareValue(*y, d.complement);
    }
    for (double r : results) {
        if (!std::isfinite(r)) {
            view.ShowMessage(OutOfRangeMessage);
            return;
        }
    }

    for (const WheelDivision& d : WheelDivisions) {
        const auto slot = static_cast<std::size_t>(2 * (d.index - 1));
        view.SetBoxText(BoxName(d.xBox), FormatResult(results[slot], locale));
        view.SetBoxText(BoxName(d.yBox), FormatResult(results[slot + 1], locale));
    }
}

} // namespace corvanel
