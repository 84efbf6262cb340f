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
        xText.push_back('0'); // the empty box receives the single character 0
        view.SetBoxText(xBox, xText);
    }
    if (yText.empty()) {
        yText.push_back('0');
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

    std::array<double, DivisionCount> raised{};
    std::array<double, DivisionCount> shares{};
    for (std::size_t i = 0; i < WheelDivisions.size(); ++i) {
        raised[i] = RaisedValue(*x, WheelDivisions[i].fraction);
        shares[i] = ShareValue(*y, WheelDivisions[i].complement);
        if (!std::isfinite(raised[i]) || !std::isfinite(shares[i])) {
            view.ShowMessage(OutOfRangeMessage);
            return;
        }
    }

    for (std::size_t i = 0; i < WheelDivisions.size(); ++i) {
        view.SetBoxText(BoxName(WheelDivisions[i].xBox), FormatResult(raised[i], locale));
        view.SetBoxText(BoxName(WheelDivisions[i].yBox), FormatResult(shares[i], locale));
    }
}

} // namespace corvanel
