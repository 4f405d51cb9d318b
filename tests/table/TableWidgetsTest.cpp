// The table's small widgets through the real touch dispatcher and the fake clock: the draw pile,
// the colour chooser, the colour-changed sign, the direction indicator and the twister badge.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Animate.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "table/QVCChangeColorOption.h"
#include "table/QVUICardPile.h"
#include "table/QVUIChangeSuiteMessage.h"
#include "table/QVUIGameDirectn.h"
#include "table/QVUITwisterProtection.h"
#include "tests/support/ScreenFixture.h"
#include "tests/table/TouchProbe.h"

namespace {

using testsupport::ScreenFixture;
using tabletest::TouchProbe;

// The cast yields null for a null node as well as for a node that is no sprite, so both count as
// not showing the frame. The comparison is with the frame displayed at this moment, which lets
// tests follow an animation.
bool shows(const engine::Node* node, const char* frame) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
}

class TableWidgetsTest : public ::testing::Test {
protected:
    // The sheets come first because the widgets take their pictures from them, and the scene is
    // the running one, so that nodes added to it receive touches and frames.
    void SetUp() override {
        fixture.loadSheets();
        scene = fixture.game.runScene();
    }

    ScreenFixture fixture{{1024, 768}};
    engine::Scene* scene = nullptr;
};

// An owner that disables the pile first thing, as the table does.
class PileOwner : public CardsPileProtocol {
public:
    // The tap is counted before the pile is disabled, and the disabling happens inside the pile's
    // own callback, so the pile has to cope with its state changing while it reports a touch.
    void onCardsPileDoubleTapped() override {
        ++taps;
        if (disableOnTap) pile->enableCardsPile(false);
    }
    // A borrowed pointer: the fixture has to set it before a tap arrives, since the callback uses
    // it unchecked while disableOnTap is set.
    QVUICardPile* pile = nullptr;
    bool disableOnTap = true;
    int taps = 0;
};

class CardPileTest : public TableWidgetsTest {
protected:
    // The base set-up must run first, as it loads the sheets and provides the scene used below.
    // The position (300, 400) is the point the tests tap, so the two have to change together.
    void SetUp() override {
        TableWidgetsTest::SetUp();
        pile = QVUICardPile::create();
        ASSERT_NE(pile, nullptr);
        pile->delegate = &owner;
        owner.pile = pile;
        pile->setPosition(300, 400);
        scene->addChild(pile, 42, 42);
    }
    engine::Node* sprite() const { return pile->getChildByTag(QVUICardPile::kPileSpriteTag); }

    PileOwner owner;
    QVUICardPile* pile = nullptr;
};

TEST_F(CardPileTest, IsBuiltDisabledAroundItsPicture) {
    ASSERT_NE(sprite(), nullptr);
    EXPECT_EQ(sprite()->getZOrder(), 10);
    EXPECT_TRUE(shows(sprite(), "qv_pile_cards_1.png"));
    EXPECT_EQ(pile->getContentSize(), sprite()->getContentSize());
    const engine::Size size = pile->getContentSize();
    EXPECT_EQ(sprite()->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    EXPECT_FALSE(pile->isEnabled());
    // Some frames pass first, because an animation is started by a frame update and not by
    // building the pile; a disabled pile must still have started none.
    fixture.game.step(5);
    EXPECT_EQ(sprite()->numberOfRunningActions(), 0u);
}

TEST_F(CardPileTest, DisabledPileLetsTheTouchPassToTheHandlerBehind) {
    // The probe stands for whatever lies behind the widget under test: its count rises when a
    // touch was not swallowed on the way.
    TouchProbe behind;
    fixture.game.tap({300, 400});
    EXPECT_EQ(owner.taps, 0);
    EXPECT_EQ(behind.began, 1);
}

TEST_F(CardPileTest, ADisabledPileSaysWhyItRefusedATapOnIt) {
    // Clearing the log leaves just what the two taps write, so a count of one shows that the near
    // tap is reported and the far one is not.
    fixture.log.clear();
    fixture.game.tap({300, 400});
    fixture.game.tap({900, 700});  // nowhere near it: nothing to say
    EXPECT_EQ(fixture.log.countOf("pile tap refused: draw pile disabled"), 1u);
}

// The first tap is reported and swallowed, and the owner disables the pile during it. The second
// tap at the same point therefore leaves the owner's count at 1 and reaches the probe.
TEST_F(CardPileTest, EnabledPileReportsOncePerTouchAndTheOwnersDisablingStopsTheSecond) {
    TouchProbe behind;
    pile->enableCardsPile(true);
    fixture.game.tap({300, 400});
    EXPECT_EQ(owner.taps, 1);
    EXPECT_EQ(behind.began, 0);  // swallowed
    fixture.game.tap({300, 400});
    EXPECT_EQ(owner.taps, 1);
    EXPECT_EQ(behind.began, 1);

    // With the owner's disabling switched off the pile stays enabled for the whole gesture;
    // otherwise a wrongly repeated report on move or end could be hidden by the pile being
    // disabled.
    owner.disableOnTap = false;
    pile->enableCardsPile(true);
    fixture.game.touchBegan({300, 400});
    fixture.game.touchMoved({310, 410});
    fixture.game.touchEnded({310, 410});
    EXPECT_EQ(owner.taps, 2);  // a touch reports when it begins, not again as it moves or ends
}

TEST_F(CardPileTest, TouchBesideTheEnabledPileIsNotClaimed) {
    TouchProbe behind;
    pile->enableCardsPile(true);
    const engine::Rect box = pile->boundingBox();
    // Each tap misses on one axis alone, by a single point: the first just past the right edge at
    // the pile's height, the second just below it at the pile's middle.
    fixture.game.tap({box.maxX() + 1, 400});
    fixture.game.tap({300, box.minY() - 1});
    EXPECT_EQ(owner.taps, 0);
    EXPECT_EQ(behind.began, 2);
}

TEST_F(CardPileTest, AnimationRestartsTheFrameAfterEachRunAndARunInProgressFinishes) {
    pile->enableCardsPile(true);
    fixture.game.step();
    // Held, so that the next run cannot be made at the same address.
    const engine::RefPtr<engine::Action> first = pile->currentRun();
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(sprite()->numberOfRunningActions(), 1u);
    const auto* run = dynamic_cast<engine::Animate*>(first.get());
    ASSERT_NE(run, nullptr);
    // A run that put the original frame back at its end would show that picture between two runs;
    // here the last frame is left standing.
    EXPECT_FALSE(run->restoresOriginalFrame());
    // The length is read from the run itself, so the timings below follow the animation if its
    // frames or delays change.
    const float length = run->getDuration();
    EXPECT_GT(length, 0.0f);

    // Frames until the first run has ended; the very next frame starts another.
    int frames = 0;
    // The loop ends when the sprite falls idle or another run has taken over. The limit of 600
    // frames keeps a run that never ends from hanging the test.
    while (sprite()->numberOfRunningActions() > 0 && pile->currentRun() == first.get() && frames < 600) {
        fixture.game.step();
        ++frames;
    }
    EXPECT_NE(pile->currentRun(), first.get());
    EXPECT_EQ(sprite()->numberOfRunningActions(), 1u);
    // Two frames of slack cover the frame already stepped before counting began and the rounding
    // of the run's length to whole frames.
    EXPECT_NEAR(static_cast<float>(frames) * testsupport::HeadlessGame::kFrame, length, 2 * testsupport::HeadlessGame::kFrame);

    // Disabled mid-run: this run plays to its end, then nothing more; the last frame stays.
    fixture.game.stepSeconds(length / 2);
    // Disabling does not cut the animation off: the action is still there right afterwards. Half
    // the run remains, so stepping one whole length is more than enough to finish it, and the
    // extra second shows that no new run follows.
    pile->enableCardsPile(false);
    EXPECT_EQ(sprite()->numberOfRunningActions(), 1u);
    fixture.game.stepSeconds(length);
    EXPECT_EQ(sprite()->numberOfRunningActions(), 0u);
    fixture.game.stepSeconds(1.0f);
    EXPECT_EQ(sprite()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(shows(sprite(), "qv_pile_cards_1.png"));
}

TEST_F(CardPileTest, LeavingTheRunningSceneEndsTheRegistration) {
    pile->enableCardsPile(true);
    // Removal may destroy the pile, since the scene was given charge of it, so neither this
    // pointer nor the owner's copy may be used from here on. The tap checks that the dispatcher
    // has let go of the pile too.
    pile->removeFromParentAndCleanup(true);
    TouchProbe behind;
    fixture.game.tap({300, 400});
    EXPECT_EQ(owner.taps, 0);
    EXPECT_EQ(behind.began, 1);
}

class ColourOwner : public ChangeColorOptionProtocol {
public:
    // Choices are kept in a list and not as a last value, so a colour reported twice shows up as a
    // second entry.
    void onColorSelected(CardColor colour) override { colours.push_back(colour); }
    std::vector<CardColor> colours;
};

class ColourChooserTest : public TableWidgetsTest {
protected:
    void SetUp() override {
        TableWidgetsTest::SetUp();
        // The owner is handed over at creation, unlike the pile, whose delegate is set afterwards.
        chooser = QVCChangeColorOption::create(&owner);
        ASSERT_NE(chooser, nullptr);
        chooser->setPosition(512, 384);
        scene->addChild(chooser, 300, 301);
    }
    // A point of the panel's own space, in world points.
    engine::Vec2 world(engine::Vec2 local) const { return chooser->convertToWorldSpace(local); }
    // A child's bounding box is in its parent's space, here the panel's, so a point taken from it
    // must go through world() before it is tapped.
    engine::Rect box(int tag) const { return chooser->getChildByTag(tag)->boundingBox(); }

    ColourOwner owner;
    QVCChangeColorOption* chooser = nullptr;
};

TEST_F(ColourChooserTest, FourButtonsMakeABlockCentredOnThePanel) {
    const engine::Size panel = chooser->getContentSize();
    const engine::Rect red = box(QVCChangeColorOption::kRedTag);
    // Half a button is the distance from the panel's centre to each button's centre on both axes,
    // which makes neighbouring buttons touch without a gap. With y pointing up, red and blue form
    // the top row.
    const float bw = red.size.width / 2, bh = red.size.height / 2;
    const engine::Vec2 c(panel.width / 2, panel.height / 2);
    struct Expect {
        int tag;
        engine::Vec2 position;
    };
    for (const Expect& e : {Expect{QVCChangeColorOption::kRedTag, {c.x - bw, c.y + bh}},
                            Expect{QVCChangeColorOption::kBlueTag, {c.x + bw, c.y + bh}},
                            Expect{QVCChangeColorOption::kYellowTag, {c.x - bw, c.y - bh}},
                            Expect{QVCChangeColorOption::kGreenTag, {c.x + bw, c.y - bh}}}) {
        const engine::Node* button = chooser->getChildByTag(e.tag);
        ASSERT_NE(button, nullptr) << e.tag;
        EXPECT_EQ(button->getPosition(), e.position) << e.tag;
        EXPECT_EQ(button->getZOrder(), 10);
    }
    // The block stays inside the panel picture.
    EXPECT_GE(red.minX(), 0.0f);
    // Red's left and top edges are enough to check, because the four positions mirror one another
    // about the panel's centre.
    EXPECT_LE(red.maxY(), panel.height);
}

TEST_F(ColourChooserTest, MarginIsSwallowedAndALaterButtonStillChooses) {
    TouchProbe behind;
    const engine::Rect red = box(QVCChangeColorOption::kRedTag);
    const engine::Size panel = chooser->getContentSize();
    ASSERT_GT(red.minX(), 1.0f) << "the panel needs a margin left of the buttons";
    // This point lies halfway between the panel's left edge and the red button, so it is on the
    // panel but on no button. The panel has to swallow it without choosing and stay registered, or
    // a slightly missed tap would act on the table behind or leave the player unable to choose.
    fixture.game.tap(world({red.minX() / 2, panel.height / 2}));
    EXPECT_TRUE(owner.colours.empty());
    EXPECT_EQ(behind.began, 0);
    EXPECT_TRUE(chooser->isRegisteredForTouches());

    fixture.game.tap(world({red.midX(), red.midY()}));
    EXPECT_EQ(owner.colours, std::vector<CardColor>{kCardColorRed});
    EXPECT_TRUE(fixture.log.contains("Red button touched"));
    // The choice ends the registration at once, while the panel is still in the scene. That is why
    // the same tap made again reaches the probe and adds no second colour.
    EXPECT_FALSE(chooser->isRegisteredForTouches());
    fixture.game.tap(world({red.midX(), red.midY()}));  // chosen: the panel no longer listens
    EXPECT_EQ(owner.colours.size(), 1u);
    EXPECT_EQ(behind.began, 1);
}

TEST_F(ColourChooserTest, TouchOutsideThePanelIsNotClaimed) {
    TouchProbe behind;
    // The panel is a direct child of the scene, so its own bounding box can be tapped without
    // conversion, unlike the boxes of its buttons.
    const engine::Rect panel = chooser->boundingBox();
    fixture.game.tap({panel.maxX() + 2, panel.midY()});
    EXPECT_TRUE(owner.colours.empty());
    EXPECT_EQ(behind.began, 1);
}

// x and y are multiples of half a button, measured from the panel's centre. So (-1, 1) is the
// middle of the red button, and a 0 puts the point on an edge between two buttons.
struct EdgeCase {
    const char* where;
    float x;  // -1 left column, 0 the shared vertical edge, +1 right column
    float y;  // +1 top row, 0 the shared horizontal edge, -1 bottom row
    CardColor chosen;
    const char* log;
};

class ColourChooserEdges : public ColourChooserTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ColourChooserEdges, ASharedEdgeChoosesInTheOrderRedBlueYellowGreen) {
    const engine::Size panel = chooser->getContentSize();
    const engine::Rect red = box(QVCChangeColorOption::kRedTag);
    const float bw = red.size.width / 2, bh = red.size.height / 2;
    const EdgeCase& c = GetParam();
    // At (0, 0) the tap hits the corner all four buttons share, and red must win; at (1, 0) it
    // lies on the edge between blue and green, and blue must win. Testing the buttons in another
    // order would change these results, and the list of exactly one colour also rules out a report
    // from both neighbours.
    fixture.game.tap(world({panel.width / 2 + c.x * bw, panel.height / 2 + c.y * bh}));
    EXPECT_EQ(owner.colours, std::vector<CardColor>{c.chosen});
    EXPECT_TRUE(fixture.log.contains(c.log));
}

INSTANTIATE_TEST_SUITE_P(
    Points, ColourChooserEdges,
    ::testing::Values(EdgeCase{"red", -1, 1, kCardColorRed, "Red button touched"},
                      EdgeCase{"blue", 1, 1, kCardColorBlue, "Blue button touched"},
                      EdgeCase{"yellow", -1, -1, kCardColorYellow, "Yellow button touched"},
                      EdgeCase{"green", 1, -1, kCardColorGreen, "Green button touched"},
                      EdgeCase{"red_blue", 0, 1, kCardColorRed, "Red button touched"},
                      EdgeCase{"centre", 0, 0, kCardColorRed, "Red button touched"},
                      EdgeCase{"blue_green", 1, 0, kCardColorBlue, "Blue button touched"},
                      EdgeCase{"yellow_green", 0, -1, kCardColorYellow, "Yellow button touched"},
                      EdgeCase{"red_yellow", -1, 0, kCardColorRed, "Red button touched"}),
    [](const ::testing::TestParamInfo<EdgeCase>& point) { return std::string(point.param.where); });

// The picture is a frame name from the sheets, while the key is the text's identifier, which the
// label shows unchanged in these tests.
struct SignCase {
    CardColor colour;
    const char* picture;
    const char* key;
};

class ChangeSuiteMessageTest : public TableWidgetsTest, public ::testing::WithParamInterface<SignCase> {};

TEST_P(ChangeSuiteMessageTest, ShowsTheColoursPictureWithItsSentence) {
    QVUIChangeSuiteMessage* sign = QVUIChangeSuiteMessage::create(GetParam().colour);
    ASSERT_NE(sign, nullptr);
    // The count is asserted before the children are fetched by index. The order matters as well:
    // the picture is the first child and the label the second.
    ASSERT_EQ(sign->getChildrenCount(), 2u);
    const engine::Node* picture = sign->getChildren()[0].get();
    const auto* label = dynamic_cast<const engine::Label*>(sign->getChildren()[1].get());
    EXPECT_TRUE(shows(picture, GetParam().picture));
    const engine::Size size = picture->getContentSize();
    EXPECT_EQ(sign->getContentSize(), size);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), GetParam().key);  // no host here: the key stands for its text
    EXPECT_EQ(label->getZOrder(), 10);
    EXPECT_EQ(label->getHorizontalAlignment(), engine::TextAlignment::Left);
    EXPECT_EQ(label->getPosition(), engine::Vec2(0.5f * size.width, 0.65f * size.height));
    // The sentence must fit into 80 percent of the picture's width, so a longer text has to be
    // wrapped or shrunk and not left to run over the edge.
    EXPECT_LE(label->getContentSize().width, 0.8f * size.width);
}

INSTANTIATE_TEST_SUITE_P(Colours, ChangeSuiteMessageTest,
                         ::testing::Values(SignCase{kCardColorGreen, "colour_green.png", "SuiteChangedGreen"},
                                           SignCase{kCardColorRed, "colour_red.png", "SuiteChangedRed"},
                                           SignCase{kCardColorYellow, "colour_yellow.png", "SuiteChangedYellow"},
                                           SignCase{kCardColorBlue, "colour_blue.png", "SuiteChangedBlue"}));

// Creation answers with null both for black, a real card colour that has no sign, and for a number
// outside the four colours, so a caller has to check the result before adding it to a scene.
TEST_F(TableWidgetsTest, ColourChangedSignRefusesAColourWithoutASign) {
    EXPECT_EQ(QVUIChangeSuiteMessage::create(kCardColorBlack), nullptr);
    EXPECT_EQ(QVUIChangeSuiteMessage::create(static_cast<CardColor>(9)), nullptr);
}

class DirectionTest : public TableWidgetsTest {
protected:
    void SetUp() override {
        TableWidgetsTest::SetUp();
        direction = QVUIGameDirectn::create();
        ASSERT_NE(direction, nullptr);
        direction->setPosition(512, 384);
        scene->addChild(direction, 21, 29);
        // The tests read rotation and flip from this child and not from the widget, because the
        // arrow alone is turned by the animation.
        arrow = dynamic_cast<engine::Sprite*>(direction->getChildByTag(QVUIGameDirectn::kArrowTag));
        ASSERT_NE(arrow, nullptr);
    }
    // The arrow's rotation folded into [0, 360).
    float turned() const { return std::fmod(std::fmod(arrow->getRotation(), 360.0f) + 360.0f, 360.0f); }

    QVUIGameDirectn* direction = nullptr;
    engine::Sprite* arrow = nullptr;
};

TEST_F(DirectionTest, IsBuiltAroundTheArrowAndLogs) {
    // The line is written during set-up, when the indicator is created, so the log must not be
    // cleared before this check.
    EXPECT_TRUE(fixture.log.contains("Game Direction init"));
    EXPECT_EQ(arrow->getZOrder(), 21);
    EXPECT_TRUE(shows(arrow, "game_direction.png"));
    EXPECT_EQ(direction->getContentSize(), arrow->getContentSize());
}

// A turn takes 6 seconds, which is 60 degrees a second. Each reversal has to replace the running
// rotation: one left behind would add to the new one or work against it, and the angles below
// would show it.
TEST_F(DirectionTest, ReversingTwiceLeavesOneClockwiseTurnPerSixSeconds) {
    direction->directionAnimationClockwise();
    fixture.game.stepSeconds(1.0f);
    direction->directionAnimationAntiClockwise();
    EXPECT_TRUE(arrow->isFlipX());
    // The angle is taken after the reversal, so the first second of clockwise motion does not
    // enter the comparison.
    const float before = arrow->getRotation();
    fixture.game.stepSeconds(1.5f);
    EXPECT_NEAR(arrow->getRotation(), before - 90.0f, 0.5f);  // anticlockwise, a quarter in 1.5 s

    direction->directionAnimationClockwise();
    EXPECT_FALSE(arrow->isFlipX());
    // Exactly one action may remain after two reversals. The quarter turn in the next 90 frames
    // confirms it by speed, since two clockwise rotations together would reach 180 degrees.
    EXPECT_EQ(arrow->numberOfRunningActions(), 1u);
    const float start = arrow->getRotation();
    fixture.game.step(90);  // 1.5 s: a quarter turn, not faster
    EXPECT_NEAR(arrow->getRotation() - start, 90.0f, 0.01f);
    fixture.game.step(360 - 90);  // a whole turn of 6 s
    EXPECT_NEAR(std::fmod(arrow->getRotation() - start, 360.0f), 0.0f, 0.01f);
    // The total is now 540 degrees from the start, which folds to 180. An action that stopped
    // after one turn would leave 0 here.
    fixture.game.step(180);  // and it goes on: half a turn more
    EXPECT_NEAR(std::fmod(arrow->getRotation() - start, 360.0f), 180.0f, 0.01f);
    EXPECT_EQ(arrow->numberOfRunningActions(), 1u);
}

TEST_F(TableWidgetsTest, TwisterBadgeSitsOnTheNodesCornerAndLoops) {
    QVUITwisterProtection* badge = QVUITwisterProtection::create();
    ASSERT_NE(badge, nullptr);
    scene->addChild(badge, 20, 403);
    ASSERT_EQ(badge->getChildrenCount(), 1u);
    const engine::Node* picture = badge->getChildren()[0].get();
    // The picture sits at the badge's local origin, whereas the pile puts its picture at half its
    // content size. Code that places the badge has to reckon with that difference.
    EXPECT_EQ(picture->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(badge->getContentSize(), picture->getContentSize());
    EXPECT_EQ(badge->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_TRUE(shows(picture, "twister_protection_1.png"));
    // After 0.15 seconds the first frame must already have given way to another, which shows that
    // the loop starts by itself once the badge is in the running scene.
    fixture.game.stepSeconds(0.15f);
    EXPECT_FALSE(shows(picture, "twister_protection_1.png"));
    fixture.game.stepSeconds(30.0f);  // endless: still running long after one run
    EXPECT_EQ(picture->numberOfRunningActions(), 1u);
}

}  // namespace
