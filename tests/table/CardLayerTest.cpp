// The card sprite through the real touch dispatcher: which touches it claims and what it asks the
// table on the way, the drag that plays it on the direction indicator, and its looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCString.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "table/QVUIGameDirectn.h"
#include "tests/support/ScreenFixture.h"
#include "tests/table/RecordingCardOwner.h"
#include "tests/table/TouchProbe.h"

namespace {

using Calls = std::vector<std::string>;
using tabletest::RecordingCardOwner;
using tabletest::TouchProbe;
using testsupport::AudioCall;
using testsupport::ScreenFixture;

// A missing child or a node that is not a sprite gives false, so a test can pass getChildByTag's
// result straight in and fail instead of crashing. The frame is looked up by name in the shared
// cache, which SetUp has filled.
bool shows(const engine::Node* node, const std::string& frame) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
}

// A scene with the direction indicator at the centre of a 1024 by 768 window, and an owner that
// records each question a card asks and answers as the test sets it. The order of the recorded
// calls is what most tests here compare.
class CardLayerTest : public ::testing::Test {
protected:
    // The sheets are loaded before the indicator is made, since the pictures come from them. Sound
    // is switched on so that flips() has an effect to count. The indicator carries kDropTargetTag,
    // the tag for a drop target in the scene.
    void SetUp() override {
        fixture.loadSheets();
        QVCSettingManager::getInstance()->setSound(true);
        scene = fixture.game.runScene();
        indicator = QVUIGameDirectn::create();
        ASSERT_NE(indicator, nullptr);
        indicator->setPosition(512, 384);
        scene->addChild(indicator, 21, QVUICardLayer::kDropTargetTag);
    }

    // The card starts in play, the location a card of a hand has; with another location the sprite
    // stops before it asks whose card it is.
    QVCCardInfo* makeCard(CardValue value, CardColor colour) {
        QVCCardInfo* card = QVCCardInfo::create(1, value, colour, QVCString::create("player"));
        card->location = QVCCardInfo::kLocationInPlay;
        return card;
    }
    // A face-up card of the human's hand at (200, 150), upright.
    QVUICardLayer* addCard(bool touchable = true, CardValue value = kCardValue7, CardColor colour = kCardColorRed) {
        // With touchable false the card is still face up, but it takes no touches. The owner is
        // passed by address, so the calls land in this fixture's record.
        QVUICardLayer* sprite = QVUICardLayer::create(makeCard(value, colour), touchable, &owner);
        EXPECT_NE(sprite, nullptr);
        sprite->setPosition(200, 150);
        scene->addChild(sprite, 100);
        return sprite;
    }
    // Counts the flip sound among all the recorded audio calls, so other sounds do not disturb the
    // number. A play is expected to add one and a returned card none.
    std::size_t flips() const {
        std::size_t n = 0;
        for (const AudioCall& call : fixture.audio.calls()) n += call == AudioCall::effect("card_flip.mp3") ? 1u : 0u;
        return n;
    }

    // Declared first, so the headless game exists before the owner is made and is still there when
    // the owner is destroyed.
    ScreenFixture fixture{{1024, 768}};
    RecordingCardOwner owner;
    engine::Scene* scene = nullptr;
    QVUIGameDirectn* indicator = nullptr;
};

// The card is two layers, the colour at order 0 and the value at 10, both centred on the card. The
// card takes its size from the colour picture, so a value picture of another size does not change
// the area that can be touched.
TEST_F(CardLayerTest, FaceUpCardIsItsColourUnderItsValue) {
    QVUICardLayer* card = addCard();
    const engine::Node* face = card->getChildByTag(QVUICardLayer::kFaceTag);
    const engine::Node* value = card->getChildByTag(QVUICardLayer::kValueTag);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(shows(face, "qv_colour_red.png"));
    EXPECT_TRUE(shows(value, "qv_number_7.png"));
    EXPECT_EQ(face->getZOrder(), 0);
    EXPECT_EQ(value->getZOrder(), 10);
    const engine::Size size = face->getContentSize();
    EXPECT_EQ(card->getContentSize(), size);
    EXPECT_EQ(face->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    EXPECT_EQ(value->getPosition(), face->getPosition());
    EXPECT_EQ(card->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(card->isRegisteredForTouches());
}

// The empty call list shows that the card does not even ask the table. The probe behind it gets
// the touch, which proves that the card did not swallow it.
TEST_F(CardLayerTest, FaceDownCardIgnoresEveryTouch) {
    QVUICardLayer* card = QVUICardLayer::createFaceDown(makeCard(kCardValue3, kCardColorBlue), &owner);
    ASSERT_NE(card, nullptr);
    card->setPosition(200, 150);
    scene->addChild(card, 100);
    EXPECT_EQ(card->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(card->getChildByTag(QVUICardLayer::kFaceTag), "qv_back_face.png"));
    TouchProbe behind;
    fixture.game.tap({200, 150});
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(behind.began, 1);
}

// The same outcome as for a face-down card, but here the face is up: the touchable argument
// decides, not the picture.
TEST_F(CardLayerTest, DiscardPileCardIsMadeWithoutTouch) {
    addCard(false);
    TouchProbe behind;
    fixture.game.tap({200, 150});
    EXPECT_TRUE(owner.calls.empty());
    EXPECT_EQ(behind.began, 1);
}

// The list must hold exactly one call: a refusal ends the questions, so the hand does not fan out
// on a paused table.
TEST_F(CardLayerTest, PausedTableRefusesTheTouchBeforeAnythingElse) {
    addCard();
    owner.touchAllowed = false;
    TouchProbe behind;
    fixture.game.tap({200, 150});
    EXPECT_EQ(owner.calls, Calls{"isTouchAllowed"});
    EXPECT_EQ(behind.began, 1);
}

// One point right of the card's box. The table is asked before the position is checked, so
// isTouchAllowed is recorded, but a miss ends there and the hand is not fanned.
TEST_F(CardLayerTest, TouchBesideTheCardIsNotClaimed) {
    QVUICardLayer* card = addCard();
    TouchProbe behind;
    fixture.game.tap({card->boundingBox().maxX() + 1, 150});
    EXPECT_EQ(owner.calls, Calls{"isTouchAllowed"});
    EXPECT_EQ(behind.began, 1);
}

// The touch is refused, so the later moves do not reach the card and it stays at (200, 150) while
// the finger goes to (400, 300). The begin point is stored all the same, before the refusal.
TEST_F(CardLayerTest, OnTheComputersTurnTheHandFansAndTheCardPopsUpButIsNotDragged) {
    QVUICardLayer* card = addCard();
    owner.moveAllowed = false;
    TouchProbe behind;
    fixture.game.touchBegan({205, 155});
    fixture.game.touchMoved({400, 300});
    fixture.game.touchEnded({400, 300});
    EXPECT_EQ(owner.calls, (Calls{"isTouchAllowed", "spreadTheCards", "isCurrPlayerCard", "isMoveAllowed",
                                  "bringTouchedCardToFront"}));
    EXPECT_EQ(behind.began, 1);
    EXPECT_EQ(card->getPosition(), engine::Vec2(200, 150));
    EXPECT_EQ(card->touchBeganPoint, engine::Vec2(205, 155));
}

// One question more than on the computer's turn: playability is asked only after the move is
// allowed. The card still comes to the front, but the probe behind gets the touch.
TEST_F(CardLayerTest, OnTheHumansTurnAnUnplayableCardPopsUpAndIsNotClaimed) {
    addCard();
    owner.playable = false;  // no match with the discard pile, or the table is animating
    TouchProbe behind;
    fixture.game.tap({200, 150});
    EXPECT_EQ(owner.calls, (Calls{"isTouchAllowed", "spreadTheCards", "isCurrPlayerCard", "isMoveAllowed",
                                  "isCardPlayable", "bringTouchedCardToFront"}));
    EXPECT_EQ(behind.began, 1);
}

// Two refusals at neighbouring steps. A discarded card stops before isCurrPlayerCard is asked; one
// in play but not the human's stops right after it. Neither comes to the front.
TEST_F(CardLayerTest, ACardNotInAHandOrNotTheHumansOnlyFansTheHand) {
    QVUICardLayer* card = addCard();
    card->cardInfo->location = QVCCardInfo::kLocationDiscarded;
    fixture.game.tap({200, 150});
    EXPECT_EQ(owner.calls, (Calls{"isTouchAllowed", "spreadTheCards"}));

    // The owner keeps recording from tap to tap, so the list is emptied before the second half.
    owner.calls.clear();
    card->cardInfo->location = QVCCardInfo::kLocationInPlay;
    owner.ownCard = false;
    fixture.game.tap({200, 150});
    EXPECT_EQ(owner.calls, (Calls{"isTouchAllowed", "spreadTheCards", "isCurrPlayerCard"}));
}

// The claim raises the card to order 2000, above the other cards at 100, and keeps the touch from
// the probe behind. The drag asks the table nothing more: five calls at the start and still five
// after the cancel.
TEST_F(CardLayerTest, APlayableCardIsClaimedAndFollowsTheFingerFromTheFirstMove) {
    QVUICardLayer* card = addCard();
    TouchProbe behind;
    fixture.game.touchBegan({210, 160});
    EXPECT_EQ(owner.calls, (Calls{"isTouchAllowed", "spreadTheCards", "isCurrPlayerCard", "isMoveAllowed",
                                  "isCardPlayable"}));
    EXPECT_EQ(card->getZOrder(), 2000);
    fixture.game.touchMoved({215, 161});
    EXPECT_EQ(card->getPosition(), engine::Vec2(215, 161));  // the centre jumps under the finger
    fixture.game.touchMoved({300, 250});
    EXPECT_EQ(card->getPosition(), engine::Vec2(300, 250));
    fixture.game.touchCancelled({300, 250});
    EXPECT_EQ(behind.began, 0);
    EXPECT_EQ(owner.calls.size(), 5u);  // a cancelled drag reports nothing
}

// Playability is asked once, at the start: a lift at the begin point goes straight to
// reorderAllCards, whereas a real drop asks again. The card must stay touchable, as it is still in
// the hand.
TEST_F(CardLayerTest, LiftingWithoutMovingReturnsTheCard) {
    QVUICardLayer* card = addCard();
    fixture.game.tap({200, 150});  // began on the centre: the position equals the begin point
    EXPECT_EQ(owner.calls.back(), "reorderAllCards");
    EXPECT_EQ(std::count(owner.calls.begin(), owner.calls.end(), "isCardPlayable"), 1);
    EXPECT_TRUE(card->isRegisteredForTouches());
    EXPECT_TRUE(card->isTouchEnabled);
}

// The drop is at the centre of the indicator, so its position cannot be the reason for the
// refusal. The answer changes after the claim, which shows that playability is asked again at the
// drop.
TEST_F(CardLayerTest, ACardNoLongerPlayableAtTheDropReturns) {
    addCard();
    fixture.game.touchBegan({200, 150});
    owner.playable = false;
    fixture.game.touchMoved({512, 384});
    fixture.game.touchEnded({512, 384});
    EXPECT_EQ(owner.calls.back(), "reorderAllCards");
    EXPECT_EQ(flips(), 0u);
}

// One drop position, given as a distance between edges rather than centres, so that the cases hold
// whatever the size of the pictures.
struct DropCase {
    const char* name;
    float gap;  // between the card's adjusted box and the indicator's, right of it; 0 touches
    bool plays;
};

class CardDrop : public CardLayerTest, public ::testing::WithParamInterface<DropCase> {};

// The drop point is worked out backwards from the gap. The card's centre is put at the target's
// right edge plus the gap plus half the card's width, so its left edge lies exactly the gap away.
// With -20 the boxes overlap by 20, with 0 they share an edge, and with 1 they are a point apart.
TEST_P(CardDrop, OnlyADropOverlappingTheIndicatorsBoxPlays) {
    QVUICardLayer* card = addCard();
    const engine::Rect target = indicator->adjustedBoundingBox();
    const float halfWidth = card->adjustedBoundingBox().size.width / 2;
    const engine::Vec2 drop(target.maxX() + GetParam().gap + halfWidth, target.midY());
    fixture.game.touchBegan({200, 150});
    fixture.game.touchMoved(drop);
    // Emptied after the drag, so that what remains is what the drop itself asks and reports.
    owner.calls.clear();
    fixture.game.touchEnded(drop);
    if (GetParam().plays) {
        // A play snaps the card to the indicator's centre and ends its touches before the test
        // looks, so the same card cannot be picked up again while it is being played.
        EXPECT_EQ(owner.calls, (Calls{"isCardPlayable", "updateCardStateAsAnimating(false)", "playCard"}));
        EXPECT_EQ(card->getPosition(), engine::Vec2(512, 384));
        EXPECT_EQ(card->getZOrder(), QVUICardLayer::kDroppedZOrder);
        EXPECT_FALSE(card->isTouchEnabled);
        EXPECT_FALSE(card->isRegisteredForTouches());
        EXPECT_EQ(flips(), 1u);
    } else {
        // The card does not move itself back: it stays at the drop point and stays touchable, and
        // putting it back in the hand is left to the owner's reorderAllCards.
        EXPECT_EQ(owner.calls, (Calls{"isCardPlayable", "reorderAllCards"}));
        EXPECT_EQ(card->getPosition(), drop);
        EXPECT_TRUE(card->isRegisteredForTouches());
        EXPECT_EQ(flips(), 0u);
    }
}

// The gaps 0 and 1 stand on either side of the limit: boxes that share an edge play, boxes one
// point apart do not.
INSTANTIATE_TEST_SUITE_P(Gaps, CardDrop,
                         ::testing::Values(DropCase{"overlapping", -20.0f, true}, DropCase{"justTouching", 0.0f, true},
                                           DropCase{"justMissing", 1.0f, false}, DropCase{"farAway", 200.0f, false}),
                         [](const ::testing::TestParamInfo<DropCase>& c) { return std::string(c.param.name); });

// The indicator is gone before the touch, so the member pointer must not be used from here on. The
// drop is where it stood, yet without a target the card goes back.
TEST_F(CardLayerTest, WithoutAnIndicatorNoDropPlays) {
    indicator->removeFromParentAndCleanup(true);
    addCard();
    fixture.game.touchBegan({200, 150});
    fixture.game.touchMoved({512, 384});
    fixture.game.touchEnded({512, 384});
    EXPECT_EQ(owner.calls.back(), "reorderAllCards");
}

// A touch the card under the finger refuses says why at debug level, naming the card; the other
// cards of the hand, asked too, say nothing.
struct RefusalCase {
    // Names the case in the test's name and in failure output, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    // Changes one answer of the owner or one field of the card before the touch, so the case has a
    // single reason to be refused.
    void (*prepare)(RecordingCardOwner&, QVCCardInfo&);
    engine::Vec2 touchedAt;   // the card's centre is (200, 150)
    engine::Vec2 liftedAt;    // where it was touched: a tap
    // Takes effect after the touch began, so the card is claimed first and the refusal comes from
    // the drop.
    bool unplayableOnTheWay;  // the card stops being playable while it is dragged
    const char* line;         // the one refusal line; "" for none
};
// GoogleTest finds this by argument lookup and prints the name; without it a failing case would be
// shown as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class CardRefusal : public CardLayerTest, public ::testing::WithParamInterface<RefusalCase> {};

// The log is emptied after the setup and then filtered for "refused". The lists must be equal, so
// a second refusal line fails just as a missing one does. The index is set to 12 to give the line
// a known card to name.
TEST_P(CardRefusal, TheRefusingCardSaysWhyOnce) {
    QVUICardLayer* card = addCard();
    card->cardInfo->index = 12;
    GetParam().prepare(owner, *card->cardInfo);
    fixture.log.clear();
    fixture.game.touchBegan(GetParam().touchedAt);
    if (GetParam().unplayableOnTheWay) owner.playable = false;
    fixture.game.touchMoved(GetParam().liftedAt);
    fixture.game.touchEnded(GetParam().liftedAt);
    std::vector<std::string> refusals;
    for (const std::string& line : fixture.log.messages())
        if (line.find("refused") != std::string::npos) refusals.push_back(line);
    const std::string expected = GetParam().line;
    EXPECT_EQ(refusals, expected.empty() ? std::vector<std::string>{} : std::vector<std::string>{expected});
}

// Changes nothing, for the cases where the card is playable at the start and the place or time of
// the drop decides.
void asIs(RecordingCardOwner&, QVCCardInfo&) {}
void paused(RecordingCardOwner& owner, QVCCardInfo&) { owner.touchAllowed = false; }
void discarded(RecordingCardOwner&, QVCCardInfo& card) { card.location = QVCCardInfo::kLocationDiscarded; }
void someoneElses(RecordingCardOwner& owner, QVCCardInfo&) { owner.ownCard = false; }
void computersTurn(RecordingCardOwner& owner, QVCCardInfo&) { owner.moveAllowed = false; }
void unplayable(RecordingCardOwner& owner, QVCCardInfo&) { owner.playable = false; }

constexpr engine::Vec2 kOnTheCard{200, 150};
// Away from both the card and the indicator: a touch here misses the card, and a drop here misses
// the target.
constexpr engine::Vec2 kAway{900, 700};
constexpr engine::Vec2 kOnTheIndicator{512, 384};

// The cases follow the order of the card's questions, then the drop. Beside the card a paused
// table gives no line, because the reason is told only by the card under the finger. A tap that
// returns a playable card is silent too, as is a drop that plays.
INSTANTIATE_TEST_SUITE_P(
    Cases, CardRefusal,
    ::testing::Values(
        RefusalCase{"paused", paused, kOnTheCard, kOnTheCard, false, "touch refused: card 12, table paused"},
        RefusalCase{"besideTheCardWhilePaused", paused, kAway, kAway, false, ""},
        RefusalCase{"discarded", discarded, kOnTheCard, kOnTheCard, false, "touch refused: card 12, not in a hand"},
        RefusalCase{"someoneElses", someoneElses, kOnTheCard, kOnTheCard, false,
                    "touch refused: card 12, not the human's card"},
        RefusalCase{"computersTurn", computersTurn, kOnTheCard, kOnTheCard, false,
                    "touch refused: card 12, not the human's turn"},
        RefusalCase{"unplayable", unplayable, kOnTheCard, kOnTheCard, false,
                    "touch refused: card 12, not playable now"},
        RefusalCase{"tapOnAPlayableCard", asIs, kOnTheCard, kOnTheCard, false, ""},
        RefusalCase{"droppedAway", asIs, kOnTheCard, kAway, false, "drop refused: card 12, not over the indicator"},
        RefusalCase{"unplayableAtTheDrop", asIs, kOnTheCard, kOnTheIndicator, true,
                    "drop refused: card 12, not playable now"},
        RefusalCase{"droppedOnTheIndicator", asIs, kOnTheCard, kOnTheIndicator, false, ""}),
    [](const ::testing::TestParamInfo<RefusalCase>& c) { return std::string(c.param.name); });

// Undimming does not restore full opacity: the face goes to 200 and then to 250, while the value
// ends at 255. A comparison with 255 would therefore fail for the face.
TEST_F(CardLayerTest, DimmingThenUndimmingLeavesTheFaceAt250) {
    QVUICardLayer* card = addCard();
    card->dimTheCard(true);
    EXPECT_EQ(card->getChildByTag(QVUICardLayer::kFaceTag)->getOpacity(), 200);
    card->dimTheCard(false);
    EXPECT_EQ(card->getChildByTag(QVUICardLayer::kFaceTag)->getOpacity(), 250);
    EXPECT_EQ(card->getChildByTag(QVUICardLayer::kValueTag)->getOpacity(), 255);
}

// The spin is followed step by step, 60 steps to the second. After 60 the card has made one full
// turn, 20 + 360 = 380. After 119 the action is still running, and step 120 ends it with the
// rotation at 20 again, so repeated recolouring does not add up turns.
TEST_F(CardLayerTest, RecolouringShowsTheNewColourAndSpinsForTwoSecondsBackToItsRotation) {
    QVUICardLayer* card = addCard(false, kCardValueWild, kCardColorBlack);
    card->setRotation(20.0f);
    card->cardInfo->updateColorInfoForSpecialCard(kCardColorYellow);
    card->updateCardImage();
    EXPECT_TRUE(shows(card->getChildByTag(QVUICardLayer::kFaceTag), "qv_colour_yellow.png"));
    EXPECT_TRUE(shows(card->getChildByTag(QVUICardLayer::kValueTag), "qv_special_wild.png"));
    fixture.game.step(60);
    EXPECT_NEAR(card->getRotation(), 380.0f, 0.01f);
    fixture.game.step(59);
    EXPECT_EQ(card->numberOfRunningActions(), 1u);
    fixture.game.step();
    EXPECT_EQ(card->numberOfRunningActions(), 0u);
    EXPECT_NEAR(card->getRotation(), 20.0f, 0.01f);
}

// The colour is the one the card holds; the face is the picture expected after the flip. They
// differ for a coloured draw-four: red in the card, black on the table.
struct FlipCase {
    CardValue value;
    CardColor colour;
    const char* face;
    const char* valuePicture;
};

class CardFlip : public CardLayerTest, public ::testing::WithParamInterface<FlipCase> {};

// The size is read while the back is showing and compared after the flip, so the back and the face
// must measure the same or the card would jump in its place. Turning face up does not register the
// card for touches, as it was made without them.
TEST_P(CardFlip, FlippingFaceUpKeepsTheSizeAndStaysUntouchable) {
    QVUICardLayer* card = QVUICardLayer::createFaceDown(makeCard(GetParam().value, GetParam().colour), &owner);
    ASSERT_NE(card, nullptr);
    scene->addChild(card, 100);
    const engine::Size size = card->getContentSize();
    card->flipCardViewToCardValue();
    EXPECT_TRUE(shows(card->getChildByTag(QVUICardLayer::kFaceTag), GetParam().face));
    EXPECT_TRUE(shows(card->getChildByTag(QVUICardLayer::kValueTag), GetParam().valuePicture));
    EXPECT_EQ(card->getContentSize(), size);
    EXPECT_FALSE(card->isRegisteredForTouches());
}

// A computer's wild card shows its black face, even once the computer has given it a colour.
INSTANTIATE_TEST_SUITE_P(Cards, CardFlip,
                         ::testing::Values(FlipCase{kCardValue5, kCardColorGreen, "qv_colour_green.png", "qv_number_5.png"},
                                           FlipCase{kCardValueSkip, kCardColorBlue, "qv_colour_blue.png", "qv_special_skip.png"},
                                           FlipCase{kCardValueDraw4, kCardColorRed, "qv_colour_black.png", "qv_special_draw4.png"},
                                           FlipCase{kCardValueTwister, kCardColorBlack, "qv_colour_black.png",
                                                    "qv_special_twister.png"}));

}  // namespace
