#include "Ring.h"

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

std::variant<Ring, Refusal> Calculate(std::string_view xText, std::string_view yText,
                                      const NumberLocale& locale) {
    // The ring is made where it is returned, and every return returns this one value: moving a
    // finished ring would copy each of its 66 short texts, a tenth of a list line's time.
    std::variant<Ring, Refusal> outcome;
    if (xText.empty() && yText.empty()) {
        outcome = Refusal{MissingInputMessage, InputXBox};
        return outcome;
    }
    // An empty box reads as the single character 0.
    const std::string_view xRead = xText.empty() ? std::string_view("0") : xText;
    const std::string_view yRead = yText.empty() ? std::string_view("0") : yText;

    ParseFailure failure{};
    const std::optional<double> x = ParseNumber(xRead, locale, &failure);
    if (!x) {
        outcome = Refusal{RefusalMessage(failure, true), InputXBox};
        return outcome;
    }
    const std::optional<double> y = ParseNumber(yRead, locale, &failure);
    if (!y) {
        outcome = Refusal{RefusalMessage(failure, false), InputYBox};
        return outcome;
    }

    Ring& ring = std::get<Ring>(outcome);
    ring.x = *x;
    ring.y = *y;
    for (std::size_t i = 0; i < WheelDivisions.size(); ++i) {
        DivisionResult& r = ring.results[i];
        r.x = RaisedValue(*x, WheelDivisions[i].fraction);
        r.y = ShareValue(*y, WheelDivisions[i].complement);
        if (!std::isfinite(r.x) || !std::isfinite(r.y)) {
            outcome = Refusal{OutOfRangeMessage, std::isfinite(r.x) ? InputYBox : InputXBox};
            return outcome;
        }
    }
    for (DivisionResult& r : ring.results) {
        FormatResultInto(r.x, locale, r.xText);
        FormatResultInto(r.y, locale, r.yText);
    }
    ring.xText = WithoutBlanks(xRead);
    ring.yText = WithoutBlanks(yRead);
    return outcome;
}

} // namespace corvanel
