// The credits' places as pure functions: the texts' column over the four families with their
// wheels, the stack of the texts for measured heights, the back button's corner.
#include <gtest/gtest.h>

#include "screens/CreditsLayout.h"

namespace {

TEST(CreditsLayout, TheColumnTakesTheRoomRightOfTheWheelsVisibleHalf) {
    const struct {
        engine::Size window;
        float wheelWidth, wheelScale;  // the family's wheel picture and its adjusted scale
        float centreX, width;
    } cases[] = {
        {{480, 320}, 512.0f, 0.5f, 290.4f, 334.4f},
        {{960, 640}, 512.0f, 1.0f, 580.8f, 668.8f},
        {{1024, 768}, 1228.0f, 0.5f, 629.7f, 681.15f},
        {{2048, 1536}, 1228.0f, 1.0f, 1259.4f, 1362.3f},
        {{480, 320}, 0.0f, 0.5f, 252.0f, 456.0f},  // no wheel picture: the whole width
    };
    for (const auto& c : cases) {
        const CreditsColumn column = creditsColumn(c.window, c.wheelWidth, c.wheelScale);
        EXPECT_FLOAT_EQ(column.centreX, c.centreX) << c.window.width;
        EXPECT_FLOAT_EQ(column.width, c.width) << c.window.width;
        const float H = c.window.height;
        EXPECT_EQ(column.headingRoom, (engine::Size{column.width, 0.2f * H})) << c.window.width;
        EXPECT_EQ(column.thanksRoom, (engine::Size{column.width, 0.5f * H})) << c.window.width;
        EXPECT_EQ(column.rightsRoom, (engine::Size{column.width, 0.15f * H})) << c.window.width;
    }
}

TEST(CreditsLayout, TheThanksHangUnderTheHeadingAndTheNoticeSitsOnTheBottom) {
    const struct {
        float windowHeight, heading, thanks, rights;  // the texts' measured heights
        float headingY, thanksY, rightsY;
    } cases[] = {
        {320.0f, 40.0f, 100.0f, 30.0f, 220.0f, 143.6f, 18.0f},
        {1536.0f, 120.0f, 500.0f, 90.0f, 1092.0f, 751.28f, 54.0f},
        {768.0f, 0.0f, 0.0f, 0.0f, 576.0f, 560.64f, 0.0f},  // empty texts keep the gap
    };
    for (const auto& c : cases) {
        const CreditsStack stack = creditsStack(c.windowHeight, c.heading, c.thanks, c.rights);
        EXPECT_FLOAT_EQ(stack.headingY, c.headingY) << c.windowHeight;
        EXPECT_FLOAT_EQ(stack.thanksY, c.thanksY) << c.windowHeight;
        EXPECT_FLOAT_EQ(stack.rightsY, c.rightsY) << c.windowHeight;
    }
}

TEST(CreditsLayout, TheBackButtonStandsInTheBottomLeftCorner) {
    const struct {
        engine::Size window, button;
        engine::Vec2 centre;
    } cases[] = {
        {{480, 320}, {60, 40}, {54.0f, 26.4f}},
        {{2048, 1536}, {240, 160}, {222.4f, 110.72f}},
    };
    for (const auto& c : cases) {
        const engine::Vec2 centre = creditsBackButtonPosition(c.window, c.button);
        EXPECT_FLOAT_EQ(centre.x, c.centre.x) << c.window.width;
        EXPECT_FLOAT_EQ(centre.y, c.centre.y) << c.window.width;
    }
}

}  // namespace
