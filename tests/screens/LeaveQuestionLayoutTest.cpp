// The question before leaving, laid out over the four families at their design windows with their
// buttons' sizes, at the usual text size and the larger one, before any node exists.
#include <gtest/gtest.h>

#include "screens/LeaveQuestionLayout.h"

namespace {

// Checks leaveQuestionLayout twice: by exact places in the smallest window, then by containment
// and order in four windows at two text sizes. The layout gives centres and sizes, so around turns
// each pair into a rectangle with its lowest x and y as origin, and inside compares the edges of
// two such rectangles.
engine::Rect around(engine::Vec2 centre, engine::Size size) {
    return {centre.x - size.width / 2.0f, centre.y - size.height / 2.0f, size.width, size.height};
}
// Edges that touch still count as inside.
bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() && inner.minY() >= outer.minY() &&
           inner.maxY() <= outer.maxY();
}

TEST(LeaveQuestionLayout, TheSmallestFamilysPlaces) {
    const LeaveQuestionLayout places = leaveQuestionLayout({480, 320}, {180, 44}, 18);
    // The gap is 0.4 of the button's height, 17.6 here. Three of them enter the panel's width,
    // beside and between the two buttons, giving 412.8, and three its height, giving 141.8.
    const float gap = 0.4f * 44;
    EXPECT_FLOAT_EQ(places.textRoom.width, 360 + gap);
    EXPECT_FLOAT_EQ(places.textRoom.height, 45);
    EXPECT_FLOAT_EQ(places.panel.width, 360 + 3 * gap);
    EXPECT_FLOAT_EQ(places.panel.height, 45 + 44 + 3 * gap);
    // The panel is centred on y 160, so its lower edge is 160 - 70.9 = 89.1. The buttons' centres
    // then lie at 128.7 and the text's at 190.8.
    const float bottom = 160 - places.panel.height / 2;
    EXPECT_FLOAT_EQ(places.no.x, 240 - (180 + gap) / 2);
    EXPECT_FLOAT_EQ(places.yes.x, 240 + (180 + gap) / 2);
    EXPECT_FLOAT_EQ(places.no.y, bottom + gap + 22);
    EXPECT_FLOAT_EQ(places.yes.y, places.no.y);
    EXPECT_FLOAT_EQ(places.text.x, 240);
    EXPECT_FLOAT_EQ(places.text.y, bottom + 44 + 2 * gap + 22.5f);
}

TEST(LeaveQuestionLayout, EveryFamilyHoldsThePanelAndThePanelItsPieces) {
    const struct {
        engine::Size window, button;
        float font;  // the button role's size in the family
    } families[] = {
        {{480, 320}, {180, 44}, 18},
        {{960, 640}, {360, 88}, 27},
        {{1024, 768}, {384, 94}, 36},
        {{2048, 1536}, {768, 188}, 72},
    };
    for (const auto& family : families) {
        // Only the font grows with the text size; the button passed in stays the same.
        for (const float textSize : {1.0f, 1.25f}) {
            SCOPED_TRACE(testing::Message() << family.window.width << " at text size " << textSize);
            const LeaveQuestionLayout places = leaveQuestionLayout(family.window, family.button, family.font * textSize);
            const engine::Rect panel = around(places.centre, places.panel);
            EXPECT_TRUE(inside(panel, {0, 0, family.window.width, family.window.height}));
            EXPECT_EQ(places.centre, engine::Vec2(family.window.width / 2, family.window.height / 2));
            const engine::Rect text = around(places.text, places.textRoom);
            const engine::Rect no = around(places.no, family.button);
            const engine::Rect yes = around(places.yes, family.button);
            for (const engine::Rect& piece : {text, no, yes}) EXPECT_TRUE(inside(piece, panel));
            // Containment alone would let the pieces overlap, so these two comparisons keep no
            // left of yes and the text above the buttons, without touching.
            EXPECT_LT(no.maxX(), yes.minX());
            EXPECT_GT(text.minY(), no.maxY());
        }
    }
}

}  // namespace
