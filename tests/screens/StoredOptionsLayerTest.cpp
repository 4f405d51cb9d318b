// The screens of stored options as a player meets them (the comfort settings and the house rules):
// reached by a button on the options screen, a row per option whose taps go round the option's
// values and store each at once, what is stored still there after a restart, every option at the
// game's usual way in an empty store, and back (by the button or the back key) to the options
// screen. Without a host the texts are their keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/core/SettingsStore.h"
#include "screens/OptionsColumnLayout.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILStoredOptionsLayer.h"
#include "screens/QVUIMenuToggleBtn.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"

namespace {

using StoredOptions = QVUILStoredOptionsLayer;
using Options = QVUILGameOptionsLayer;
using Row = QVUIMenuToggleBtn;
using testsupport::ScreenFixture;

// One state of a row: the two texts it shows, and the number the store must hold at the same
// moment. Keeping them together lets a test check screen and store after the same tap.
struct Shown {
    std::string label;
    std::string tip;
    std::int32_t stored;
};

// The store's key, the row's name, and what the row shows and the store holds when fresh and
// after each tap, once round.
struct Option {
    std::string key;
    std::string name;
    // The first entry is the fresh state and the last repeats it, which proves that the row comes
    // round. An option of two values therefore has three entries and takes two taps.
    std::vector<Shown> cycle;
};

// An option off or on, stored as 1 or 2, its labels "<labels>Off" and "<labels>On", its tips
// "<tips>Off" and "<tips>On".
Option offOn(const std::string& key, const std::string& labels, const std::string& tips) {
    // These options store 1 for off and 2 for on, unlike the comfort options, whose off and on are
    // 0 and 1 and are written out in the table below.
    const Shown off{labels + "Off", tips + "Off", 1};
    return {key, key + "Name", {off, {labels + "On", tips + "On", 2}, off}};
}

// From "JumpIn" come the key HouseRuleJumpIn, the name HouseRuleJumpInName, labels such as
// kHouseRuleJumpInOff and tips such as kHouseRuleTipJumpInOn. The word has to match the spelling
// in the store's key, as everything else is built from it.
Option houseRule(const std::string& word) {
    return offOn("HouseRule" + word, "kHouseRule" + word, "kHouseRuleTip" + word);
}

// All that differs between the two screens is held here, so that each test is written once and
// runs for both. The two function pointers take lambdas without captures; they check the options
// through the calls the game itself uses, not through the rows.
struct ScreenCase {
    const char* name;  // in the table of screens
    const StoredOptionsScreen* screen;
    int wayIn;  // the options screen's button
    const char* heading;
    std::vector<Option> options;  // top to bottom
    // What the game reads of the options with every one at its default, and one tap on from it.
    void (*readsDefaults)();
    void (*readsOneTapOn)();
};

// Built on the first call and kept for the whole run, so references into it stay valid. Its order
// matters: the suite's parameters and the names of its cases are positions in this list.
const std::vector<ScreenCase>& screenCases() {
    static const std::vector<ScreenCase> cases = {
        {"comfort", &kComfortScreen, Options::kComfortTag, "ComfortHeading",
         {{"ComfortGameSpeed", "ComfortGameSpeedName",
           {{"ComfortSpeed100", "ComfortTipSpeed100", 100}, {"ComfortSpeed150", "ComfortTipSpeed150", 150},
            {"ComfortSpeed200", "ComfortTipSpeed200", 200}, {"ComfortSpeed300", "ComfortTipSpeed300", 300},
            {"ComfortSpeed100", "ComfortTipSpeed100", 100}}},
          {"ComfortPlayGesture", "ComfortPlayGestureName",
           {{"ComfortPlayByDrag", "ComfortTipPlayByDrag", 0}, {"ComfortPlayByTap", "ComfortTipPlayByTap", 1},
            {"ComfortPlayByDoubleTap", "ComfortTipPlayByDoubleTap", 2},
            {"ComfortPlayByDrag", "ComfortTipPlayByDrag", 0}}},
          {"ComfortAskBeforeLeaving", "ComfortAskBeforeLeavingName",
           {{"ComfortOff", "ComfortTipAskOff", 0}, {"ComfortOn", "ComfortTipAskOn", 1},
            {"ComfortOff", "ComfortTipAskOff", 0}}},
          {"ComfortLargerText", "ComfortLargerTextName",
           {{"ComfortOff", "ComfortTipLargerTextOff", 0}, {"ComfortOn", "ComfortTipLargerTextOn", 1},
            {"ComfortOff", "ComfortTipLargerTextOff", 0}}},
          {"ComfortMoveLog", "ComfortMoveLogName",
           {{"ComfortOff", "ComfortTipMoveLogOff", 0}, {"ComfortOn", "ComfortTipMoveLogOn", 1},
            {"ComfortOff", "ComfortTipMoveLogOff", 0}}},
          {"ComfortStrongMarking", "ComfortStrongMarkingName",
           {{"ComfortOff", "ComfortTipStrongMarkingOff", 0}, {"ComfortOn", "ComfortTipStrongMarkingOn", 1},
            {"ComfortOff", "ComfortTipStrongMarkingOff", 0}}}},
         [] {
             EXPECT_FLOAT_EQ(comfort::gameSpeed(), 1.0f);
             // At the usual speed a duration passes through unchanged; the case one tap on expects
             // 3.0 to become 2.0, which is 3.0 divided by the speed of 1.5.
             EXPECT_FLOAT_EQ(comfort::paced(0.5f), 0.5f);
             EXPECT_EQ(comfort::playGesture(), kComfortPlayByDrag);
             EXPECT_FALSE(comfort::asksBeforeLeaving());
             EXPECT_FALSE(comfort::largerText());
             EXPECT_FALSE(comfort::showsMoveLog());
             EXPECT_FALSE(comfort::marksPlayableStrongly());
         },
         [] {
             EXPECT_FLOAT_EQ(comfort::gameSpeed(), 1.5f);
             EXPECT_FLOAT_EQ(comfort::paced(3.0f), 2.0f);
             EXPECT_EQ(comfort::playGesture(), kComfortPlayByTap);
             EXPECT_TRUE(comfort::asksBeforeLeaving());
             EXPECT_TRUE(comfort::largerText());
             EXPECT_TRUE(comfort::showsMoveLog());
             EXPECT_TRUE(comfort::marksPlayableStrongly());
         }},
        {"house-rules", &kHouseRulesScreen, Options::kHouseRulesTag, "HouseRulesHeading",
         {houseRule("Stacking"), houseRule("JumpIn"), houseRule("SevenZero"), houseRule("DrawToPlay"),
          houseRule("Challenge"), offOn("ExpertComputers", "kExpertComputers", "kExpertComputersTip")},
         [] {
             EXPECT_EQ(QVCSettingManager::getInstance()->getHouseRules(), HouseRules{});
             // The computers' option is no member of HouseRules, so comparing the rules would miss
             // it and it is read by itself.
             EXPECT_EQ(QVCSettingManager::readOption(kExpertComputersOption), kHouseRuleOff);
         },
         [] {
             // Every rule is named here, since a member left out would keep its default and the
             // comparison would then expect that rule to be off.
             const HouseRules every{.drawToPlay = true, .stacking = true, .jumpIn = true, .sevenZero = true,
                                    .challenge = true};
             EXPECT_EQ(QVCSettingManager::getInstance()->getHouseRules(), every);
             EXPECT_EQ(QVCSettingManager::readOption(kExpertComputersOption), kHouseRuleOn);
         }},
    };
    return cases;
}

// A missing node, a missing child and a child of another type all give the same marker, so a
// comparison fails with a readable text instead of following a null pointer.
std::string textOf(const engine::Node* node, int tag) {
    const auto* label = node ? dynamic_cast<const engine::Label*>(node->getChildByTag(tag)) : nullptr;
    return label ? label->getString() : "<no label>";
}

class StoredOptionsScreenTest : public ::testing::TestWithParam<std::size_t> {
protected:
    const ScreenCase& c() const { return screenCases()[GetParam()]; }
    int rows() const { return static_cast<int>(c().options.size()); }
    // The store is still fresh when the screen opens here, so a test that needs a stored value
    // first has to write it and call open() again. If an assertion in open() fails at this point,
    // the test's body is not run.
    void SetUp() override {
        fixture.launch();
        open();
    }
    // From the options screen, by its button.
    void open() {
        // The way in is the player's: the options scene, then a tap on its button. Each step of
        // 0.6 seconds lets the change of screens end, because the next lookup or tap needs the new
        // screen to be the one in front.
        QVCGameManager::getInstance()->runSceneWithID(kSceneGameOptions);
        fixture.game.stepSeconds(0.6f);
        ASSERT_NE(fixture.screen<Options>(), nullptr);
        fixture.tapButton(c().wayIn);
        fixture.game.stepSeconds(0.6f);
        // Taken anew at each opening, because row(), value() and tip() all go through this pointer
        // and have to reach the screen now showing.
        layer = fixture.screen<StoredOptions>();
        ASSERT_NE(layer, nullptr);
        ASSERT_NE(fixture.showing(), nullptr);
        // Both screens are of the same class, so finding the layer does not tell which one opened;
        // the name does. It is compared as text, not as a pointer.
        ASSERT_STREQ(fixture.showing()->name, c().name);
    }
    // Null when no child has the tag or the child is no such row. value() and tip() pass that on
    // to textOf, which turns it into its marker, whereas a caller that taps the row needs it to be
    // there.
    Row* row(int option) const { return dynamic_cast<Row*>(layer->getChildByTag(StoredOptions::rowTag(option))); }
    std::string value(int option) const { return textOf(row(option), Row::kValueTag); }
    std::string tip(int option) const { return textOf(row(option), Row::kTipTag); }
    static std::int32_t stored(const std::string& key) { return engine::SettingsStore::shared().getIntegerForKey(key); }
    // The game closes its store and opens it again from the file.
    void restart() {
        engine::SettingsStore& store = engine::SettingsStore::shared();
        // A copy, since the next call changes the store's own path. Pointing the store at another
        // file and back makes it let go of the first file and read it afresh, so only what was
        // written there can come back.
        const std::string path = store.path();
        store.setPath((fixture.folder / "elsewhere.sqlite").string());
        store.setPath(path);
    }

    ScreenFixture fixture{{480, 320}};
    // Not owned: the running scene holds the layer, so the pointer is good from open() until the
    // player leaves the screen.
    StoredOptions* layer = nullptr;
};

TEST_P(StoredOptionsScreenTest, ARowPerOptionInTheirOrderUnderTheHeading) {
    // The table is written by hand, so its length is checked against the screen's own list first;
    // an option added to only one of them stops the test here.
    ASSERT_EQ(c().options.size(), c().screen->options.size());
    // 320 is the fixture's window height. The expected places come from the same layout function
    // for this number of rows, with x at 240, the middle of the 480 wide window.
    const OptionsColumnLayout column = optionsColumnLayout(320.0f, rows());
    for (int option = 0; option < rows(); ++option) {
        const Row* r = row(option);
        ASSERT_NE(r, nullptr) << option;
        EXPECT_EQ(textOf(r, Row::kNameTag), c().options[static_cast<std::size_t>(option)].name);
        EXPECT_FALSE(r->isInInfoMode());
        EXPECT_TRUE(r->isRegisteredForTouches());
        EXPECT_EQ(r->getPosition(), engine::Vec2(240.0f, column.rowY[static_cast<std::size_t>(option)])) << option;
    }
    // The heading is found by its place as the last child, not by a tag, so a node placed after it
    // would make this lookup fail.
    const auto* heading = dynamic_cast<const engine::Label*>(layer->getChildren().back().get());
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->getString(), c().heading);
    EXPECT_EQ(heading->getPosition().y, column.headingY);
}

// Round 0 checks the fresh state before any tap, and each later round taps once and checks again.
// For the game speed the store must read 100, 150, 200, 300 and, after the fourth tap, 100.
TEST_P(StoredOptionsScreenTest, EachTapMovesARowToItsNextValueAndStoresItAtOnce) {
    for (int option = 0; option < rows(); ++option) {
        const Option& o = c().options[static_cast<std::size_t>(option)];
        for (std::size_t tap = 0; tap < o.cycle.size(); ++tap) {
            if (tap > 0) fixture.game.tap(row(option)->worldCentre());
            EXPECT_EQ(value(option), o.cycle[tap].label) << o.key << " after " << tap << " taps";
            EXPECT_EQ(tip(option), o.cycle[tap].tip) << o.key << " after " << tap << " taps";
            EXPECT_EQ(stored(o.key), o.cycle[tap].stored) << o.key << " after " << tap << " taps";
            // At once: on disk, not only in the store's memory.
            EXPECT_EQ(engine::SettingsStore(engine::SettingsStore::shared().path()).getIntegerForKey(o.key),
                      o.cycle[tap].stored)
                << o.key << " after " << tap << " taps";
        }
    }
}

TEST_P(StoredOptionsScreenTest, WhatWasChosenIsThereAfterARestart) {
    // One tap on each row: every option away from its default.
    for (int option = 0; option < rows(); ++option) fixture.game.tap(row(option)->worldCentre());
    restart();
    // Asked before the screen is opened again, so the services have to find the values in the
    // reopened store by themselves, without help from the rows.
    c().readsOneTapOn();
    open();
    for (int option = 0; option < rows(); ++option)
        EXPECT_EQ(value(option), c().options[static_cast<std::size_t>(option)].cycle[1].label) << option;
}

TEST_P(StoredOptionsScreenTest, AnEmptyStoreHasEveryOptionAtTheGamesUsualWay) {
    for (int option = 0; option < rows(); ++option) {
        const auto at = static_cast<std::size_t>(option);
        EXPECT_EQ(value(option), c().options[at].cycle[0].label) << c().options[at].key;
        // The default is held in two places, the option's own fallback and the first entry of the
        // table's cycle; this keeps the two equal.
        EXPECT_EQ(c().screen->options[at]->fallback, c().options[at].cycle[0].stored) << c().options[at].key;
    }
    c().readsDefaults();
}

// 125 is a value of neither screen's first option, so one number serves both. The tap counts on
// from the default shown, not from the number stored: the game speed shows 100 and then stores
// 150, and the first house rule goes from off to on, stored as 2.
TEST_P(StoredOptionsScreenTest, AValueOutsideAnOptionsValuesShowsItsDefaultAndATapMovesOn) {
    const Option& first = c().options.front();
    engine::SettingsStore::shared().setIntegerForKey(first.key, 125);
    // The number was written behind the screen's back, so the screen is opened again to make its
    // rows from it.
    open();
    EXPECT_EQ(value(0), first.cycle[0].label);
    fixture.game.tap(row(0)->worldCentre());
    EXPECT_EQ(value(0), first.cycle[1].label);
    EXPECT_EQ(stored(first.key), first.cycle[1].stored);
}

TEST_P(StoredOptionsScreenTest, BackAndTheBackKeyReturnToTheOptionsAndNothingReactsOnTheWay) {
    // Each way is a plain function taking the fixture, so the same checks run for both, and its
    // name appears in the message when one fails.
    const struct {
        const char* how;
        void (*leave)(ScreenFixture&);
    } ways[] = {
        {"the back button", [](ScreenFixture& f) { f.tapButton(StoredOptions::kBackTag); }},
        {"the back key", [](ScreenFixture&) { EXPECT_TRUE(engine::Director::shared().dispatchBackKey()); }},
    };
    const Option& first = c().options.front();
    for (const auto& way : ways) {
        // The place is noted while the row is still on screen. One step after leaving, the change
        // of screens is under way, and a tap there must not move the option, so the stored value
        // is still the default afterwards.
        const engine::Vec2 top = row(0)->worldCentre();
        way.leave(fixture);
        fixture.game.step();
        fixture.game.tap(top);  // during the transition
        fixture.game.stepSeconds(0.6f);
        EXPECT_NE(fixture.screen<Options>(), nullptr) << way.how;
        EXPECT_EQ(stored(first.key), first.cycle[0].stored) << way.how;
        // Brings the stored options back for the next way, which again needs a row to measure and
        // a screen to leave.
        open();
    }
}

// Index 0 is the comfort screen and anything else the house rules, in the order of screenCases().
// A third screen would need its own name here, as the names within a suite must differ.
std::string screenCaseName(const ::testing::TestParamInfo<std::size_t>& param) {
    return param.param == 0 ? "Comfort" : "HouseRules";
}

// The indices are listed by hand and have to stay within screenCases(), because c() looks them up
// without a check of the range.
INSTANTIATE_TEST_SUITE_P(Screens, StoredOptionsScreenTest, ::testing::Values(0u, 1u), screenCaseName);

// The options screen's ways in, in every family: a pill in a top corner with its label, inside
// the window and clear of every row and button; not on the read-only overlay over a match (its
// own test).
struct CornerButton {
    // The tag finds the button, and left chooses which half of the window it must keep to.
    int tag;
    const char* label;
    bool left;
    const char* screen;  // for the test's name
};

// The window's size is itself a parameter, so the fixture is built inside the test and not as a
// member.
class CornerButtonPlace : public ::testing::TestWithParam<std::tuple<engine::Size, CornerButton>> {};

TEST_P(CornerButtonPlace, StandsInItsTopCornerClearOfTheRowsAndButtons) {
    const auto& [window, corner] = GetParam();
    ScreenFixture fixture(window);
    fixture.launch();
    QVCGameManager::getInstance()->runSceneWithID(kSceneGameOptions);
    fixture.game.stepSeconds(0.6f);
    const Options* options = fixture.screen<Options>();
    ASSERT_NE(options, nullptr);
    const QVUIGameButton* button = fixture.button(corner.tag);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(textOf(button, QVUIGameButton::kLabelTag), corner.label);
    const engine::Rect box = button->boundingBox();
    // The corner is tested as a half: the whole box must lie on its own side of the middle, so a
    // button on the left and one on the right cannot overlap each other.
    if (corner.left) {
        EXPECT_GE(box.origin.x, 0.0f);
        EXPECT_LE(box.origin.x + box.size.width, 0.5f * window.width);
    } else {
        EXPECT_GE(box.origin.x, 0.5f * window.width);
        EXPECT_LE(box.origin.x + box.size.width, window.width);
    }
    EXPECT_LE(box.origin.y + box.size.height, window.height);
    for (const auto& child : options->getChildren()) {
        // Only children that take touches count; labels and pictures may lie under the box. The
        // button itself is left out, since it would always meet its own box.
        if (child.get() == button || !dynamic_cast<const engine::TouchHandler*>(child.get())) continue;
        EXPECT_FALSE(box.intersectsRect(child->boundingBox())) << "covers the child tagged " << child->getTag();
    }
}

std::string cornerButtonCaseName(const ::testing::TestParamInfo<std::tuple<engine::Size, CornerButton>>& param) {
    // Test names may hold only letters, digits and underscores, so the sizes lose their decimals
    // and are joined by an x, as in ComfortAt480x320.
    const auto& [window, corner] = param.param;
    return std::string(corner.screen) + "At" + std::to_string(static_cast<int>(window.width)) + "x" +
           std::to_string(static_cast<int>(window.height));
}

// Five windows times two buttons make ten cases. The sizes differ in proportion as well as in
// scale, from 4:3 to 8:5.
INSTANTIATE_TEST_SUITE_P(
    Families, CornerButtonPlace,
    ::testing::Combine(::testing::Values(engine::Size{480, 320}, engine::Size{960, 640}, engine::Size{1024, 768},
                                         engine::Size{1280, 800}, engine::Size{2048, 1536}),
                       ::testing::Values(CornerButton{Options::kComfortTag, "OptionsComfort", false, "Comfort"},
                                         CornerButton{Options::kHouseRulesTag, "OptionsHouseRules", true,
                                                      "HouseRules"})),
    cornerButtonCaseName);

}  // namespace
