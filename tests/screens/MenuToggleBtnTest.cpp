// The option rows as a player meets them on the options screen: each release of a touch moves
// the option on and stores it, the target follows the win condition, a cancelled touch changes
// nothing, and an information row only shows. Without a host the texts are their keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/core/SettingsStore.h"
#include "screens/GameOptionValues.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUIMenuToggleBtn.h"
#include "services/QVCGameManager.h"
#include "tests/support/ScreenFixture.h"

namespace {

using Options = QVUILGameOptionsLayer;
using Row = QVUIMenuToggleBtn;
using testsupport::ScreenFixture;

// Drives the option rows through simulated touches and reads back what they show, by child tag,
// and what the settings store holds. OptionRowTest opens the options screen for its tests, and its
// helpers go from a row's tag to its labels or its centre. The information row is tried alone in a
// bare scene instead, and the last test calls nextGameOptionValue directly, with no screen at all.
// A missing label reads as a marker text, so a comparison fails with a readable message.
std::string textOf(const engine::Node* row, int tag) {
    const auto* label = dynamic_cast<const engine::Label*>(row->getChildByTag(tag));
    return label ? label->getString() : "<no label>";
}

// Compares the sprite's frame with the one the shared cache holds under that name, so the sheets
// must be loaded first. A row without a background sprite counts as not showing it.
bool showsPicture(const Row* row, const char* frame) {
    const auto* sprite = dynamic_cast<const engine::Sprite*>(row->getChildByTag(Row::kBackgroundTag));
    return sprite && sprite->isFrameDisplayed(engine::SpriteFrameCache::shared().spriteFrameByName(frame));
}

class OptionRowTest : public ::testing::Test {
protected:
    // The options screen is there only after the scene change has been given time to run, hence
    // the 0.6 seconds. If it is still missing, the fatal assertion keeps the test body from
    // running.
    void SetUp() override {
        fixture.launch();
        QVCGameManager::getInstance()->runSceneWithID(kSceneGameOptions);
        fixture.game.stepSeconds(0.6f);
        ASSERT_NE(fixture.screen<Options>(), nullptr);
    }
    // Looked up anew on each call, so the helpers also find the right row after a test has opened
    // the screen a second time.
    Row* row(int tag) const { return dynamic_cast<Row*>(fixture.screen<Options>()->getChildByTag(tag)); }
    std::string value(int tag) const { return textOf(row(tag), Row::kValueTag); }
    std::string tip(int tag) const { return textOf(row(tag), Row::kTipTag); }
    void tapRow(int tag) { fixture.game.tap(row(tag)->worldCentre()); }
    static std::int32_t stored(const char* key) { return engine::SettingsStore::shared().getIntegerForKey(key); }

    ScreenFixture fixture{{480, 320}};
};

TEST_F(OptionRowTest, EachTapShowsTheNextValueOfItsOption) {
    const struct {
        int tag;
        const char* key;  // in the settings store
        // The last pair repeats the first, which proves that the cycle wraps. The order is the
        // cycle's own and not that of the numbers: the draw mode goes from 2 to 1 and back to 2.
        std::vector<std::pair<const char*, std::int32_t>> shownAndStored;  // fresh, then after each tap
    } rows[] = {
        {Options::kComplexityTag, "GameComplexitySettings",
         {{"kGameComplexityEasy", 1}, {"kGameComplexityMedium", 2}, {"kGameComplexityHard", 3}, {"kGameComplexityEasy", 1}}},
        {Options::kNoOfPlayersTag, "GameModeSettings",
         {{"kGameMode4Players", 1}, {"kGameMode2Players", 2}, {"kGameMode4Players", 1}}},
        {Options::kDrawModeTag, "DrawModeSettings",
         {{"kGameDrawModeDrawOnly", 2}, {"kGameDrawModeDrawAndPlay", 1}, {"kGameDrawModeDrawOnly", 2}}},
        {Options::kTwisterModeTag, "TwisterModeSettings",
         {{"kGameTwisterEnabled", 2}, {"kGameTwisterDisabled", 1}, {"kGameTwisterEnabled", 2}}},
        {Options::kWinTypeTag, "GameTypeDetailSettingsScore",
         {{"kGameScore250", 250}, {"kGameScore500", 500}, {"kGameScore1000", 1000}, {"kGameScore250", 250}}},
    };
    for (const auto& r : rows) {
        for (std::size_t tap = 0; tap < r.shownAndStored.size(); ++tap) {
            // The first pair is read before any touch, so the index equals the number of taps made
            // so far.
            if (tap > 0) tapRow(r.tag);
            const auto& [shown, storedValue] = r.shownAndStored[tap];
            EXPECT_EQ(value(r.tag), shown) << r.key << " after " << tap << " taps";
            EXPECT_EQ(stored(r.key), storedValue) << r.key << " after " << tap << " taps";
        }
    }
    // The explanation follows the value.
    EXPECT_EQ(tip(Options::kComplexityTag), "kGameTipComplexityEasy");
    // The name label keeps the option's key however often the value has changed.
    EXPECT_EQ(textOf(row(Options::kComplexityTag), Row::kNameTag), "kGameOptionComplexity");
}

// Each win condition keeps a target of its own. The score target is moved to 500 first, so that
// its return at the end can't be mistaken for the default of 250.
TEST_F(OptionRowTest, TheTargetRowShowsTheTargetKeptForTheWinConditionChosen) {
    tapRow(Options::kWinTypeTag);
    ASSERT_EQ(value(Options::kWinTypeTag), "kGameScore500");
    tapRow(Options::kWinConditionTag);
    EXPECT_EQ(value(Options::kWinConditionTag), "kGameWinConditionRounds");
    EXPECT_EQ(value(Options::kWinTypeTag), "kGameRounds3");
    EXPECT_EQ(tip(Options::kWinTypeTag), "kGameTipRounds3");
    std::vector<std::string> shown;
    // Three taps go once round the rounds cycle, from 3 to 5, to 10 and back to 3.
    for (int tap = 0; tap < 3; ++tap) {
        tapRow(Options::kWinTypeTag);
        shown.push_back(value(Options::kWinTypeTag));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"kGameRounds5", "kGameRounds10", "kGameRounds3"}));
    // The condition has two values, so a second tap returns to score. The 500 is still there
    // although the other target was tapped in between.
    tapRow(Options::kWinConditionTag);
    EXPECT_EQ(value(Options::kWinTypeTag), "kGameScore500");
    EXPECT_EQ(tip(Options::kWinTypeTag), "kGameTipScore500");
    // The other rows were left as they were.
    EXPECT_EQ(value(Options::kComplexityTag), "kGameComplexityEasy");
    EXPECT_EQ(value(Options::kTwisterModeTag), "kGameTwisterEnabled");
}

// A row acts on the release of a touch that began on it, wherever the finger is by then; only a
// cancel drops the change.
TEST_F(OptionRowTest, PressSlideOffAndReleaseStillAdvancesButACancelledPressDoesNot) {
    Row* complexity = row(Options::kComplexityTag);
    const engine::Vec2 on = complexity->worldCentre();
    fixture.game.touchBegan(on);
    EXPECT_TRUE(showsPicture(complexity, "customize_glow.png"));
    // The finger leaves for the window's corner and lifts there, yet the value goes from easy to
    // medium.
    fixture.game.touchMoved({5.0f, 5.0f});
    fixture.game.touchEnded({5.0f, 5.0f});
    EXPECT_TRUE(showsPicture(complexity, "customize.png"));
    EXPECT_EQ(value(Options::kComplexityTag), "kGameComplexityMedium");

    // Starts from medium, so a cancel that wrongly advanced the row would show hard and store 3.
    fixture.game.touchBegan(on);
    fixture.game.touchCancelled(on);
    EXPECT_TRUE(showsPicture(complexity, "customize.png"));
    EXPECT_EQ(value(Options::kComplexityTag), "kGameComplexityMedium");
    EXPECT_EQ(stored("GameComplexitySettings"), 2);
    // A touch beside every row is nobody's.
    fixture.game.tap({2.0f, 160.0f});
    EXPECT_EQ(value(Options::kComplexityTag), "kGameComplexityMedium");
}

TEST_F(OptionRowTest, AStoredValueOutsideTheCycleShowsTheDefaultAndTheNextTapMovesOn) {
    // Written straight to the store, behind the open screen; 7 is none of the cycle's 1, 2 and 3.
    // The screen is then opened again so that its rows start from this value.
    engine::SettingsStore::shared().setIntegerForKey("GameComplexitySettings", 7);
    QVCGameManager::getInstance()->runSceneWithID(kSceneGameOptions);
    fixture.game.stepSeconds(0.6f);
    EXPECT_EQ(value(Options::kComplexityTag), "kGameComplexityEasy");
    EXPECT_EQ(tip(Options::kComplexityTag), "kGameTipComplexityEasy");
    // The store holds the default as well by now, so the label and the stored value agree.
    EXPECT_EQ(stored("GameComplexitySettings"), kGameComplexityEasy);
    // Medium shows that the tap started from easy. A step from a value outside the cycle would
    // only have given easy.
    tapRow(Options::kComplexityTag);
    EXPECT_EQ(value(Options::kComplexityTag), "kGameComplexityMedium");
}

TEST(OptionRowInformation, ShowsThePressedPictureAndIgnoresTouches) {
    ScreenFixture fixture({480, 320});
    // No options screen is opened here, so the sheets are loaded by hand before the row needs its
    // pictures.
    fixture.loadSheets();
    engine::Scene* scene = fixture.game.runScene();
    Row* row = Row::createInInfoMode(gameOptionRowModel(kGameOptionComplexity));
    ASSERT_NE(row, nullptr);
    row->setPosition(240.0f, 160.0f);
    scene->addChild(row);
    EXPECT_TRUE(row->isInInfoMode());
    EXPECT_FALSE(row->isRegisteredForTouches());
    EXPECT_TRUE(showsPicture(row, "customize_glow.png"));
    // The tap lands on the row's centre, where an ordinary row would move on to medium.
    fixture.game.tap(row->worldCentre());
    EXPECT_EQ(textOf(row, Row::kValueTag), "kGameComplexityEasy");
    EXPECT_TRUE(showsPicture(row, "customize_glow.png"));
}

TEST(GameOptionCycles, AValueOutsideTheCycleGoesToItsFirst) {
    // The first value of a cycle need not be the default: 0 players goes to the two player mode,
    // while a fresh screen shows four. The condition picks the cycle for the win type, so 500
    // under rounds gives 3 rounds. Hard to easy and 10 rounds to 3 are ordinary wraps from a
    // cycle's end.
    const struct {
        GameOptions option;
        std::int32_t from;
        GameWinConditionType condition;
        std::int32_t to;
    } cases[] = {
        {kGameOptionComplexity, 0, kGameWinConditionScore, kGameComplexityEasy},
        {kGameOptionComplexity, kGameComplexityHard, kGameWinConditionScore, kGameComplexityEasy},
        {kGameOptionWinCondition, 9, kGameWinConditionScore, kGameWinConditionScore},
        {kGameOptionWinCondition, kGameWinConditionScore, kGameWinConditionScore, kGameWinConditionRounds},
        // A target of the other condition starts that condition's cycle.
        {kGameOptionWinType, kGameRounds5, kGameWinConditionScore, kGameScore250},
        {kGameOptionWinType, kGameScore500, kGameWinConditionRounds, kGameRounds3},
        {kGameOptionWinType, kGameRounds10, kGameWinConditionRounds, kGameRounds3},
        {kGameOptionDrawMode, 0, kGameWinConditionScore, kGameDrawModeDrawOnly},
        {kGameOptionTwisterMode, 0, kGameWinConditionScore, kGameTwisterEnabled},
        {kGameOptionNoOfPlayers, 0, kGameWinConditionScore, kGameMode2Players},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextGameOptionValue(c.option, c.from, c.condition), c.to) << c.option << " from " << c.from;
    // A number that names no option yields a null key, which a caller must check before using it
    // as text.
    EXPECT_EQ(gameOptionNameKey(static_cast<GameOptions>(6)), nullptr);
}

}  // namespace
