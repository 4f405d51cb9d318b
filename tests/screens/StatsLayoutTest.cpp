// The statistics screen's places and numbers as pure functions: the frame of heading, page and
// buttons in every family, columns that share a width, the chart's bars, and the figures' texts.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "screens/StatsFigures.h"
#include "screens/StatsLayout.h"

namespace {

// Sizes grow with the window's width alone: at 1024 by 768 the scale is about 2.13, so the pill
// becomes 384 by about 94 while the height is no multiple of 320. The frame's points are centres,
// which is why half sizes are added or taken away before two edges are compared.
TEST(StatsLayoutTest, ThePageLiesBetweenTheHeadingAndTheButtonsWhichStayInTheWindow) {
    const engine::Size back{48, 36};
    const engine::Size pill{180, 44};
    for (const engine::Size window : {engine::Size{480, 320}, engine::Size{960, 640}, engine::Size{1024, 768},
                                      engine::Size{2048, 1536}}) {
        SCOPED_TRACE(window.width);
        const float scale = window.width / 480.0f;
        const engine::Size b{back.width * scale, back.height * scale};
        const engine::Size p{pill.width * scale, pill.height * scale};
        const StatsFrame frame = statsFrame(window, b, p);
        EXPECT_GT(frame.page.size.height, 0.5f * window.height);
        EXPECT_LE(frame.page.maxY(), frame.heading.y - frame.headingRoom.height / 2.0f);
        EXPECT_GE(frame.page.minY(), frame.nextButton.y + p.height / 2.0f);
        EXPECT_LE(frame.heading.y + frame.headingRoom.height / 2.0f, window.height);
        // Back, next and reset in a row, apart, inside the window.
        EXPECT_GE(frame.backButton.x - b.width / 2.0f, 0.0f);
        EXPECT_LT(frame.backButton.x + b.width / 2.0f, frame.nextButton.x - p.width / 2.0f);
        EXPECT_LT(frame.nextButton.x + p.width / 2.0f, frame.resetButton.x - p.width / 2.0f);
        EXPECT_LE(frame.resetButton.x + p.width / 2.0f, window.width);
        EXPECT_FLOAT_EQ(frame.backButton.y, frame.resetButton.y);
        // The pill's half height stands in for the whole row: the pill is taller than the back
        // button (44 against 36), and back and reset share one y, so what holds for the pill holds
        // for both.
        EXPECT_GE(frame.backButton.y - p.height / 2.0f, 0.0f);
    }
}

// Two gaps of 10 leave 410 of the 430, and four shares make 102.5 each. The second column starts
// at 10 + 102.5 + 10 = 122.5, and the last must end at 10 + 430 = 440, so no width is lost or
// added.
TEST(StatsLayoutTest, ColumnsShareTheWidthLessTheGapsInTheirProportions) {
    constexpr std::array<float, 3> shares = {1.0f, 2.0f, 1.0f};
    const std::vector<StatsColumn> columns = statsColumns(10.0f, 430.0f, shares, 10.0f);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_FLOAT_EQ(columns[0].left, 10.0f);
    EXPECT_FLOAT_EQ(columns[0].width, 102.5f);
    EXPECT_FLOAT_EQ(columns[1].left, 122.5f);
    EXPECT_FLOAT_EQ(columns[1].width, 205.0f);
    EXPECT_FLOAT_EQ(columns[2].left + columns[2].width, 440.0f);
    EXPECT_TRUE(statsColumns(0.0f, 100.0f, std::array<float, 0>{}, 5.0f).empty());
}

// Ten rows in 200 get 20 each; two would get 100 and are held to 30. Rows count from the top while
// y grows upwards, so row 0 is centred at 190 and row 9 at 200 - 9 * 20 - 10 = 10.
TEST(StatsLayoutTest, RowsShareTheRoomUpToTheirTallest) {
    EXPECT_FLOAT_EQ(statsRowHeight(200.0f, 10, 30.0f), 20.0f);
    EXPECT_FLOAT_EQ(statsRowHeight(200.0f, 2, 30.0f), 30.0f);
    EXPECT_FLOAT_EQ(statsRowCentreY(200.0f, 20.0f, 0), 190.0f);
    EXPECT_FLOAT_EQ(statsRowCentreY(200.0f, 20.0f, 9), 10.0f);
}

// Four bars share a width of 400, so each slot is 100 wide and its bar takes 70, centred at 150,
// 250, 350 and 450. A rate of 0.5 reaches 100 of the 200, 1.7 is held to the full height, and 0
// still gives 4.
TEST(StatsLayoutTest, BarsStandInEqualSlotsAsTallAsTheirRateWithASliverForNone) {
    const std::vector<double> rates = {0.0, 0.5, 1.0, 1.7};
    const std::vector<engine::Rect> bars = winRateBars({100.0f, 50.0f, 400.0f, 200.0f}, rates);
    ASSERT_EQ(bars.size(), 4u);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        EXPECT_FLOAT_EQ(bars[k].minY(), 50.0f);
        EXPECT_FLOAT_EQ(bars[k].midX(), 100.0f + 100.0f * static_cast<float>(k) + 50.0f);
        EXPECT_FLOAT_EQ(bars[k].size.width, 70.0f);
    }
    EXPECT_FLOAT_EQ(bars[0].size.height, 4.0f);
    EXPECT_FLOAT_EQ(bars[1].size.height, 100.0f);
    EXPECT_FLOAT_EQ(bars[2].size.height, 200.0f);
    EXPECT_FLOAT_EQ(bars[3].size.height, 200.0f) << "never above the area";
    EXPECT_TRUE(winRateBars({0, 0, 10, 10}, std::vector<double>{}).empty());
}

// Halves round up in both kinds of figure: 12.5 becomes 13 and 72.5 becomes 73. Nothing played
// gives a rate of 0 instead of a division by zero, and the no-break space keeps number and percent
// sign on one line.
TEST(StatsFiguresTest, NumbersReadAsTheScreenShowsThem) {
    EXPECT_EQ(wonWithRate(2, 3), "2 (67\u00A0%)");
    EXPECT_EQ(wonWithRate(0, 0), "0 (0\u00A0%)");
    EXPECT_EQ(wonWithRate(1, 8), "1 (13\u00A0%)");  // an eighth rounds up
    EXPECT_EQ(pointsText(std::nullopt), "-");
    EXPECT_EQ(pointsText(72.5), "73");
    EXPECT_EQ(wonOfPlayed(3, 5), "3 / 5");
    EXPECT_EQ(scoreLine({250, 0, 18}), "250 : 0 : 18");
    EXPECT_EQ(scoreLine({}), "");
    EXPECT_EQ(namesLine({"Nimbus", "Wren"}), "Nimbus, Wren");
    EXPECT_EQ(matchRange(11, 20), "11-20");
}

}  // namespace
