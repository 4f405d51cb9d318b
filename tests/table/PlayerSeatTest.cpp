// The seats: the turn highlight that a player space starts every second, and the player badge
// with its avatar, name and card count, per seat.
#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "rules/QVCString.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameUtils.h"
#include "services/QVCSettingManager.h"
#include "table/QVUIPlayerDetails.h"
#include "table/QVUIPlayerPlayArea.h"
#include "table/TableLayout.h"
#include "tests/support/ScreenFixture.h"

namespace {

using testsupport::ScreenFixture;

// Checks the two parts of a seat: the player space, whose highlight runs again each second while
// its turnState names a turn, and the badge with avatar, name and card count. Pictures are
// recognised by comparing a sprite's frame with a named one in the shared cache, so the sheets
// must be loaded first; a null node or one that is no sprite simply counts as not showing it. The
// space's tests step the game frame by frame and count runs, while the badge's tests build a badge
// and read its children by tag.
bool shows(const engine::Node* node, const std::string& frame) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
}

// The space is placed in the running scene, so stepping the game is what moves its clock and its
// animation.
class PlayerPlayAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.loadSheets();
        scene = fixture.game.runScene();
        area = QVUIPlayerPlayArea::create("game_player_others_1.png");
        area->setPosition(512, 384);
        scene->addChild(area, 11, kSpaceRight);
    }
    // Frames of 1/60 s over `seconds`, counting the runs started: a run shows frame 2 first.
    int runsStartedOver(float seconds, const char* prefix) {
        const std::string first = std::string(prefix) + "2.png";
        int runs = 0;
        // A picture already on frame 2 at the start belongs to an earlier run and is not counted.
        bool showing = shows(area->picture(), first);
        // The half rounds to the nearest frame: 1.05 s is 63 frames, and a product a hair under 63
        // would otherwise be cut to 62.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int f = 0; f < frames; ++f) {
            fixture.game.step();
            const bool now = shows(area->picture(), first);
            // Only the change to frame 2 counts, so a run that stays on it for several steps is
            // still one run.
            runs += now && !showing ? 1 : 0;
            showing = now;
        }
        return runs;
    }

    ScreenFixture fixture{{1024, 768}};
    engine::Scene* scene = nullptr;
    QVUIPlayerPlayArea* area = nullptr;
};

TEST_F(PlayerPlayAreaTest, IsItsPictureCentredAndStartsNotOnTurn) {
    ASSERT_NE(area->picture(), nullptr);
    EXPECT_EQ(area->getContentSize(), area->picture()->getContentSize());
    const engine::Size size = area->getContentSize();
    EXPECT_EQ(area->picture()->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    EXPECT_EQ(area->turnState, QVUIPlayerPlayArea::kNotTheirTurn);
    fixture.game.stepSeconds(3.0f);
    EXPECT_EQ(area->picture()->numberOfRunningActions(), 0u);
    area->flipSpriteX(true);
    // A quarter turn affects the picture alone; the space's width and height are not swapped.
    area->rotateSprite(90);
    EXPECT_TRUE(area->picture()->isFlipX());
    EXPECT_EQ(area->picture()->getRotation(), 90.0f);
    EXPECT_EQ(area->getContentSize(), size);  // the space keeps its unturned size
}

TEST_F(PlayerPlayAreaTest, OnTurnARunStartsWithinASecondAndEverySecondAfter) {
    area->turnState = QVUIPlayerPlayArea::kHumansTurn;
    EXPECT_EQ(runsStartedOver(1.05f, "game_player_user_"), 1);  // a frame's leeway on the clock
    // Counting goes on from the same clock: 300 more frames bring five more runs.
    EXPECT_EQ(runsStartedOver(5.0f, "game_player_user_"), 5);
}

TEST_F(PlayerPlayAreaTest, AComputersTurnPlaysTheOtherHighlight) {
    area->turnState = QVUIPlayerPlayArea::kComputersTurn;
    EXPECT_EQ(runsStartedOver(3.05f, "game_player_others_"), 3);
}

TEST_F(PlayerPlayAreaTest, BackToZeroStartsNoMoreRunsAndKeepsTheLastFrame) {
    area->turnState = QVUIPlayerPlayArea::kComputersTurn;
    // Stops at a second and a half, after the first run has started and before the second is due.
    fixture.game.stepSeconds(1.5f);
    area->turnState = QVUIPlayerPlayArea::kNotTheirTurn;
    fixture.game.stepSeconds(1.2f);  // the run in progress finishes
    EXPECT_EQ(area->picture()->numberOfRunningActions(), 0u);
    EXPECT_EQ(runsStartedOver(3.0f, "game_player_others_"), 0);
    EXPECT_TRUE(shows(area->picture(), "game_player_others_1.png"));
}

// One seat's expectations: the tag it is created with, its avatar's frame and the side its count
// is on.
struct BadgeCase {
    int spaceTag;
    const char* avatar;
    bool countAbove;  // the side seats: above the picture, centred; the others: right of it
};

class PlayerDetailsTest : public ::testing::TestWithParam<BadgeCase> {
protected:
    void SetUp() override { fixture.loadSheets(); }
    ScreenFixture fixture{{1024, 768}};
};

TEST_P(PlayerDetailsTest, ShowsTheSeatsAvatarTheNameBelowAndTheCountBesideOrAbove) {
    QVUIPlayerDetails* badge = QVUIPlayerDetails::create(QVCString::create("Robin"), GetParam().spaceTag);
    ASSERT_NE(badge, nullptr);
    const engine::Node* background = badge->getChildByTag(QVUIPlayerDetails::kBackgroundTag);
    ASSERT_NE(background, nullptr);
    EXPECT_TRUE(shows(background, "player_detail_4.png"));
    const engine::Size size = background->getContentSize();
    EXPECT_EQ(badge->getContentSize(), size);
    EXPECT_EQ(background->getPosition(), engine::Vec2(size.width / 2, size.height / 2));

    const engine::Node* avatar = badge->getChildByTag(QVUIPlayerDetails::kAvatarTag);
    EXPECT_TRUE(shows(avatar, GetParam().avatar));
    EXPECT_EQ(avatar->getPosition(), background->getPosition());
    EXPECT_EQ(avatar->getZOrder(), 5);

    const auto* name = dynamic_cast<const engine::Label*>(badge->getChildByTag(QVUIPlayerDetails::kNameTag));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Robin");
    EXPECT_EQ(name->getColor(), (engine::Color3B{255, 255, 255}));
    // The name's box is wider than the picture and half as high: a background of 100 by 80 gives
    // 120 by 40.
    EXPECT_EQ(name->getContentSize(), engine::Size(1.2f * size.width, 0.5f * size.height));
    EXPECT_FLOAT_EQ(name->boundingBox().maxY(), 0.0f);  // just below the picture
    EXPECT_FLOAT_EQ(name->getPositionX(), size.width / 2);

    const engine::Node* countBadge = badge->getChildByTag(QVUIPlayerDetails::kCountBadgeTag);
    ASSERT_NE(countBadge, nullptr);
    EXPECT_TRUE(shows(countBadge, "card_number.png"));
    const engine::Size small = countBadge->getContentSize();
    // The count's badge overlaps the picture by a fifth. With a background of 100 by 80 and a
    // count badge of 20 by 20 its centre is at (50, 74) for the side seats and at (90, 40) for the
    // others.
    const engine::Vec2 expected = GetParam().countAbove ? engine::Vec2(size.width / 2, 0.8f * size.height + small.height / 2)
                                                        : engine::Vec2(0.8f * size.width + small.width / 2, size.height / 2);
    EXPECT_EQ(countBadge->getPosition(), expected);
    const auto* count = dynamic_cast<const engine::Label*>(badge->getChildByTag(QVUIPlayerDetails::kCountTag));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getPosition(), expected);
    // A new badge shows zero until a count is given to it.
    EXPECT_EQ(count->getString(), "0");
}

INSTANTIATE_TEST_SUITE_P(Seats, PlayerDetailsTest,
                         ::testing::Values(BadgeCase{kSpaceBottom, "avatar_1.png", false},
                                           BadgeCase{kSpaceRight, "avatar_4.png", true},
                                           BadgeCase{kSpaceTop, "avatar_2.png", false},
                                           BadgeCase{kSpaceLeft, "avatar_3.png", true}));

// With larger text the name and the count are a step larger and the name's box as much taller, in
// the smallest family and the largest; a name too long for its box then goes back to the usual
// size, no further. Without larger text every size is the design's.
TEST(PlayerDetailsLargerText, NameAndCountGrowByTheFactorOnlyWhenAsked) {
    struct Sizes {
        float name, count, nameBoxHeight, longName;
    };
    const auto nameOf = [](const char* text) {
        QVUIPlayerDetails* badge = QVUIPlayerDetails::create(QVCString::create(text), kSpaceLeft);
        return dynamic_cast<const engine::Label*>(badge->getChildByTag(QVUIPlayerDetails::kNameTag));
    };
    // Builds new badges at each call, so the sizes are those of badges made under the option as it
    // stands at that moment. The long name gets a badge of its own because it is there to overflow
    // the box.
    const auto sizes = [&nameOf] {
        QVUIPlayerDetails* badge = QVUIPlayerDetails::create(QVCString::create("Ada"), kSpaceLeft);
        const auto* name = dynamic_cast<const engine::Label*>(badge->getChildByTag(QVUIPlayerDetails::kNameTag));
        const auto* count = dynamic_cast<const engine::Label*>(badge->getChildByTag(QVUIPlayerDetails::kCountTag));
        return Sizes{name->getFontSize(), count->getFontSize(), name->getContentSize().height,
                     nameOf("Maximilianalexanderwolfgang")->getFontSize()};
    };
    for (const engine::Size window : {engine::Size{480, 320}, engine::Size{2048, 1536}}) {
        // Each window gets a new fixture. The off sizes of the second window need the option,
        // switched on in the first pass, to be off again by then.
        ScreenFixture fixture(window);
        fixture.loadSheets();
        const float design = QVCGameUtils::getInstance()->getDesignFontSize(kFontSizeTableText);
        // Must be read before the option is written, as these are the sizes the larger ones are
        // compared with.
        const Sizes off = sizes();
        QVCSettingManager::writeOption(kLargerTextOption, kComfortOn);
        const Sizes on = sizes();
        EXPECT_FLOAT_EQ(off.name, design) << window.width;
        EXPECT_FLOAT_EQ(off.count, design) << window.width;
        EXPECT_FLOAT_EQ(off.longName, design) << window.width;
        // The factor is a quarter more: a design size of 16 would become 20.
        EXPECT_FLOAT_EQ(on.name, 1.25f * off.name) << window.width;
        EXPECT_FLOAT_EQ(on.count, 1.25f * off.count) << window.width;
        EXPECT_FLOAT_EQ(on.nameBoxHeight, 1.25f * off.nameBoxHeight) << window.width;
        // The long name ends at exactly the design size, so the enlargement is given up but the
        // text is not shrunk below it.
        EXPECT_FLOAT_EQ(on.longName, design) << window.width;
    }
}

TEST(PlayerDetailsCount, ShowsTheNumberInDecimal) {
    ScreenFixture fixture({1024, 768});
    fixture.loadSheets();
    QVUIPlayerDetails* badge = QVUIPlayerDetails::create(QVCString::create("Robin"), kSpaceTop);
    ASSERT_NE(badge, nullptr);
    // The label is fetched once and read after every update, so the count must change in this same
    // label and not in a new one.
    const auto* count = dynamic_cast<const engine::Label*>(badge->getChildByTag(QVUIPlayerDetails::kCountTag));
    // The numbers also go down, from 12 to 7, so a digit left over from the longer text would be
    // noticed.
    for (const auto& [number, text] : {std::pair{0, "0"}, std::pair{12, "12"}, std::pair{7, "7"}, std::pair{108, "108"}}) {
        badge->updaetCardCount(number);
        EXPECT_EQ(count->getString(), text);
    }
}

// Tag 14 belongs to no seat: the badge is still created, but without background or avatar, so code
// that fetches these children by tag has to expect null.
TEST(PlayerDetailsCount, ATagThatIsNoSeatHasNoPictures) {
    ScreenFixture fixture({1024, 768});
    fixture.loadSheets();
    QVUIPlayerDetails* badge = QVUIPlayerDetails::create(QVCString::create("Robin"), 14);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getChildByTag(QVUIPlayerDetails::kBackgroundTag), nullptr);
    EXPECT_EQ(badge->getChildByTag(QVUIPlayerDetails::kAvatarTag), nullptr);
    // Filled beforehand to show that an unknown seat leaves the caller's string untouched instead
    // of emptying it.
    std::string name = "kept";
    badge->getAvatarImgName(&name);
    EXPECT_EQ(name, "kept");
}

}  // namespace
