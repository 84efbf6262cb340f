/*
 * Carries one press from the input texts through Calculate to either a message or the output
 * boxes, reaching the window only through WindowView.
 */
#include "calc/CalculateCommand.h"

#include "calc/WheelDivisions.h"

#include <utility>

namespace corvanel {

std::optional<Ring> CalculateCommand(WindowView& view, const NumberLocale& locale) {
    const std::string_view xBox = BoxName(InputXBox);
    const std::string_view yBox = BoxName(InputYBox);
    const std::string xText = view.GetBoxText(xBox);
    const std::string yText = view.GetBoxText(yBox);
    std::variant<Ring, Refusal> outcome = Calculate(xText, yText, locale);
    // An empty input box shows what it was read as.
    const bool missing = std::holds_alternative<Refusal>(outcome) &&
                         std::get<Refusal>(outcome).reason == RefusalReason::MissingInput;
    // Runs before the refusal branch, so a lone empty box gets its text even when Calculate
    // refuses for a reason other than MissingInput.
    if (!missing) {
        if (xText.empty())
            view.SetBoxText(xBox, EmptyInputText);
        if (yText.empty())
            view.SetBoxText(yBox, EmptyInputText);
    }
    if (const Refusal* refusal = std::get_if<Refusal>(&outcome)) {
        view.ShowMessage(WordsOf(*refusal, locale).chinese);
        // Comes after the modal message returns, so the selection also covers any text just put
        // into an empty box.
        view.SelectBox(BoxName(refusal->box));
        return std::nullopt;
    }
    std::optional<Ring> ring(std::move(std::get<Ring>(outcome)));
    for (const WheelDivision& d : WheelDivisions) {
        // Division indexes count from 1 and results from 0: index 1 reads results[0].
        const DivisionResult& r = ring->results[static_cast<std::size_t>(d.index - 1)];
        view.SetBoxText(BoxName(d.xBox), r.xText);
        view.SetBoxText(BoxName(d.yBox), r.yText);
    }
    return ring;
}

} // namespace corvanel
