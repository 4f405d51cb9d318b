// The table layer applying the layout to a dealt match: its fixed nodes, the fans, the spread on a
// touch, the discard pile and a card dragged onto the indicator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/core/AutoreleasePool.h"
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

// A table that counts its release. Told to refuse, its initialisation fails before the table is
// built, as a screen's that checks for its match first would.
class CountedTable : public QVUILGameLayer {
public:
    // The refusal is tested first, so with refuse set the base init() never runs and none of the
    // table is built.
    bool init() override { return !refuse && QVUILGameLayer::init(); }

    int* released = nullptr;  // not owned: the test's counter
    bool refuse = false;

protected:
    // The counter is written without a null check, so a test must set released before the table
    // can be destroyed, also when init() is going to fail.
    ~CountedTable() override { ++*released; }
};

// Covers the two ways a table can die unbuilt: init() never called, and init() returning false.
// Both share one counter, which therefore goes from 0 to 1 and then to 2.
TEST(TableLayerRelease, ATableThatBuiltNothingIsReleasedWithoutTouchingItsCardLists) {
    ScreenFixture fixture;
    int released = 0;
    auto* neverInitialised = engine::makeAutoreleased<CountedTable>();
    neverInitialised->released = &released;
    // Nothing else here retains the table, so draining the pool is expected to run its destructor
    // at this point.
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(released, 1) << "init never ran";

    // The lambda hands over the counter before it calls init(), because the destructor writes
    // through it after the failure. The pool is not drained again before the check, so the refused
    // table must already be gone when the call returns.
    CountedTable* refused = engine::createInitialised<CountedTable>([&released](CountedTable& table) {
        table.released = &released;
        table.refuse = true;
        return table.init();
    });
    EXPECT_EQ(refused, nullptr);
    EXPECT_EQ(released, 2) << "init failed";
}

// The card count a player badge shows; "" when there is no badge or no count.
std::string countShownBy(const engine::Node* badge) {
    const engine::Node* count = badge ? badge->getChildByTag(QVUIPlayerDetails::kCountTag) : nullptr;
    // A dynamic_cast of null gives null, so a missing badge, a missing count node and a node that
    // is no label all end in the empty string.
    const auto* label = dynamic_cast<const engine::Label*>(count);
    return label ? label->getString() : "";
}

// The parameter is the number of players. Seat 0 is used as the human's seat and the last seat as
// an opponent's, so the same tests hold for both table sizes.
class TableLayerTest : public ::testing::TestWithParam<int> {
protected:
    // The steps build on each other: the match is dealt from the settings, the table is staged
    // from the match, and only then does it join the running scene, where touches can reach it. A
    // fatal failure here makes GoogleTest skip the test body.
    void SetUp() override {
        fixture.loadSheets();
        scene = fixture.game.runScene();
        match = testsupport::dealtMatch(GetParam(), settings);
        table = testsupport::stagedTable(match);
        ASSERT_NE(table, nullptr);
        scene->addChild(table);
    }
    QVCString* id(int seat) const { return match->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat))->playerId; }

    // The literal positions in the tests rest on this window size: its centre is (512, 384).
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
    // Each pair is a tag and the z order expected for it. The tag is added to every message, as
    // the loop would not otherwise tell which node failed.
    for (const Fixed& f : {Fixed{30, 0}, Fixed{10, 13}, Fixed{11, 11}, Fixed{12, 10}, Fixed{13, 12}, Fixed{601, 12},
                           Fixed{600, 12}, Fixed{42, 42}, Fixed{29, 21}}) {
        const engine::Node* node = table->getChildByTag(f.tag);
        ASSERT_NE(node, nullptr) << f.tag;
        EXPECT_EQ(node->getZOrder(), f.z) << f.tag;
    }
    EXPECT_EQ(table->getChildByTag(29)->getPosition(), engine::Vec2(512, 384));
    EXPECT_EQ(table->getChildByTag(601)->getPosition(), engine::Vec2(0.2f * 1024, 0.8f * 768));
    const engine::Rect left = table->getChildByTag(kSpaceLeft)->boundingBox();
    const engine::Node* pile = table->getChildByTag(42);
    // The pile's left edge meets the right edge of the left space. Its centre lies half its own
    // height below the top of that space, so the two tops line up.
    EXPECT_FLOAT_EQ(pile->boundingBox().minX(), left.maxX());
    EXPECT_FLOAT_EQ(pile->getPositionY(), left.maxY() - pile->getContentSize().height / 2);
    const engine::Node* bottom = table->getChildByTag(kSpaceBottom);
    EXPECT_FLOAT_EQ(bottom->boundingBox().minY(), 0.0f);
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
            // The expected place comes from the same layout function the table applies, with the
            // hand size of 7 passed in. This checks that the table carries the layout over to its
            // sprites, not that the layout's own numbers are right.
            const CardPostionDetails d = handCardLayout(space, static_cast<int>(i), 7, table->spaceGeometry(space), 768);
            EXPECT_FLOAT_EQ(sprite->getRotation(), d.rotation);
            EXPECT_EQ(sprite->getZOrder(), static_cast<int>(d.zOrder));
            EXPECT_EQ(sprite->getPosition(), cardCentre(space, d, sprite->adjustedContentSize()));
        }
        // Player badges are tagged 700 plus the seat, so seat 3 has tag 703.
        const auto* badge = dynamic_cast<QVUIPlayerDetails*>(table->getChildByTag(700 + seat));
        ASSERT_NE(badge, nullptr) << seat;
        EXPECT_EQ(badge->playerSpaceTag(), space);
        EXPECT_EQ(countShownBy(badge), "7");
    }
    // Colour order within the human's hand.
    const engine::Array* mine = table->cardSpritesDisplayedForPlayer(id(0));
    // Starts at 1 to compare each card with its left neighbour. Equal colours are allowed, so only
    // a falling colour value fails.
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
    // The seven cards share the width of the bottom space equally, so card i stands i steps to the
    // right of card 0.
    const float step = bottom.size.width / 7;
    for (std::size_t i = 0; i < mine->count(); ++i) {
        auto* sprite = mine->objectAtIndexAs<QVUICardLayer>(i);
        EXPECT_EQ(sprite->getRotation(), 0.0f);
        EXPECT_NEAR(sprite->getPositionX() - mine->objectAtIndexAs<QVUICardLayer>(0)->getPositionX(),
                    step * static_cast<float>(i), 1e-3);
        // The touched card stands at 0.4 of a card's height and the others at 0.2. For a card 100
        // points high that is 40 against 20.
        EXPECT_FLOAT_EQ(sprite->getPositionY(), (sprite == touched ? 0.4f : 0.2f) * touched->getContentSize().height);
    }
}

TEST_P(TableLayerTest, FivePlaysLeaveFourDiscardSpritesAndTheOldestLeavesTheTable) {
    // This address, like played[0] below, serves only for comparison after the plays. Do not
    // dereference either one then, as a sprite that has left the table may have been released.
    const QVUICardLayer* start = table->discardCardSprites()->objectAtIndexAs<QVUICardLayer>(0);
    const int opponent = GetParam() - 1;
    std::vector<QVUICardLayer*> played;
    for (int play = 0; play < 5; ++play) {
        // Index 0 is right on every pass, because a played sprite leaves the hand and the next one
        // moves up.
        auto* sprite = table->cardSpritesDisplayedForPlayer(id(opponent))->objectAtIndexAs<QVUICardLayer>(0);
        played.push_back(sprite);
        testsupport::playOntoDiscardPile(table, sprite);
    }
    const engine::Array* pile = table->discardCardSprites();
    // The start card and five plays make six sprites. With four kept, the start card and the first
    // play are the two that must go.
    ASSERT_EQ(pile->count(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        auto* sprite = pile->objectAtIndexAs<QVUICardLayer>(i);
        // The pile runs against the order of play: index 0 is played[4] and index 3 is played[1].
        // The z orders fall from 140 to 137 with it, which keeps the newest card on top.
        EXPECT_EQ(sprite, played[4 - i]);  // newest first
        EXPECT_EQ(sprite->getRotation(), discardRotation(i));
        EXPECT_EQ(sprite->getZOrder(), 140 - static_cast<int>(i));
        EXPECT_EQ(sprite->getParent(), table);
    }
    bool startStillShown = false, firstPlayStillShown = false;
    for (const auto& child : table->getChildren()) {
        startStillShown = startStillShown || child.get() == start;
        firstPlayStillShown = firstPlayStillShown || child.get() == played[0];
    }
    EXPECT_FALSE(startStillShown);
    EXPECT_FALSE(firstPlayStillShown);
    // Seven dealt less five played leaves two, both in the table's list and on the badge.
    EXPECT_EQ(table->noOfCardsDisplayedForPlayer(id(opponent)), 2);
    EXPECT_EQ(countShownBy(table->getChildByTag(700 + opponent)), "2");
}

TEST_P(TableLayerTest, APlayableCardDraggedOntoTheIndicatorIsPlayedOntoThePile) {
    match->currentPlayerSeq = match->localPlayerSeq;
    QVUICardLayer* sprite = nullptr;
    for (engine::Ref* item : *table->cardSpritesDisplayedForPlayer(id(0))) {
        auto* candidate = static_cast<QVUICardLayer*>(item);
        // The rules are asked, not the table, so the card is known to be legal before the drag.
        // The first match will do.
        if (QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(id(0), match)->containsObject(candidate->cardInfo)) {
            sprite = candidate;
            break;
        }
    }
    ASSERT_NE(sprite, nullptr) << "the seeded deal must give the human a playable card";
    const engine::Vec2 from = sprite->reachablePoint();
    fixture.game.touchBegan(from);
    // A move of 5 points each way is enough to start the drag, and the raised z order is checked
    // before the drop, while the card is still held.
    fixture.game.touchMoved({from.x + 5, from.y + 5});
    EXPECT_EQ(sprite->getZOrder(), QVUILGameLayer::kDraggedZOrder);
    // The drop point is the window's centre, where the node with tag 29 stands.
    fixture.game.touchMoved({512, 384});
    fixture.game.touchEnded({512, 384});
    EXPECT_EQ(table->discardCardSprites()->objectAtIndexAs<QVUICardLayer>(0), sprite);
    EXPECT_EQ(sprite->cardInfo->location, QVCCardInfo::kLocationDiscarded);
    EXPECT_EQ(sprite->getRotation(), discardRotation(0));
    EXPECT_EQ(table->noOfCardsDisplayedForPlayer(id(0)), 6);
}

INSTANTIATE_TEST_SUITE_P(Players, TableLayerTest, ::testing::Values(2, 4));

}  // namespace
