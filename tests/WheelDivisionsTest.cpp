#include "calc/WheelDivisions.h"

#include <cmath>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>

using namespace corvanel;

// The wheel's rows: clockwise from the input point, each position strictly beyond the last and
// short of a full turn; each fraction the position's share of the turn, exactly, but for the
// two decimal marks, whose fractions are their shares cut to four decimals; the boxes follow the
// rows, two each, after the inputs. The multiples of 1/32 are all there, and the marks are the
// only other rows.
TEST(WheelDivisions, RowsAreSharesOfTheTurnInOrder) {
    ASSERT_EQ(WheelDivisions.size(), static_cast<std::size_t>(DivisionCount));
    double before = 0;
    int thirtySeconds = 0;
    for (const WheelDivision& d : WheelDivisions) {
        SCOPED_TRACE(d.index);
        EXPECT_EQ(&Division(d.index), &d);
        EXPECT_GT(d.position, before);
        EXPECT_LT(d.position, InputPosition);
        before = d.position;
        const double share = d.position / InputPosition;
        if (d.position == 120 || d.position == 240)
            EXPECT_EQ(d.fraction, std::trunc(share * 1e4) / 1e4);
        else
            EXPECT_EQ(d.fraction, share);
        thirtySeconds += d.fraction * 32 == std::floor(d.fraction * 32);
        EXPECT_EQ(d.complement, 1.0 - d.fraction);
        EXPECT_EQ(d.xBox, 2 * d.index + 1);
        EXPECT_EQ(d.yBox, 2 * d.index + 2);
    }
    EXPECT_EQ(thirtySeconds, 31);
    EXPECT_EQ(DivisionCount, 33);
    EXPECT_EQ(BoxCount, 2 * DivisionCount + 2);
    // The first and the last rows.
    EXPECT_EQ(Division(1).position, 11.25);
    EXPECT_EQ(Division(1).fraction, 0.03125);
    EXPECT_EQ(Division(DivisionCount).position, 348.75);
    EXPECT_EQ(Division(DivisionCount).fraction, 0.96875);
}

TEST(WheelDivisions, InsertedMarksCarryTheComputedComplement) {
    EXPECT_EQ(Division(11).fraction, 0.3333);
    // The position is not fraction * 360, which would be 119.988.
    EXPECT_EQ(Division(11).position, 120.0);
    EXPECT_EQ(Division(23).fraction, 0.6666);
    EXPECT_EQ(Division(23).position, 240.0);
    // One unit in the last place above the literals 0.6667 and 0.3334.
    EXPECT_EQ(Division(11).complement, 0.6667000000000001);
    EXPECT_NE(Division(11).complement, 0.6667);
    EXPECT_EQ(Division(23).complement, 0.33340000000000003);
    EXPECT_NE(Division(23).complement, 0.3334);
    // 120 and 240 each push later rows on by one: row 12 is 11 * 11.25, row 33 is 31 * 11.25.
    EXPECT_EQ(Division(10).position, 112.5);
    EXPECT_EQ(Division(12).position, 123.75);
    EXPECT_EQ(Division(33).position, 348.75);
}

TEST(WheelDivisions, BoxNamesRoundTrip) {
    EXPECT_EQ(BoxName(1), "Text1");
    EXPECT_EQ(BoxName(Division(1).xBox), "Text3");
    EXPECT_EQ(BoxName(Division(DivisionCount).yBox), "Text" + std::to_string(BoxCount));
    for (int n = 1; n <= BoxCount; ++n)
        EXPECT_EQ(BoxNumber(BoxName(n)), n);
    const std::string beyond = "Text" + std::to_string(BoxCount + 1);
    for (const char* bad :
         {"", "Text", "Text0", beyond.c_str(), "Text03", "text3", "Text3 ", "Label1"})
        EXPECT_EQ(BoxNumber(bad), 0) << bad;
    EXPECT_TRUE(BoxName(0).empty());
    EXPECT_TRUE(BoxName(BoxCount + 1).empty());
}

TEST(WheelDivisions, MarkLabelsDropTrailingZeros) {
    const std::pair<int, const char*> cases[] = {
        {1, "11.25/3.125%"},   {4, "45/12.5%"},    {8, "90/25%"},
        {9, "101.25/28.125%"}, {11, "120/33.33%"}, {17, "180/50%"},
        {23, "240/66.66%"},    {26, "270/75%"},    {33, "348.75/96.875%"},
    };
    for (const auto& [index, label] : cases)
        EXPECT_EQ(MarkLabel(Division(index)), label);
    EXPECT_EQ(InputMarkLabel(), "360/100%");
}

TEST(ResultFormulas, XOfOneAndYOf360) {
    for (const WheelDivision& d : WheelDivisions) {
        SCOPED_TRACE(d.index);
        // 11 and 23 are left out because their fractions are cut to four digits: 360 - 360 *
        // 0.6667 is about 119.988, not 120.
        if (d.index != 11 && d.index != 23) {
            EXPECT_EQ(RaisedValue(1, d.fraction), 1 + d.fraction);
            EXPECT_EQ(ShareValue(360, d.complement), d.position);
        }
        EXPECT_EQ(RaisedValue(0, d.fraction), 0.0);
        EXPECT_EQ(ShareValue(0, d.complement), 0.0);
    }
    EXPECT_EQ(RaisedValue(1, Division(11).fraction), 1.3333);
    EXPECT_EQ(RaisedValue(1, Division(23).fraction), 1.6665999999999999);
    EXPECT_EQ(ShareValue(360, Division(11).complement), 119.98799999999997);
    EXPECT_EQ(ShareValue(360, Division(23).complement), 239.976);
}

TEST(ResultFormulas, ShareIsTakenThroughTheComplement) {
    // Y * f would give 0.3333 exactly; Y - Y * c gives the value one unit lower.
    EXPECT_EQ(ShareValue(1, Division(11).complement), 0.33329999999999993);
    EXPECT_NE(ShareValue(1, Division(11).complement), 1 * Division(11).fraction);
    // Here the subtraction lands on the fraction itself, so this case alone would not tell the two
    // forms apart.
    EXPECT_EQ(ShareValue(1, Division(23).complement), 0.6666);
    // Y * (1 - c) and Y * f both give 0.0875 here.
    EXPECT_EQ(ShareValue(1.4, Division(2).complement), 0.08749999999999991);
}

TEST(ResultFormulas, RaisedIsTheSumOfXAndItsShare) {
    // X * (1 + f) gives 3.9999 here.
    EXPECT_EQ(RaisedValue(3, Division(11).fraction), 3.9999000000000002);
}
