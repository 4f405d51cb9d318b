// The comfort screen as a player meets it: reached by its button on the options screen, a row per
// setting whose taps go round the setting's values and store each at once, what is stored still
// there after a restart, every setting at the game's usual way in an empty store, and back (by
// the button or the back key) to the options screen. Without a host the texts are their keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/core/SettingsStore.h"
#include "screens/OptionsColumnLayout.h"
#include "screens/QVUILComfortLayer.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUIMenuToggleBtn.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"

namespace {

using Comfort = QVUILComfortLayer;
using Options = QVUILGameOptionsLayer;
using Row = QVUIMenuToggleBtn;
using testsupport::ScreenFixture;

// label is compared with the text under the row's kValueTag, tip with the text under its kTipTag,
// and stored with the integer under the setting's key. All three have to agree at each step.
struct Shown {
    const char* label;
    const char* tip;
    std::int32_t stored;
};

// Top to bottom: the store's key, the row's name, and what the row shows and the store holds when
// fresh and after each tap, once round.
const struct Setting {
    const char* key;
    const char* name;
    // Starts with the default and ends with the default again, so a setting with n values has n +
    // 1 entries and the last tap checks the wrap. The tests rely on this order: entry 0 is the
    // fresh state, entry 1 the state after one tap.
    std::vector<Shown> cycle;
} kSettings[] = {
    {"ComfortGameSpeed", "ComfortGameSpeedName",
     {{"ComfortSpeed100", "ComfortTipSpeed100", 100}, {"ComfortSpeed150", "ComfortTipSpeed150", 150},
      {"ComfortSpeed200", "ComfortTipSpeed200", 200}, {"ComfortSpeed300", "ComfortTipSpeed300", 300},
      {"ComfortSpeed100", "ComfortTipSpeed100", 100}}},
    {"ComfortPlayGesture", "ComfortPlayGestureName",
     {{"ComfortPlayByDrag", "ComfortTipPlayByDrag", 0}, {"ComfortPlayByTap", "ComfortTipPlayByTap", 1},
      {"ComfortPlayByDoubleTap", "ComfortTipPlayByDoubleTap", 2}, {"ComfortPlayByDrag", "ComfortTipPlayByDrag", 0}}},
    {"ComfortAskBeforeLeaving", "ComfortAskBeforeLeavingName",
     {{"ComfortOff", "ComfortTipAskOff", 0}, {"ComfortOn", "ComfortTipAskOn", 1}, {"ComfortOff", "ComfortTipAskOff", 0}}},
    {"ComfortLargerText", "ComfortLargerTextName",
     {{"ComfortOff", "ComfortTipLargerTextOff", 0}, {"ComfortOn", "ComfortTipLargerTextOn", 1},
      {"ComfortOff", "ComfortTipLargerTextOff", 0}}},
    {"ComfortMoveLog", "ComfortMoveLogName",
     {{"ComfortOff", "ComfortTipMoveLogOff", 0}, {"ComfortOn", "ComfortTipMoveLogOn", 1},
      {"ComfortOff", "ComfortTipMoveLogOff", 0}}},
    {"ComfortStrongMarking", "ComfortStrongMarkingName",
     {{"ComfortOff", "ComfortTipStrongMarkingOff", 0}, {"ComfortOn", "ComfortTipStrongMarkingOn", 1},
      {"ComfortOff", "ComfortTipStrongMarkingOff", 0}}},
};

// A null node, a missing child and a child that is no label all give "<no label>", so a missing
// row shows up as a failed text comparison instead of a crash.
std::string textOf(const engine::Node* node, int tag) {
    const auto* label = node ? dynamic_cast<const engine::Label*>(node->getChildByTag(tag)) : nullptr;
    return label ? label->getString() : "<no label>";
}

class ComfortScreenTest : public ::testing::Test {
protected:
    // A fatal failure in openComfort makes gtest skip the test body, so the tests can use comfort
    // without checking it again.
    void SetUp() override {
        fixture.launch();
        openComfort();
    }
    // From the options screen, by its comfort button.
    void openComfort() {
        QVCGameManager::getInstance()->runSceneWithID(kSceneGameOptions);
        // Lets the change of screen finish before the new screen is looked up.
        fixture.game.stepSeconds(0.6f);
        ASSERT_NE(fixture.screen<Options>(), nullptr);
        fixture.tapButton(Options::kComfortTag);
        fixture.game.stepSeconds(0.6f);
        // Looked up anew on each opening, because row, value and tip all go through this pointer.
        // It is borrowed from the scene, not owned.
        comfort = fixture.screen<Comfort>();
        ASSERT_NE(comfort, nullptr);
    }
    // Null when no child has the tag or the child is of another type. value and tip cope with that
    // through textOf; a caller that taps the row needs it to exist.
    Row* row(int setting) const { return dynamic_cast<Row*>(comfort->getChildByTag(Comfort::rowTag(setting))); }
    std::string value(int setting) const { return textOf(row(setting), Row::kValueTag); }
    std::string tip(int setting) const { return textOf(row(setting), Row::kTipTag); }
    static std::int32_t stored(const char* key) { return engine::SettingsStore::shared().getIntegerForKey(key); }
    // The game closes its store and opens it again from the file.
    void restart() {
        engine::SettingsStore& store = engine::SettingsStore::shared();
        // A copy, taken first because the next call changes the store's path.
        const std::string path = store.path();
        // The detour through a second file makes the return a change of path, not the same path
        // set again.
        store.setPath((fixture.folder / "elsewhere.sqlite").string());
        store.setPath(path);
    }

    ScreenFixture fixture{{480, 320}};
    Comfort* comfort = nullptr;
};

TEST_F(ComfortScreenTest, ARowPerSettingInTheirOrderUnderTheHeading) {
    // The expected places come from the shared layout function, given the fixture's window height
    // of 320 and one row per setting.
    const OptionsColumnLayout column = optionsColumnLayout(320.0f, kComfortOptionCount);
    // Has to hold before the loop, which indexes kSettings up to kComfortOptionCount: an option
    // added without an entry here would be read past the table's end.
    ASSERT_EQ(std::size(kSettings), static_cast<std::size_t>(kComfortOptionCount));
    for (int setting = 0; setting < kComfortOptionCount; ++setting) {
        const Row* r = row(setting);
        ASSERT_NE(r, nullptr) << setting;
        EXPECT_EQ(textOf(r, Row::kNameTag), kSettings[setting].name);
        EXPECT_FALSE(r->isInInfoMode());
        EXPECT_TRUE(r->isRegisteredForTouches());
        // 240 is the middle of the 480 wide window.
        EXPECT_EQ(r->getPosition(), engine::Vec2(240.0f, column.rowY[static_cast<std::size_t>(setting)])) << setting;
    }
    // The heading is found as the layer's last child, so a child added after it would break this
    // lookup.
    const auto* heading = dynamic_cast<const engine::Label*>(comfort->getChildren().back().get());
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->getString(), "ComfortHeading");
    EXPECT_EQ(heading->getPosition().y, column.headingY);
}

TEST_F(ComfortScreenTest, EachTapMovesARowToItsNextValueAndStoresItAtOnce) {
    for (int setting = 0; setting < kComfortOptionCount; ++setting) {
        const Setting& s = kSettings[setting];
        for (std::size_t tap = 0; tap < s.cycle.size(); ++tap) {
            // Pass 0 checks the row untouched, and each later pass taps once. The speed row's five
            // entries thus take four taps: 100, 150, 200, 300 and back to 100.
            if (tap > 0) fixture.game.tap(row(setting)->worldCentre());
            EXPECT_EQ(value(setting), s.cycle[tap].label) << s.key << " after " << tap << " taps";
            EXPECT_EQ(tip(setting), s.cycle[tap].tip) << s.key << " after " << tap << " taps";
            EXPECT_EQ(stored(s.key), s.cycle[tap].stored) << s.key << " after " << tap << " taps";
            // At once: on disk, not only in the store's memory.
            EXPECT_EQ(engine::SettingsStore(engine::SettingsStore::shared().path()).getIntegerForKey(s.key),
                      s.cycle[tap].stored)
                << s.key << " after " << tap << " taps";
        }
    }
}

TEST_F(ComfortScreenTest, WhatWasChosenIsThereAfterARestart) {
    // One tap on each row: every setting away from its default.
    for (int setting = 0; setting < kComfortOptionCount; ++setting) fixture.game.tap(row(setting)->worldCentre());
    restart();
    EXPECT_FLOAT_EQ(comfort::gameSpeed(), 1.5f);
    // A duration is divided by the speed: 3 seconds at 1.5 times the speed take 2.
    EXPECT_FLOAT_EQ(comfort::paced(3.0f), 2.0f);
    EXPECT_EQ(comfort::playGesture(), kComfortPlayByTap);
    EXPECT_TRUE(comfort::asksBeforeLeaving());
    EXPECT_TRUE(comfort::largerText());
    EXPECT_TRUE(comfort::showsMoveLog());
    EXPECT_TRUE(comfort::marksPlayableStrongly());
    // The screen is opened again because the rows from before the restart would still show what
    // the taps left on them.
    openComfort();
    for (int setting = 0; setting < kComfortOptionCount; ++setting)
        EXPECT_EQ(value(setting), kSettings[setting].cycle[1].label) << kSettings[setting].key;
}

TEST_F(ComfortScreenTest, AnEmptyStoreHasEverySettingAtTheGamesUsualWay) {
    for (int setting = 0; setting < kComfortOptionCount; ++setting) {
        EXPECT_EQ(value(setting), kSettings[setting].cycle[0].label) << kSettings[setting].key;
        // Also ties the order of kComfortOptions to the order of the table above.
        EXPECT_EQ(kComfortOptions[setting]->fallback, kSettings[setting].cycle[0].stored) << kSettings[setting].key;
    }
    EXPECT_FLOAT_EQ(comfort::gameSpeed(), 1.0f);
    EXPECT_FLOAT_EQ(comfort::paced(0.5f), 0.5f);
    EXPECT_EQ(comfort::playGesture(), kComfortPlayByDrag);
    EXPECT_FALSE(comfort::asksBeforeLeaving());
    EXPECT_FALSE(comfort::largerText());
    EXPECT_FALSE(comfort::showsMoveLog());
    EXPECT_FALSE(comfort::marksPlayableStrongly());
}

TEST_F(ComfortScreenTest, AValueOutsideASettingsValuesShowsItsDefaultAndATapMovesOn) {
    // 125 lies between two of the speeds but is none of them.
    engine::SettingsStore::shared().setIntegerForKey("ComfortGameSpeed", 125);
    openComfort();
    EXPECT_EQ(value(0), "ComfortSpeed100");
    fixture.game.tap(row(0)->worldCentre());
    // The tap counts on from the default being shown, so 100 is followed by 150.
    EXPECT_EQ(value(0), "ComfortSpeed150");
    EXPECT_EQ(stored("ComfortGameSpeed"), 150);
}

TEST_F(ComfortScreenTest, BackAndTheBackKeyReturnToTheOptionsAndNothingReactsOnTheWay) {
    const struct {
        const char* how;
        // A plain function pointer, so the lambdas capture nothing and get the fixture as an
        // argument.
        void (*leave)(ScreenFixture&);
    } ways[] = {
        {"the back button", [](ScreenFixture& f) { f.tapButton(Comfort::kBackTag); }},
        {"the back key", [](ScreenFixture&) { EXPECT_TRUE(engine::Director::shared().dispatchBackKey()); }},
    };
    for (const auto& way : ways) {
        // Taken while the comfort screen is still open, since its rows are not to be used once it
        // has been left.
        const engine::Vec2 speed = row(0)->worldCentre();
        way.leave(fixture);
        fixture.game.step();
        fixture.game.tap(speed);  // during the transition
        fixture.game.stepSeconds(0.6f);
        EXPECT_NE(fixture.screen<Options>(), nullptr) << way.how;
        // Had the late tap reached the speed row, the store would hold 150.
        EXPECT_EQ(stored("ComfortGameSpeed"), 100) << way.how;
        // Gives the next way a comfort screen to leave and renews the comfort pointer.
        openComfort();
    }
}

// The options screen's way in, in every family: in the top right corner, inside the window and
// clear of every row and button; not on the read-only overlay over a match (its own test).
class ComfortButtonPlace : public ::testing::TestWithParam<engine::Size> {};

TEST_P(ComfortButtonPlace, StandsInTheTopRightCornerClearOfTheRowsAndButtons) {
    ScreenFixture fixture(GetParam());
    fixture.launch();
    QVCGameManager::getInstance()->runSceneWithID(kSceneGameOptions);
    fixture.game.stepSeconds(0.6f);
    const Options* options = fixture.screen<Options>();
    ASSERT_NE(options, nullptr);
    const QVUIGameButton* button = fixture.button(Options::kComfortTag);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(textOf(button, QVUIGameButton::kLabelTag), "OptionsComfort");
    const engine::Rect box = button->boundingBox();
    const engine::Size window = GetParam();
    // In the 480 by 320 window the button has to start at x 240 or further right and end by 480,
    // with its top no higher than 320.
    EXPECT_GE(box.origin.x, 0.5f * window.width);
    EXPECT_LE(box.origin.x + box.size.width, window.width);
    EXPECT_LE(box.origin.y + box.size.height, window.height);
    for (const auto& child : options->getChildren()) {
        // Only children that take touches count, so plain labels or pictures may overlap the
        // button. The button itself is left out because it would intersect its own box.
        if (child.get() == button || !dynamic_cast<const engine::TouchHandler*>(child.get())) continue;
        EXPECT_FALSE(box.intersectsRect(child->boundingBox())) << "covers the child tagged " << child->getTag();
    }
}

// Each size runs as a test of its own with a fresh launch. The shapes differ as well as the sizes:
// 3:2, 4:3 and 16:10.
INSTANTIATE_TEST_SUITE_P(Families, ComfortButtonPlace,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{960, 640}, engine::Size{1024, 768},
                                           engine::Size{1280, 800}, engine::Size{2048, 1536}));

}  // namespace
