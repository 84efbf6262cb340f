#include "CalculateCommand.h"

#include "WheelDivisions.h"

#include <array>
#include <cmath>

namespace corvanel {

namespace {

// The message for an input that gave no number.
std::string_view RefusalMessage(ParseFailure failure, bool isX) {
    if (failure == ParseFailure::OutOfRange)
        return isX ? XOutOfRangeMessage : YOutOfRangeMessage;
    return isX ? InvalidXMessage : InvalidYMessage;
}

} // namespace

void CalculateCommand(WindowView& view, const NumberLocale& locale) {
    const std::string_view xBox = BoxName(InputXBox);
    const std::string_view yBox = BoxName(InputYBox);
    const auto refuse = [&](std::string_view message, std::string_view box) {
        view.ShowMessage(message);
        view.SelectBox(box);
    };
    std::string xText = view.GetBoxText(xBox);
    std::string yText = view.GetBoxText(yBox);
    if (xText.empty() && yText.empty()) {
        refuse(MissingInputMessage, xBox);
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

    ParseFailure failure{};
    const std::optional<double> x = ParseNumber(xText, locale, &failure);
    if (!x) {
        refuse(RefusalMessage(failure, true), xBox);
        return;
    }
    const std::optional<double> y = ParseNumber(yText, locale, &failure);
    if (!y) {
        refuse(RefusalMessage(failure, false), yBox);
        return;
    }

    std::array<double, DivisionCount> raised{};
    std::array<double, DivisionCount> shares{};
    for (std::size_t i = 0; i < WheelDivisions.size(); ++i) {
        raised[i] = RaisedValue(*x, WheelDivisions[i].fraction);
        shares[i] = ShareValue(*y, WheelDivisions[i].complement);
        if (!std::isfinite(raised[i]) || !std::isfinite(shares[i])) {
            refuse(OutOfRangeMessage, std::isfinite(raised[i]) ? yBox : xBox);
            return;
        }
    }

    for (std::size_t i = 0; i < WheelDivisions.size(); ++i) {
        view.SetBoxText(BoxName(WheelDivisions[i].xBox), FormatResult(raised[i], locale));
        view.SetBoxText(BoxName(WheelDivisions[i].yBox), FormatResult(shares[i], locale));
    }
}

} // namespace corvanel
