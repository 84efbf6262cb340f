// One press of 计算 on two arbitrary input texts, against a recording window. Whatever the texts,
// a press writes only the empty inputs' 0 and then either shows one message and no output box,
// or writes exactly Text3 ... Text68 in order with no message.
#include "CalculateCommand.h"
#include "FuzzSupport.h"
#include "WheelDivisions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace corvanel;
using corvanel::fuzz::Check;

namespace {

class RecordingView : public WindowView {
public:
    std::string x, y;
    std::vector<std::string> writes;
    std::vector<std::string> texts;
    int messages = 0;

    std::string GetBoxText(std::string_view box) override {
        Check(box == "Text1" || box == "Text2"); // output boxes are never read
        return box == "Text1" ? x : y;
    }
    void SetBoxText(std::string_view box, std::string_view text) override {
        Check(messages == 0);
        writes.emplace_back(box);
        texts.emplace_back(text);
        if (box == "Text1")
            x = text;
        if (box == "Text2")
            y = text;
    }
    void ShowMessage(std::string_view) override { ++messages; }
    void SelectBox(std::string_view box) override {
        Check(messages == 1 && (box == "Text1" || box == "Text2"));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<fuzz::Input> given = fuzz::Split(data, size);
    if (!given)
        return 0;
    const NumberLocale& locale = given->locale;
    const std::string input(given->rest);
    const std::size_t split = input.find('\0');
    RecordingView view;
    view.x = input.substr(0, split);
    view.y = split == std::string::npos ? std::string() : input.substr(split + 1);
    const bool xEmpty = view.x.empty();
    const bool yEmpty = view.y.empty();

    CalculateCommand(view, locale);

    if (xEmpty && yEmpty) {
        Check(view.messages == 1 && view.writes.empty());
        return 0;
    }
    std::size_t next = 0;
    if (xEmpty) {
        Check(view.writes.at(next) == "Text1" && view.texts.at(next) == "0");
        ++next;
    }
    if (yEmpty) {
        Check(view.writes.at(next) == "Text2" && view.texts.at(next) == "0");
        ++next;
    }
    const std::size_t ring = view.writes.size() - next;
    if (view.messages == 1) {
        Check(ring == 0);
        return 0;
    }
    Check(view.messages == 0 && ring == 66);
    for (int n = 3; n <= BoxCount; ++n, ++next)
        Check(view.writes[next] == BoxName(n) && !view.texts[next].empty());
    return 0;
}
