// The house rules' places: the answer buttons stay in the corner beside the hand, inside the
// window and apart from each other, in windows of every shape.
#include <gtest/gtest.h>

#include "table/HouseRuleLayout.h"

namespace {

TEST(HouseRuleLayout, AnswerButtonsFitTheCornerBesideTheHand) {
    struct Case {
        engine::Size window;
        float handRight;
        engine::Size button;
    };
    for (const Case& c : {Case{{480, 320}, 372, {180, 44}}, Case{{2048, 1536}, 1600, {720, 176}},
                          Case{{1280, 800}, 900, {360, 88}}, Case{{480, 320}, 300, {90, 22}}}) {
        const DrawAnswerLayout layout = drawAnswerLayout(c.window, c.handRight, c.button, 2);
        ASSERT_EQ(layout.centres.size(), 2u);
        EXPECT_LE(layout.scale, 1.0f);
        const float halfWidth = layout.scale * c.button.width / 2.0f;
        const float height = layout.scale * c.button.height;
        for (const engine::Vec2& centre : layout.centres) {
            EXPECT_GE(centre.x - halfWidth, c.handRight) << c.window.width << ": over the hand";
            EXPECT_LE(centre.x + halfWidth, c.window.width) << c.window.width << ": beyond the window";
            EXPECT_GE(centre.y - height / 2.0f, 0.0f);
        }
        EXPECT_GE(layout.centres[1].y - layout.centres[0].y, height) << c.window.width << ": the buttons overlap";
    }
}

}  // namespace
