// The table's geometry: the pure layout functions as tables of cases over the four families, then
// the table layer applying them to a dealt match (fans, spread, pop-up, discard pile, badges).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
#include "table/QVUICardLayer.h"
#include "table/QVUILGameLayer.h"
#include "table/QVUIPlayerDetails.h"
#include "table/TableLayout.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TableStaging.h"

namespace {

using testsupport::ScreenFixture;

// The card count a player badge shows; "" when there is no badge or no count.
std::string countShownBy(const engine::Node* badge) {
    // A missing badge, a missing child and a child that is not a label all end in the same null
    // label, since dynamic_cast of null gives null. The caller then gets "" rather than a crash,
    // and its comparison with "7" or "2" fails normally.
    const engine::Node* count = badge ? badge->getChildByTag(QVUIPlayerDetails::kCountTag) : nullptr;
    const auto* label = dynamic_cast<const engine::Label*>(count);
    return label ? label->getString() : "";
}

// The expected space depends on how many turns a seat comes after the human, wrapping round the
// table. With four players, seat 1 and the human at 2 is (1 - 2 + 4) % 4 = 3 turns on, so it sits
// right. With two players the other seat sits at the top, not at the left.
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

// The order returned holds positions in the input, not colours, so the loop maps each one back
// before comparing. For {3, 1, 0, 1}, position 2 comes first because it holds 0, and position 0
// comes last because it holds 3.
TEST(TableLayout, SortingColours3101Gives0113) {
    const std::vector<int> colours{3, 1, 0, 1};
    std::vector<int> sorted;
    for (std::size_t p : colourSortOrder(colours)) sorted.push_back(colours[p]);
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 1, 3}));
    // Equal colours are not kept in their order: the exchanges decide.
    EXPECT_EQ(colourSortOrder({2, 1, 1, 0}), (std::vector<std::size_t>{3, 1, 2, 0}));
    // An empty hand has to give an empty order, so callers need no check of their own before
    // sorting.
    EXPECT_TRUE(colourSortOrder({}).empty());
}

// Index 0 is the newest card and lies on top. Settled cards turn 20, 45, 70 and 95 degrees at z
// orders 140 down to 137. The rebuilt pile uses 115 degrees per place without folding at 360, so
// index 3 gives 460, and unsettled cards are spaced ten z orders apart.
TEST(TableLayout, DiscardPileSettlesAt20To95Degrees) {
    for (std::size_t i = 0; i < kDiscardPileShown; ++i) {
        EXPECT_EQ(discardRotation(i), 20.0f + 25.0f * static_cast<float>(i));
        EXPECT_EQ(discardZOrder(i), 140 - static_cast<int>(i));
        EXPECT_EQ(rebuiltDiscardRotation(i), 115.0f * static_cast<float>(i + 1));
        EXPECT_EQ(unsettledDiscardZOrder(i), 140 - 10 * static_cast<int>(i));
    }
}

TEST(TableLayout, SpreadingFourCardsInA400PointSpacePlacesThem100Apart) {
    // The box starts at 500 - 400 / 2 = 300. Adding half of the 60 passed as the last argument
    // puts the first card at 330, and each further card is 400 / 4 = 100 along, which ends at 630.
    const SpaceGeometry bottom{{500, 50}, {400, 100}, {{300, 0}, {400, 100}}};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(spreadCardX(i, 4, bottom, 60.0f), 330.0f + 100.0f * static_cast<float>(i));
}

// One row of expected values per seat space. Both vectors are indexed by the card's place in the
// hand, so they need seven entries each to match the loop in the test.
struct FanCase {
    int spaceTag;
    std::vector<float> rotations;  // of a 7-card hand
    std::vector<int> zOrders;
};

struct Family {
    const char* name;
    engine::Size window;
};

const Family kFamilies[] = {{"480x320", {480, 320}}, {"960x640", {960, 640}}, {"1024x768", {1024, 768}},
                            {"2048x1536", {2048, 1536}}};

// The angle step for seven cards is 90 / 7 = 12 in whole numbers, and the first card is already
// one step in. The bottom runs from -45 + 12 = -33 up to -45 + 84 = 39, and the right from 225 +
// 12. The top and left count down, from 225 - 12 and 135 - 12. On the right the z orders fall, so
// the first card lies on top there.
const FanCase kFans[] = {
    {kSpaceBottom, {-33, -21, -9, 3, 15, 27, 39}, {100, 101, 102, 103, 104, 105, 106}},
    {kSpaceRight, {237, 249, 261, 273, 285, 297, 309}, {107, 106, 105, 104, 103, 102, 101}},
    {kSpaceTop, {213, 201, 189, 177, 165, 153, 141}, {100, 101, 102, 103, 104, 105, 106}},
    {kSpaceLeft, {123, 111, 99, 87, 75, 63, 51}, {100, 101, 102, 103, 104, 105, 106}},
};

// The space as the table places it in the family's window, from the sheets' own picture.
SpaceGeometry spaceOf(int tag, engine::Size window) {
    // The sheets must be loaded before this lookup. Without the frame the size is empty, and the
    // test's check on the width stops there.
    const char* picture = tag == kSpaceBottom ? "game_player_user_1.png" : "game_player_others_1.png";
    const engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(picture);
    const engine::Size size = frame ? frame->originalSize() : engine::Size();
    const engine::Vec2 at = playerSpacePosition(tag, window, size);
    // The position is the centre of the space, so the box origin is found by going back half the
    // size on both axes. The layout functions read their edges from this box, so the two must
    // agree.
    return {at, size, {{at.x - size.width / 2, at.y - size.height / 2}, size}};
}

class FanLayout : public ::testing::TestWithParam<std::tuple<Family, FanCase>> {};

TEST_P(FanLayout, SevenCardsFanWithTheirRotationsZOrdersAndSpacing) {
    const auto& [family, fan] = GetParam();
    ScreenFixture fixture(family.window);
    fixture.loadSheets();
    const SpaceGeometry space = spaceOf(fan.spaceTag, family.window);
    // In a space of zero size the expected steps would be zero too, and the spacing checks below
    // could pass without proving anything.
    ASSERT_GT(space.size.width, 0.0f);
    for (int i = 0; i < 7; ++i) {
        const CardPostionDetails d = handCardLayout(fan.spaceTag, i, 7, space, family.window.height);
        const auto at = static_cast<std::size_t>(i);
        EXPECT_FLOAT_EQ(d.rotation, fan.rotations[at]) << i;
        EXPECT_EQ(static_cast<int>(d.zOrder), fan.zOrders[at]) << i;
        // Spacing is measured from the first card of the same hand, so these checks pin the step
        // between cards and not where the row starts along its axis.
        const CardPostionDetails first = handCardLayout(fan.spaceTag, 0, 7, space, family.window.height);
        const float fi = static_cast<float>(i);
        switch (fan.spaceTag) {
            case kSpaceBottom:
                EXPECT_FLOAT_EQ(d.positionY, space.box.minY());
                // The bottom hand shares 30 percent of the space's width, but neighbours are never
                // expected more than 60 points apart. The tolerance absorbs float rounding from
                // subtracting two positions.
                EXPECT_NEAR(d.positionX - first.positionX, fi * std::min(0.3f * space.size.width / 7, 60.0f), 1e-3);
                break;
            case kSpaceTop:
                EXPECT_FLOAT_EQ(d.positionY, family.window.height);
                // The top hand advances along x, yet its step is taken from the height of the
                // space, the same 0.4 share that the side hands use along y.
                EXPECT_NEAR(d.positionX - first.positionX, fi * 0.4f * space.size.height / 7, 1e-3);
                break;
            // Left and right share this branch. Their cards stand on one fixed x, the right edge
            // of the box for the right seat and the left edge for the left seat, and advance along
            // y.
            default:
                EXPECT_FLOAT_EQ(d.positionX, fan.spaceTag == kSpaceRight ? space.box.maxX() : space.box.minX());
                EXPECT_NEAR(d.positionY - first.positionY, fi * 0.4f * space.size.height / 7, 1e-3);
        }
    }
}

// Combine pairs each window with each seat space, so four families and four fans give sixteen
// tests. A new row in either table is picked up without further changes.
INSTANTIATE_TEST_SUITE_P(FamiliesAndSpaces, FanLayout,
                         ::testing::Combine(::testing::ValuesIn(kFamilies), ::testing::ValuesIn(kFans)),
                         [](const ::testing::TestParamInfo<std::tuple<Family, FanCase>>& p) {
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores. Window and space tag together are unique, and the
                             // result reads like "f480x320_space" followed by the tag.
                             return std::string("f") + std::get<0>(p.param).name + "_space" +
                                    std::to_string(std::get<1>(p.param).spaceTag);
                         });

TEST(TableLayout, SmallBottomHandsAre60PointsApartAndLargerOnesShareThirtyPercent) {
    const SpaceGeometry wide{{512, 50}, {900, 100}, {{62, 0}, {900, 100}}};
    for (int n : {1, 2, 3, 4}) {  // 0.3 * 900 / n > 60
        EXPECT_FLOAT_EQ(handCardLayout(kSpaceBottom, 1, n, wide, 768).positionX -
                            handCardLayout(kSpaceBottom, 0, n, wide, 768).positionX,
                        60.0f) << n;
    }
    // The share of the width is 0.3 * 900 = 270 points. Five cards get 54 each, the first hand
    // size to fall below the cap of 60, while four would get 67.5 and are held at 60.
    for (int n : {5, 7, 12}) {
        EXPECT_FLOAT_EQ(handCardLayout(kSpaceBottom, 1, n, wide, 768).positionX -
                            handCardLayout(kSpaceBottom, 0, n, wide, 768).positionX,
                        270.0f / static_cast<float>(n)) << n;
    }
    // The angle step is 90 / N in whole numbers: 20 cards turn 4 degrees apart, 91 not at all.
    EXPECT_FLOAT_EQ(handCardLayout(kSpaceBottom, 1, 20, wide, 768).rotation, 2 * 4 - 45.0f);
    // 90 / 91 is 0 in whole numbers, so card 5 gets -45 + 6 * 0 and the whole hand lies at the
    // starting angle.
    EXPECT_FLOAT_EQ(handCardLayout(kSpaceBottom, 5, 91, wide, 768).rotation, -45.0f);
}

// An unknown tag must give a harmless default and not an error. The badge position is an optional,
// so for badges "no seat" can be told apart from a real position at the origin.
TEST(TableLayout, CardCentresAndWidgetsOfATagThatIsNoSeatAreAtTheOrigin) {
    const SpaceGeometry s{{10, 10}, {20, 20}, {{0, 0}, {20, 20}}};
    EXPECT_EQ(cardCentre(9, {0, 5, 5, 100}, {10, 10}), engine::Vec2());
    EXPECT_EQ(inGameMessagePosition(14, s), engine::Vec2());
    EXPECT_EQ(twisterProtectionPosition(14, {5, 5}, {10, 10}), engine::Vec2());
    EXPECT_FALSE(playerBadgePosition(14, s, 10, 10, 320).has_value());
    // For a 10 by 20 card the bottom seat moves the layout point (5, 5) by half the card's width
    // and a fifth of its height, giving (10, 9). The left seat moves it one point left and half
    // the card's height up.
    EXPECT_EQ(cardCentre(kSpaceBottom, {0, 5, 5, 100}, {10, 20}), engine::Vec2(10, 9));
    EXPECT_EQ(cardCentre(kSpaceLeft, {0, 5, 5, 100}, {10, 20}), engine::Vec2(4, 15));
}

// The parameter is the number of players at the table, so each test below runs on a table of two
// and on a table of four.
class TableLayerTest : public ::testing::TestWithParam<int> {
protected:
    // The sheets are loaded before the table is built, because its nodes take their sizes from the
    // pictures. A failed assertion here makes GoogleTest skip the test body, so the tests can use
    // the table without checking it again.
    void SetUp() override {
        fixture.loadSheets();
        scene = fixture.game.runScene();
        match = testsupport::dealtMatch(GetParam(), settings);
        table = testsupport::stagedTable(match);
        ASSERT_NE(table, nullptr);
        scene->addChild(table);
    }
    // The seat must be below the number of players, since the player record is used without a null
    // check.
    QVCString* id(int seat) const { return match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat))->playerId; }

    // Members are built in this order and destroyed in reverse, so the screen exists before the
    // settings and outlives them. The three raw pointers after them are filled in by SetUp.
    ScreenFixture fixture{{1024, 768}};
    rules_test::FixedSettings settings;
    engine::Scene* scene = nullptr;
    QVCGameInfo* match = nullptr;
    QVUILGameLayer* table = nullptr;
};

TEST_P(TableLayerTest, FixedNodesStandWithTheirTagsAndZOrders) {
    struct Fixed {
        int tag, z;
    };
    // Tags and z orders are written as plain numbers on purpose of comparison: a changed constant
    // in the table then shows up here as a failure.
    for (const Fixed& f : {Fixed{30, 0}, Fixed{10, 13}, Fixed{11, 11}, Fixed{12, 10}, Fixed{13, 12}, Fixed{601, 12},
                           Fixed{600, 12}, Fixed{42, 42}, Fixed{29, 21}}) {
        const engine::Node* node = table->getChildByTag(f.tag);
        ASSERT_NE(node, nullptr) << f.tag;
        EXPECT_EQ(node->getZOrder(), f.z) << f.tag;
    }
    EXPECT_EQ(table->getChildByTag(29)->getPosition(), engine::Vec2(512, 384));
    EXPECT_EQ(table->getChildByTag(601)->getPosition(), engine::Vec2(0.2f * 1024, 0.8f * 768));
    // The draw pile is placed relative to the left space. It starts where that space ends, and its
    // position lies half its own height below the top edge of the space.
    const engine::Rect left = table->getChildByTag(kSpaceLeft)->boundingBox();
    const engine::Node* pile = table->getChildByTag(42);
    EXPECT_FLOAT_EQ(pile->boundingBox().minX(), left.maxX());
    EXPECT_FLOAT_EQ(pile->getPositionY(), left.maxY() - pile->getContentSize().height / 2);
    const engine::Node* bottom = table->getChildByTag(kSpaceBottom);
    EXPECT_FLOAT_EQ(bottom->boundingBox().minY(), 0.0f);
    // The cast gives access to the adjusted size. The top space is set down from the window's
    // upper edge by half of its adjusted width, not by half of its height.
    const auto* top = dynamic_cast<const QVUIObject*>(table->getChildByTag(kSpaceTop));
    ASSERT_NE(top, nullptr);
    EXPECT_FLOAT_EQ(top->getPositionY(), 768 - top->adjustedContentSize().width / 2);
}

TEST_P(TableLayerTest, EveryHandIsFannedAtItsSeatWithItsBadgeCount) {
    for (int seat = 0; seat < GetParam(); ++seat) {
        const int space = table->getPlayerSpaceTagForPlayerSeqNo(static_cast<PlayerSequence>(seat));
        const engine::Array* sprites = table->cardSpritesDisplayedForPlayer(id(seat));
        ASSERT_EQ(sprites->count(), 7u) << seat;
        for (std::size_t i = 0; i < sprites->count(); ++i) {
            auto* sprite = sprites->objectAtIndexAs<QVUICardLayer>(i);
            // The expected values come from the same pure functions, fed with the table's own
            // geometry. This checks that the table applies them, while the numbers themselves are
            // pinned by the layout tests above.
            const CardPostionDetails d = handCardLayout(space, static_cast<int>(i), 7, table->spaceGeometry(space), 768);
            EXPECT_FLOAT_EQ(sprite->getRotation(), d.rotation);
            EXPECT_EQ(sprite->getZOrder(), static_cast<int>(d.zOrder));
            EXPECT_EQ(sprite->getPosition(), cardCentre(space, d, sprite->adjustedContentSize()));
        }
        // A badge is found by tag 700 plus the seat number, not by the space it stands in.
        const auto* badge = dynamic_cast<QVUIPlayerDetails*>(table->getChildByTag(700 + seat));
        ASSERT_NE(badge, nullptr) << seat;
        EXPECT_EQ(badge->playerSpaceTag(), space);
        EXPECT_EQ(countShownBy(badge), "7");
    }
    // Colour order within the human's hand.
    const engine::Array* mine = table->cardSpritesDisplayedForPlayer(id(0));
    // Comparing neighbours from index 1 is enough to prove the whole hand sorted. Equal colours
    // side by side are allowed.
    for (std::size_t i = 1; i < mine->count(); ++i)
        EXPECT_LE(mine->objectAtIndexAs<QVUICardLayer>(i - 1)->cardInfo->color,
                  mine->objectAtIndexAs<QVUICardLayer>(i)->cardInfo->color);
}

TEST_P(TableLayerTest, ATouchOnTheHumansHandSpreadsItAndPopsTheCardUp) {
    match->currentPlayerSeq = static_cast<PlayerSequence>(1);  // a computer's turn: no drag
    const engine::Array* mine = table->cardSpritesDisplayedForPlayer(id(0));
    auto* touched = mine->objectAtIndexAs<QVUICardLayer>(3);
    fixture.game.tap(touched->reachablePoint());
    const SpaceGeometry bottom = table->spaceGeometry(kSpaceBottom);
    // A spread hand uses the full width of the bottom space divided by the number of cards, where
    // the fan used at most 30 percent of it.
    const float step = bottom.size.width / 7;
    for (std::size_t i = 0; i < mine->count(); ++i) {
        auto* sprite = mine->objectAtIndexAs<QVUICardLayer>(i);
        EXPECT_EQ(sprite->getRotation(), 0.0f);
        EXPECT_NEAR(sprite->getPositionX() - mine->objectAtIndexAs<QVUICardLayer>(0)->getPositionX(),
                    step * static_cast<float>(i), 1e-3);
        // The spread row rests at a fifth of the card's height. The touched card stands at two
        // fifths, which is the pop-up.
        EXPECT_FLOAT_EQ(sprite->getPositionY(), (sprite == touched ? 0.4f : 0.2f) * touched->getContentSize().height);
    }
}

// The starting discard is kept just as an address to compare with. After five plays it may have
// left the table, so it must not be used for anything else.
TEST_P(TableLayerTest, FivePlaysLeaveFourDiscardSpritesAndTheOldestLeavesTheTable) {
    const QVUICardLayer* start = table->discardCardSprites()->objectAtIndexAs<QVUICardLayer>(0);
    const int opponent = GetParam() - 1;
    std::vector<QVUICardLayer*> played;
    for (int play = 0; play < 5; ++play) {
        // Index 0 is right for each play, because the card played before has left the hand and the
        // next one has moved up.
        auto* sprite = table->cardSpritesDisplayedForPlayer(id(opponent))->objectAtIndexAs<QVUICardLayer>(0);
        played.push_back(sprite);
        testsupport::playOntoDiscardPile(table, sprite);
    }
    const engine::Array* pile = table->discardCardSprites();
    ASSERT_EQ(pile->count(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        auto* sprite = pile->objectAtIndexAs<QVUICardLayer>(i);
        EXPECT_EQ(sprite, played[4 - i]);  // newest first
        EXPECT_EQ(sprite->getRotation(), discardRotation(i));
        EXPECT_EQ(sprite->getZOrder(), 140 - static_cast<int>(i));
        EXPECT_EQ(sprite->getParent(), table);
    }
    // The start card and five plays make six cards for four places, so the start card and the
    // first play must be gone. The search compares addresses among the table's children and does
    // not touch the old sprites themselves.
    bool startStillShown = false, firstPlayStillShown = false;
    for (const auto& child : table->getChildren()) {
        startStillShown = startStillShown || child.get() == start;
        firstPlayStillShown = firstPlayStillShown || child.get() == played[0];
    }
    EXPECT_FALSE(startStillShown);
    EXPECT_FALSE(firstPlayStillShown);
    // Seven dealt cards less five played leave two, and the badge must follow the same count.
    EXPECT_EQ(table->noOfCardsDisplayedForPlayer(id(opponent)), 2);
    EXPECT_EQ(countShownBy(table->getChildByTag(700 + opponent)), "2");
}

TEST_P(TableLayerTest, APlayableCardDraggedOntoTheIndicatorIsPlayedOntoThePile) {
    // The drag needs the human's turn, so the turn is set here whatever the deal chose.
    match->currentPlayerSeq = match->localPlayerSeq;
    QVUICardLayer* sprite = nullptr;
    for (engine::Ref* item : *table->cardSpritesDisplayedForPlayer(id(0))) {
        auto* candidate = static_cast<QVUICardLayer*>(item);
        // Which card is playable depends on the deal, so the rules are asked and the first card in
        // hand order that they accept is taken.
        if (QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(id(0), match)->containsObject(candidate->cardInfo)) {
            sprite = candidate;
            break;
        }
    }
    ASSERT_NE(sprite, nullptr) << "the seeded deal must give the human a playable card";
    const engine::Vec2 from = sprite->reachablePoint();
    fixture.game.touchBegan(from);
    // A small first move is enough to turn the touch into a drag, and the card must rise to the
    // drag z order at once, before it reaches the middle.
    fixture.game.touchMoved({from.x + 5, from.y + 5});
    EXPECT_EQ(sprite->getZOrder(), QVUILGameLayer::kDraggedZOrder);
    // (512, 384) is the centre of the 1024 by 768 window, where the direction indicator with tag
    // 29 stands.
    fixture.game.touchMoved({512, 384});
    fixture.game.touchEnded({512, 384});
    // The same sprite object moves from the hand to the front of the pile. Its record, its angle
    // and the hand count of 7 - 1 = 6 must change along with it.
    EXPECT_EQ(table->discardCardSprites()->objectAtIndexAs<QVUICardLayer>(0), sprite);
    EXPECT_EQ(sprite->cardInfo->location, QVCCardInfo::kLocationDiscarded);
    EXPECT_EQ(sprite->getRotation(), discardRotation(0));
    EXPECT_EQ(table->noOfCardsDisplayedForPlayer(id(0)), 6);
}

INSTANTIATE_TEST_SUITE_P(Players, TableLayerTest, ::testing::Values(2, 4));

}  // namespace
