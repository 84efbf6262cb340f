#include "calc/WheelDivisions.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <utility>

using namespace corvanel;

TEST(WheelDivisions, RowsFollowTheMultiplesOfOneThirtySecondWithTwoDecimalMarks) {
    // The position and the fraction of each division, as the wheel's table writes them.
    const std::pair<double, double> rows[] = {
        {11.25, 0.03125},  {22.5, 0.0625},    {33.75, 0.09375},  {45, 0.125},
        {56.25, 0.15625},  {67.5, 0.1875},    {78.75, 0.21875},  {90, 0.25},
        {101.25, 0.28125}, {112.5, 0.3125},   {120, 0.3333},     {123.75, 0.34375},
        {135, 0.375},      {146.25, 0.40625}, {157.5, 0.4375},   {168.75, 0.46875},
        {180, 0.5},        {191.25, 0.53125}, {202.5, 0.5625},   {213.75, 0.59375},
        {225, 0.625},      {236.25, 0.65625}, {240, 0.6666},     {247.5, 0.6875},
        {258.75, 0.71875}, {270, 0.75},       {281.25, 0.78125}, {292.5, 0.8125},
        {303.75, 0.84375}, {315, 0.875},      {326.25, 0.90625}, {337.5, 0.9375},
        {348.75, 0.96875},
    };
    ASSERT_EQ(WheelDivisions.size(), std::size(rows));
    for (const WheelDivision& d : WheelDivisions) {
        SCOPED_TRACE(d.index);
        const auto& [position, fraction] = rows[d.index - 1];
        EXPECT_EQ(&Division(d.index), &d);
        EXPECT_EQ(d.position, position);
        EXPECT_EQ(d.fraction, fraction);
        EXPECT_EQ(d.xBox, 2 * d.index + 1);
        EXPECT_EQ(d.yBox, 2 * d.index + 2);
        EXPECT_EQ(d.complement, 1.0 - fraction);
    }
}

TEST(WheelDivisions, InsertedMarksCarryTheComputedComplement) {
    EXPECT_EQ(Division(11).fraction, 0.3333);
    EXPECT_EQ(Division(11).position, 120.0);
    EXPECT_EQ(Division(23).fraction, 0.6666);
    EXPECT_EQ(Division(23).position, 240.0);
    // One unit in the last place above the literals 0.6667 and 0.3334.
    EXPECT_EQ(Division(11).complement, 0.6667000000000001);
    EXPECT_NE(Division(11).complement, 0.6667);
    EXPECT_EQ(Division(23).complement, 0.33340000000000003);
    EXPECT_NE(Division(23).complement, 0.3334);
    EXPECT_EQ(Division(10).position, 112.5);
    EXPECT_EQ(Division(12).position, 123.75);
    EXPECT_EQ(Division(33).position, 348.75);
}

TEST(WheelDivisions, BoxNamesRoundTrip) {
    EXPECT_EQ(BoxName(1), "Text1");
    EXPECT_EQ(BoxName(Division(1).xBox), "Text3");
    EXPECT_EQ(BoxName(Division(33).yBox), "Text68");
    for (int n = 1; n <= BoxCount; ++n)
        EXPECT_EQ(BoxNumber(BoxName(n)), n);
    for (const char* bad : {"", "Text", "Text0", "Text69", "Text03", "text3", "Text3 ", "Label1"})
        EXPECT_EQ(BoxNumber(bad), 0) << bad;
    EXPECT_TRUE(BoxName(0).empty());
    EXPECT_TRUE(BoxName(69).empty());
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
    EXPECT_EQ(ShareValue(1, Division(23).complement), 0.6666);
    // Y * (1 - c) and Y * f both give 0.0875 here.
    EXPECT_EQ(ShareValue(1.4, Division(2).complement), 0.08749999999999991);
}

TEST(ResultFormulas, RaisedIsTheSumOfXAndItsShare) {
    // X * (1 + f) gives 3.9999 here.
    EXPECT_EQ(RaisedValue(3, Division(11).fraction), 3.9999000000000002);
}
