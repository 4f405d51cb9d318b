// The table's geometry: the pure layout functions as tables of cases over the four families.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/SpriteFrameCache.h"
#include "table/TableLayout.h"
#include "tests/support/ScreenFixture.h"

namespace {

using testsupport::ScreenFixture;

// The wanted tag depends on how many turns a seat comes after the human's, counted round the
// table. With four players 0, 1, 2 and 3 turns give bottom, left, top and right: seat 1 with the
// human at 2 is (1 - 2 + 4) % 4 = 3, so right. With two players the other seat is 1 turn away and
// must be top, not left, which is why the player count is passed in.
TEST(TableLayout, SeatsFollowTheTurnOrderFromTheHuman) {
    struct Case {
        int seq, local, players, tag;
    };
    for (const Case& c : {Case{0, 0, 4, kSpaceBottom}, Case{1, 0, 4, kSpaceLeft}, Case{2, 0, 4, kSpaceTop},
                          Case{3, 0, 4, kSpaceRight}, Case{0, 2, 4, kSpaceTop}, Case{3, 2, 4, kSpaceLeft},
                          Case{1, 2, 4, kSpaceRight}, Case{1, 0, 2, kSpaceTop}, Case{0, 1, 2, kSpaceTop},
                          Case{1, 1, 2, kSpaceBottom}})
        EXPECT_EQ(playerSpaceTagForSeq(c.seq, c.local, c.players), c.tag) << c.seq << " with the human at " << c.local;
}

TEST(TableLayout, SortingColours3101Gives0113) {
    const std::vector<int> colours{3, 1, 0, 1};
    std::vector<int> sorted;
    // The function returns positions in the hand, not colours, so each position is turned back
    // into its colour before comparing.
    for (std::size_t p : colourSortOrder(colours)) sorted.push_back(colours[p]);
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 1, 3}));
    // Equal colours are not kept in their order: the exchanges decide.
    EXPECT_EQ(colourSortOrder({2, 1, 1, 0}), (std::vector<std::size_t>{3, 1, 2, 0}));
    EXPECT_TRUE(colourSortOrder({}).empty());
}

// Index 1 must settle at 20 + 25 = 45 degrees with z-order 139; before settling its z-order is
// 130, and a rebuilt pile turns it 230 degrees. Z-orders fall as the index grows, so index 0 lies
// on top. The angles are whole numbers a float holds exactly, so plain equality will do.
TEST(TableLayout, DiscardPileSettlesAt20To95Degrees) {
    for (std::size_t i = 0; i < kDiscardPileShown; ++i) {
        EXPECT_EQ(discardRotation(i), 20.0f + 25.0f * static_cast<float>(i));
        EXPECT_EQ(discardZOrder(i), 140 - static_cast<int>(i));
        EXPECT_EQ(rebuiltDiscardRotation(i), 115.0f * static_cast<float>(i + 1));
        EXPECT_EQ(unsettledDiscardZOrder(i), 140 - 10 * static_cast<int>(i));
    }
}

// The 400 points shared by 4 cards give the step of 100. The first x, 330, equals the box's left
// edge at 300 plus half of the 60 passed in, and the last card comes to 630.
TEST(TableLayout, SpreadingFourCardsInA400PointSpacePlacesThem100Apart) {
    const SpaceGeometry bottom{{500, 50}, {400, 100}, {{300, 0}, {400, 100}}};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(spreadCardX(i, 4, bottom, 60.0f), 330.0f + 100.0f * static_cast<float>(i));
}

// Both vectors are indexed by the card's place in the hand without a bounds check, so a new case
// needs seven entries in each.
struct FanCase {
    int spaceTag;
    std::vector<float> rotations;  // of a 7-card hand
    std::vector<int> zOrders;
};

// The name becomes part of a generated test name, so it may hold letters, digits and underscores
// but no spaces or dashes.
struct Family {
    const char* name;
    engine::Size window;
};

const Family kFamilies[] = {{"480x320", {480, 320}}, {"960x640", {960, 640}}, {"1024x768", {1024, 768}},
                            {"2048x1536", {2048, 1536}}};

// Neighbours differ by 12 degrees, which is 90 / 7 in whole numbers. At the bottom card i is at 12
// * (i + 1) - 45, so -33 for the first and 39 for the last. Angles rise with the index at the
// bottom and right and fall at the top and left. The right seat's z-orders run backwards, so there
// the first card lies on top.
const FanCase kFans[] = {
    {kSpaceBottom, {-33, -21, -9, 3, 15, 27, 39}, {100, 101, 102, 103, 104, 105, 106}},
    {kSpaceRight, {237, 249, 261, 273, 285, 297, 309}, {107, 106, 105, 104, 103, 102, 101}},
    {kSpaceTop, {213, 201, 189, 177, 165, 153, 141}, {100, 101, 102, 103, 104, 105, 106}},
    {kSpaceLeft, {123, 111, 99, 87, 75, 63, 51}, {100, 101, 102, 103, 104, 105, 106}},
};

// The space as the table places it in the family's window, from the sheets' own picture.
SpaceGeometry spaceOf(int tag, engine::Size window) {
    const char* picture = tag == kSpaceBottom ? "game_player_user_1.png" : "game_player_others_1.png";
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(picture);
    // A picture missing from the sheets yields an empty size here; the fan test's width assertion
    // then stops the case before any layout is compared.
    const engine::Size size = frame ? frame->originalSize() : engine::Size();
    const engine::Vec2 at = playerSpacePosition(tag, window, size);
    return {at, size, {{at.x - size.width / 2, at.y - size.height / 2}, size}};
}

class FanLayout : public ::testing::TestWithParam<std::tuple<Family, FanCase>> {};

TEST_P(FanLayout, SevenCardsFanWithTheirRotationsZOrdersAndSpacing) {
    const auto& [family, fan] = GetParam();
    ScreenFixture fixture(family.window);
    // The sheets must be loaded before spaceOf, which reads the picture's size from the shared
    // frame cache.
    fixture.loadSheets();
    const SpaceGeometry space = spaceOf(fan.spaceTag, family.window);
    ASSERT_GT(space.size.width, 0.0f);
    for (int i = 0; i < 7; ++i) {
        const CardPostionDetails d = handCardLayout(fan.spaceTag, i, 7, space, family.window.height);
        const auto at = static_cast<std::size_t>(i);
        EXPECT_FLOAT_EQ(d.rotation, fan.rotations[at]) << i;
        EXPECT_EQ(static_cast<int>(d.zOrder), fan.zOrders[at]) << i;
        // Spacing is measured from card 0, so these checks hold wherever the fan as a whole
        // begins.
        const CardPostionDetails first = handCardLayout(fan.spaceTag, 0, 7, space, family.window.height);
        const float fi = static_cast<float>(i);
        switch (fan.spaceTag) {
            // The step is 30 percent of the space's width shared by the hand, capped at 60 points;
            // with 7 cards the cap starts to bind at a width of 1400.
            case kSpaceBottom:
                EXPECT_FLOAT_EQ(d.positionY, space.box.minY());
                EXPECT_NEAR(d.positionX - first.positionX, fi * std::min(0.3f * space.size.width / 7, 60.0f), 1e-3);
                break;
            // The top fan hangs from the window's upper edge, not from its space's box, and its
            // horizontal step comes from the space's height.
            case kSpaceTop:
                EXPECT_FLOAT_EQ(d.positionY, family.window.height);
                EXPECT_NEAR(d.positionX - first.positionX, fi * 0.4f * space.size.height / 7, 1e-3);
                break;
            // Left and right share this branch: the cards stand in a column on the box's outer
            // edge and step along y instead of x.
            default:
                EXPECT_FLOAT_EQ(d.positionX, fan.spaceTag == kSpaceRight ? space.box.maxX() : space.box.minX());
                EXPECT_NEAR(d.positionY - first.positionY, fi * 0.4f * space.size.height / 7, 1e-3);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FamiliesAndSpaces, FanLayout,
                         ::testing::Combine(::testing::ValuesIn(kFamilies), ::testing::ValuesIn(kFans)),
                         [](const ::testing::TestParamInfo<std::tuple<Family, FanCase>>& p) {
                             return std::string("f") + std::get<0>(p.param).name + "_space" +
                                    std::to_string(std::get<1>(p.param).spaceTag);
                         });

TEST(TableLayout, SmallBottomHandsAre60PointsApartAndLargerOnesShareThirtyPercent) {
    const SpaceGeometry wide{{512, 50}, {900, 100}, {{62, 0}, {900, 100}}};
    // The widest of these hands is the close one: 270 / 4 = 67.5, still cut to 60. The fifth card
    // brings 270 / 5 = 54, below the cap, so the next loop expects the plain share.
    for (int n : {1, 2, 3, 4}) {  // 0.3 * 900 / n > 60
        EXPECT_FLOAT_EQ(handCardLayout(kSpaceBottom, 1, n, wide, 768).positionX -
                            handCardLayout(kSpaceBottom, 0, n, wide, 768).positionX,
                        60.0f) << n;
    }
    for (int n : {5, 7, 12}) {
        EXPECT_FLOAT_EQ(handCardLayout(kSpaceBottom, 1, n, wide, 768).positionX -
                            handCardLayout(kSpaceBottom, 0, n, wide, 768).positionX,
                        270.0f / static_cast<float>(n)) << n;
    }
    // The angle step is 90 / N in whole numbers: 20 cards turn 4 degrees apart, 91 not at all.
    EXPECT_FLOAT_EQ(handCardLayout(kSpaceBottom, 1, 20, wide, 768).rotation, 2 * 4 - 45.0f);
    // 90 / 91 is 0 in whole numbers, so even card 5 keeps the starting angle of -45.
    EXPECT_FLOAT_EQ(handCardLayout(kSpaceBottom, 5, 91, wide, 768).rotation, -45.0f);
}

TEST(TableLayout, CardCentresAndWidgetsOfATagThatIsNoSeatAreAtTheOrigin) {
    const SpaceGeometry s{{10, 10}, {20, 20}, {{0, 0}, {20, 20}}};
    EXPECT_EQ(cardCentre(9, {0, 5, 5, 100}, {10, 10}), engine::Vec2());
    EXPECT_EQ(inGameMessagePosition(14, s), engine::Vec2());
    EXPECT_EQ(twisterProtectionPosition(14, {5, 5}, {10, 10}), engine::Vec2());
    // The badge reports an unknown seat with an empty optional, where the other functions return
    // the origin; its caller must test the result before using it.
    EXPECT_FALSE(playerBadgePosition(14, s, {10, 10}, 320).has_value());
    // The centre is offset from the laid position (5, 5) by an amount that depends on the seat: 5
    // right and 4 up at the bottom, 1 left and 10 up at the left.
    EXPECT_EQ(cardCentre(kSpaceBottom, {0, 5, 5, 100}, {10, 20}), engine::Vec2(10, 9));
    EXPECT_EQ(cardCentre(kSpaceLeft, {0, 5, 5, 100}, {10, 20}), engine::Vec2(4, 15));
}

}  // namespace
