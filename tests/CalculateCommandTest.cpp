#include "calc/CalculateCommand.h"

#include "calc/WheelDivisions.h"
#include "tests/RefusalCases.h"
#include "tests/TestLocales.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <variant>
#include <vector>

using namespace corvanel;

namespace {

// A window that records every write and message, in order.
class RecordingView : public WindowView {
public:
    std::map<std::string, std::string, std::less<>> boxes;
    std::vector<std::string> writes;
    std::vector<std::string> messages;
    std::vector<std::string> selected;

    std::string GetBoxText(std::string_view box) override {
        auto it = boxes.find(box);
        return it == boxes.end() ? std::string() : it->second;
    }
    void SetBoxText(std::string_view box, std::string_view text) override {
        writes.emplace_back(box);
        boxes[std::string(box)] = text;
    }
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void SelectBox(std::string_view box) override {
        EXPECT_EQ(selected.size() + 1, messages.size()) << "a box is selected after its message";
        selected.emplace_back(box);
    }

    std::string Box(int number) const {
        auto it = boxes.find(BoxName(number));
        return it == boxes.end() ? std::string("<unset>") : it->second;
    }
};

RecordingView Press(const std::string& x, const std::string& y, const NumberLocale& locale = {}) {
    RecordingView view;
    view.boxes["Text1"] = x;
    view.boxes["Text2"] = y;
    const std::optional<Ring> ring = CalculateCommand(view, locale);
    // The ring it gives back is the one it wrote.
    EXPECT_EQ(ring.has_value(), view.messages.empty());
    for (const WheelDivision& d : WheelDivisions) {
        if (ring) {
            EXPECT_EQ(ring->results[static_cast<std::size_t>(d.index - 1)].xText, view.Box(d.xBox));
        }
    }
    return view;
}

std::vector<std::string> RingNames() {
    std::vector<std::string> names;
    for (int n = FirstOutputBox; n <= BoxCount; ++n)
        names.emplace_back(BoxName(n));
    return names;
}

} // namespace

// The value of a press: the ring with its inputs as read and its numbers, or why there is none.
TEST(Calculate, GivesTheRingOrTheRefusal) {
    const std::variant<Ring, Refusal> outcome = Calculate(" \t1,5\u00A0\n", "", {",", ".", ""});
    ASSERT_TRUE(std::holds_alternative<Ring>(outcome));
    const Ring& ring = std::get<Ring>(outcome);
    EXPECT_EQ(ring.xText, "1,5"); // without the blanks around it
    EXPECT_EQ(ring.yText, "0");
    EXPECT_EQ(ring.x, 1.5);
    EXPECT_EQ(ring.y, 0.0);
    EXPECT_EQ(ring.results[0].x, 1.546875); // 1.5 raised by 1/32: exact in binary
    EXPECT_EQ(ring.results[0].y, 0.0);
    EXPECT_EQ(ring.results[0].xText, "1,547");
    EXPECT_EQ(ring.results[32].yText, ",000");

    EXPECT_EQ(ring.locale.decimalSeparator, ",");

    for (const corvanel::testing::RefusalCase& c : corvanel::testing::RefusalCases) {
        SCOPED_TRACE(std::string(c.x) + " | " + c.y);
        const std::variant<Ring, Refusal> result = Calculate(c.x, c.y, {});
        ASSERT_TRUE(std::holds_alternative<Refusal>(result));
        EXPECT_EQ(std::get<Refusal>(result), (Refusal{c.reason, c.box}));
        // Each reason's words, in the table every front end reads.
        EXPECT_EQ(WordsOf(c.reason, {}).chinese, c.message);
        EXPECT_FALSE(WordsOf(c.reason, {}).english.empty());
    }
}

TEST(CalculateCommand, FillsTheRingInOrder) {
    const RecordingView view = Press("1", "360");
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.writes, RingNames());
    const std::pair<int, const char*> expected[] = {
        {3, "1.031"},  {5, "1.063"},    {23, "1.333"},   {47, "1.667"},   {67, "1.969"},
        {4, "11.250"}, {24, "119.988"}, {36, "180.000"}, {48, "239.976"}, {68, "348.750"},
    };
    for (const auto& [box, text] : expected)
        EXPECT_EQ(view.Box(box), text) << BoxName(box);
}

// An empty input reads as 0, and shows it, written first; every box of its side shows .000.
TEST(CalculateCommand, AnEmptyInputBecomesZero) {
    struct Case {
        const char* x;
        const char* y;
        int empty; // the input left empty
        int spot;  // a box of the other side, and what it shows
        const char* shown;
    };
    const Case cases[] = {
        {"1", "", InputYBox, 3, "1.031"},
        {"", "360", InputXBox, 24, "119.988"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.empty);
        const RecordingView view = Press(c.x, c.y);
        EXPECT_TRUE(view.messages.empty());
        EXPECT_EQ(view.writes.front(), BoxName(c.empty));
        EXPECT_EQ(view.Box(c.empty), "0");
        EXPECT_EQ(view.Box(c.spot), c.shown);
        for (const WheelDivision& d : WheelDivisions)
            EXPECT_EQ(view.Box(c.empty == InputXBox ? d.xBox : d.yBox), ".000");
    }
}

TEST(CalculateCommand, YOfOneShowsTheFractions) {
    const RecordingView view = Press("1", "1");
    const std::pair<int, const char*> expected[] = {
        {4, ".031"}, {6, ".063"}, {24, ".333"}, {48, ".667"}, {68, ".969"}};
    for (const auto& [box, text] : expected)
        EXPECT_EQ(view.Box(box), text) << BoxName(box);
    // Y - Y * c is 0.08749999999999991 here, where Y * f would be 0.0875 and show .088.
    EXPECT_EQ(Press("3", "1.4").Box(6), ".087");
}

// A refused press shows its one message, selects the box at fault and writes no output box:
// only an empty input, where the other is given, shows the 0 it was read as.
TEST(CalculateCommand, RejectedInputChangesNoOutputBox) {
    for (const corvanel::testing::RefusalCase& c : corvanel::testing::RefusalCases) {
        SCOPED_TRACE(std::string(c.x) + " | " + c.y);
        const RecordingView view = Press(c.x, c.y);
        EXPECT_EQ(view.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(view.selected, std::vector<std::string>{std::string(BoxName(c.box))});
        std::vector<std::string> zero;
        if (c.zeroWritten != 0)
            zero.emplace_back(BoxName(c.zeroWritten));
        EXPECT_EQ(view.writes, zero);
    }
}

TEST(CalculateCommand, LargestResultsThatStillFit) {
    // X * 31/32 still fits while X + X * f stays below the largest double.
    const RecordingView view = Press("9e307", "1.7976931348623157e308");
    EXPECT_TRUE(view.messages.empty());
    EXPECT_EQ(view.writes.size(), static_cast<std::size_t>(corvanel::ResultCount));
}

TEST(CalculateCommand, FollowsTheLocaleBothWays) {
    const RecordingView view = Press("1.000,5 €", "360", corvanel::testing::German);
    EXPECT_EQ(view.Box(3), "1031,766");
    EXPECT_EQ(view.Box(4), "11,250");
}

TEST(CalculateCommand, PressingTwiceGivesTheSameRing) {
    RecordingView view;
    view.boxes["Text1"] = "12345";
    view.boxes["Text2"] = "-7.5";
    view.boxes["Text30"] = "typed by hand";
    CalculateCommand(view, {});
    const auto first = view.boxes;
    CalculateCommand(view, {});
    EXPECT_EQ(view.boxes, first);
    EXPECT_EQ(view.Box(23), "16459.589");
    EXPECT_EQ(view.Box(30), "-3.047");
}
