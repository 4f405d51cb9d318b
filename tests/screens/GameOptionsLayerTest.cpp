// The options screen before a match and the read-only overlay during one: where the rows go for
// each window height, what each mode holds, and the ways out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/SceneTransition.h"
#include "engine/core/SettingsStore.h"
#include "screens/MatchRefusal.h"
#include "screens/OptionsColumnLayout.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "services/QVCGameManager.h"
#include "tests/screens/Present.h"
#include "tests/screens/StandInTable.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"

namespace {

using Options = QVUILGameOptionsLayer;
using screentest::StandInTable;
using testsupport::ScreenFixture;

// The cast gives null for an ordinary scene, so this is true just while a switch between screens
// is under way, from the frame that starts it until the new screen stands alone.
bool inTransition() { return dynamic_cast<engine::SceneTransition*>(engine::Director::shared().getRunningScene()); }

// Listed from the top of the column down: index i here is matched with rowY[i] of the layout. The
// order in which the screen adds its rows is a different one, so the two must not be swapped.
constexpr int kRowTags[] = {Options::kComplexityTag, Options::kNoOfPlayersTag, Options::kDrawModeTag,
                            Options::kWinConditionTag, Options::kWinTypeTag, Options::kTwisterModeTag};

TEST(OptionsColumn, RowsAndHeadingForTheTwoSmallestHeights) {
    // Each row lies one step below the one before: at height 320, 230 - 5 * 38 = 40 for the last,
    // and at 480, 365.5 - 5 * 61 = 60.5. A change to the step therefore moves every row but the
    // anchoring one.
    const struct {
        float height;
        int step;
        std::array<float, 6> rows;
        float heading;
    } cases[] = {
        {320.0f, 38, {230.0f, 192.0f, 154.0f, 116.0f, 78.0f, 40.0f}, 306.7f},
        {480.0f, 61, {365.5f, 304.5f, 243.5f, 182.5f, 121.5f, 60.5f}, 458.65f},
    };
    for (const auto& c : cases) {
        const OptionsColumnLayout layout = optionsColumnLayout(c.height, kGameOptionCount);
        EXPECT_EQ(layout.step, c.step) << c.height;
        for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_FLOAT_EQ(layout.rowY[i], c.rows[i]) << c.height << " row " << i;
        EXPECT_NEAR(layout.headingY, c.heading, 1e-3) << c.height;
    }
}

class OptionsScreenLayout : public ::testing::TestWithParam<engine::Size> {};

TEST_P(OptionsScreenLayout, RowsStandInTheColumnAndTheButtonsInTheBottomCorners) {
    ScreenFixture fixture(GetParam());
    fixture.launch();
    QVCGameManager::getInstance()->runSceneWithID(kSceneGameOptions);
    // Long enough for the switch to finish; the layer is looked up only afterwards, when its scene
    // is the running one.
    fixture.game.stepSeconds(0.6f);
    const Options* options = fixture.screen<Options>();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->mode(), Options::kModeNewSinglePlayerGame);
    const float w = GetParam().width;
    // The expected places come from the same function the numbers above pin down, so this test
    // holds the screen to using the layout, not the layout to its values.
    const OptionsColumnLayout column = optionsColumnLayout(GetParam().height, kGameOptionCount);
    for (std::size_t i = 0; i < std::size(kRowTags); ++i) {
        const auto* row = dynamic_cast<const QVUIMenuToggleBtn*>(options->getChildByTag(kRowTags[i]));
        ASSERT_NE(row, nullptr) << kRowTags[i];
        EXPECT_FALSE(row->isInInfoMode());
        EXPECT_EQ(row->getPosition(), engine::Vec2(0.5f * w, column.rowY[i])) << kRowTags[i];
        EXPECT_EQ(row->getZOrder(), Options::kChildZ);
    }
    const QVUIGameButton* go = fixture.button(Options::kContinueTag);
    const QVUIGameButton* back = fixture.button(Options::kBackTag);
    ASSERT_NE(go, nullptr);
    ASSERT_NE(back, nullptr);
    const engine::Size goSize = go->adjustedContentSize();
    const engine::Size backSize = back->adjustedContentSize();
    // 0.55 of the button's own size from each edge: with the position at its middle, a twentieth
    // of its size stays free, so the margin grows with the button.
    EXPECT_EQ(go->getPosition(), engine::Vec2(w - 0.55f * goSize.width, 0.55f * goSize.height));
    EXPECT_EQ(back->getPosition(), engine::Vec2(0.55f * backSize.width, 0.55f * backSize.height));
    // Drawn in the order: background, two rows, continue, back, comfort, house rules, the other four
    // rows, heading.
    std::vector<int> order;
    for (const auto& child : options->getChildren()) order.push_back(child->getTag());
    // The whole list is compared, so a child added, dropped or given another place in the order
    // fails here. The two untagged entries are told apart below by their type, at the front and at
    // the back.
    EXPECT_EQ(order, (std::vector<int>{engine::Node::kInvalidTag, 10, 15, 19, 18, 20, 21, 14, 11, 12, 13,
                                       engine::Node::kInvalidTag}));
    EXPECT_NE(dynamic_cast<const QVUILBackgroundLayer*>(options->getChildren().front().get()), nullptr);
    const auto* heading = dynamic_cast<const engine::Label*>(options->getChildren().back().get());
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->getString(), "SinglePlayerGameOptionsHeading");
    EXPECT_EQ(heading->getPosition(), engine::Vec2(0.5f * w, column.headingY));
}

INSTANTIATE_TEST_SUITE_P(Families, OptionsScreenLayout,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{960, 640}, engine::Size{1024, 768},
                                           engine::Size{2048, 1536}));

// Opens the options screen afresh for each test. The options pointer holds no reference, so a test
// that leaves the screen must look up the new one through the fixture and not touch this one
// again.
class OptionsScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.launch();
        QVCGameManager::getInstance()->runSceneWithID(kSceneGameOptions);
        fixture.game.stepSeconds(0.6f);
        options = fixture.screen<Options>();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the pointer
        // without checking it.
        ASSERT_NE(options, nullptr);
    }
    // Tags of the direct children that take touches at this moment, in child order. Background and
    // heading do not appear in it, which leaves the ten tagged controls when the screen is live.
    std::vector<int> registered(const Options* layer) const {
        std::vector<int> tags;
        for (const auto& child : layer->getChildren())
            if (auto* handler = dynamic_cast<const engine::TouchHandler*>(child.get()); handler && handler->isRegisteredForTouches())
                tags.push_back(child->getTag());
        return tags;
    }

    ScreenFixture fixture{{480, 320}};
    Options* options = nullptr;
};

TEST_F(OptionsScreenTest, ContinueWithUnusableCardDataStaysAndSaysWhy) {
    // A well-formed plist with an empty dictionary: it parses, but holds no cards to start a match
    // with.
    fixture.useCardData("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>");
    fixture.tapButton(Options::kContinueTag);
    fixture.game.step();
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(fixture.screen<Options>(), options);
    EXPECT_NE(options->getChildByTag(kMatchRefusalTag), nullptr);
    // The refusal must leave every control working, or the player could neither try again nor go
    // back.
    EXPECT_EQ(registered(options), (std::vector<int>{10, 15, 19, 18, 20, 21, 14, 11, 12, 13}));
}

TEST_F(OptionsScreenTest, ContinueStartsTheGameTableAndNothingReactsOnTheWay) {
    const screentest::StandInTableScene table;
    // Read before Continue is tapped, while the layer is sure to be there; the tap during the
    // transition needs only the point.
    const engine::Vec2 complexity = options->getChildByTag(Options::kComplexityTag)->worldCentre();
    fixture.tapButton(Options::kContinueTag);
    // Checked before any frame has run: the controls let go of touches within the tap itself, not
    // once the transition starts.
    EXPECT_TRUE(registered(options).empty());
    fixture.game.step();
    ASSERT_TRUE(inTransition());
    fixture.game.tap(complexity);
    fixture.game.stepSeconds(0.6f);
    EXPECT_NE(fixture.screen<StandInTable>(), nullptr);
    // Still 1: had the tap during the transition reached the row, the value would be 2, as in the
    // next test.
    EXPECT_EQ(engine::SettingsStore::shared().getIntegerForKey("GameComplexitySettings"), 1);
}

TEST_F(OptionsScreenTest, BackReturnsToTheMenuKeepingWhatWasChosen) {
    fixture.game.tap(options->getChildByTag(Options::kComplexityTag)->worldCentre());
    fixture.tapButton(Options::kBackTag);
    fixture.game.stepSeconds(0.6f);
    EXPECT_NE(fixture.screen<QVUILSinglePlayerMenuLayer>(), nullptr);
    EXPECT_EQ(engine::SettingsStore::shared().getIntegerForKey("GameComplexitySettings"), 2);
}

TEST_F(OptionsScreenTest, TheBackKeyPressesBack) {
    EXPECT_TRUE(engine::Director::shared().dispatchBackKey());
    fixture.game.stepSeconds(0.6f);
    EXPECT_NE(fixture.screen<QVUILSinglePlayerMenuLayer>(), nullptr);
}

class OptionsOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.loadSheets();
        fixture.game.runScene(StandInTable::scene());
        table = screentest::present(fixture.screen<StandInTable>(), "the stand-in table");
        table->showGameObjective();
        // Forgets what opening the overlay recorded, so the tests can compare the whole list with
        // what closing it adds.
        table->calls.clear();
        // The overlay is the last child, the one drawn on top.
        overlay = dynamic_cast<Options*>(table->getChildren().back().get());
        ASSERT_NE(overlay, nullptr);
        fixture.game.step();
    }
    QVUIGameButton* continueButton() const {
        return dynamic_cast<QVUIGameButton*>(overlay->getChildByTag(Options::kContinueTag));
    }

    ScreenFixture fixture{{480, 320}};
    StandInTable* table = nullptr;
    Options* overlay = nullptr;
};

TEST_F(OptionsOverlayTest, ShowsTheStoredOptionsReadOnlyWithContinueAlone) {
    EXPECT_EQ(overlay->mode(), Options::kModeExistingSinglePlayerGame);
    EXPECT_EQ(overlay->getZOrder(), StandInTable::kOptionsOverlayZ);
    EXPECT_EQ(overlay->getChildByTag(Options::kBackTag), nullptr);
    EXPECT_EQ(overlay->getChildByTag(Options::kComfortTag), nullptr);
    EXPECT_EQ(overlay->getChildByTag(Options::kHouseRulesTag), nullptr);
    for (int tag : kRowTags) {
        const auto* row = dynamic_cast<const QVUIMenuToggleBtn*>(overlay->getChildByTag(tag));
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->isInInfoMode()) << tag;
        EXPECT_FALSE(row->isRegisteredForTouches()) << tag;
    }
    // The same tap that changes the value on the screen before a match must leave it at 1 here.
    fixture.game.tap(overlay->getChildByTag(Options::kComplexityTag)->worldCentre());
    EXPECT_EQ(engine::SettingsStore::shared().getIntegerForKey("GameComplexitySettings"), 1);
}

TEST_F(OptionsOverlayTest, ContinueClosesItAndTellsTheTableOnceWithoutChangingScreens) {
    // Taken once, since the first tap removes the overlay and the button can't be looked up
    // through it afterwards.
    const engine::Vec2 at = continueButton()->worldCentre();
    // Holds a reference, so the overlay outlives its removal from the table and its parent can
    // still be asked for.
    const engine::RefPtr<Options> watched(overlay);
    fixture.game.tap(at);
    // The second tap on the same spot must not report the dismissal again.
    fixture.game.tap(at);
    EXPECT_EQ(table->calls, std::vector<std::string>{"onGameOptionsDismissed"});
    EXPECT_EQ(watched->getParent(), nullptr);
    // A screen change asked for by the tap would show as a transition after this frame, as it does
    // when Continue starts a match.
    fixture.game.step();
    EXPECT_FALSE(inTransition());
    EXPECT_EQ(fixture.screen<StandInTable>(), table);
}

TEST_F(OptionsOverlayTest, TheBackKeyClosesItAsContinueDoes) {
    EXPECT_TRUE(engine::Director::shared().dispatchBackKey());
    EXPECT_EQ(table->calls, std::vector<std::string>{"onGameOptionsDismissed"});
    // Without a frame in between: the key press itself removes the overlay, and the table keeps
    // its one other child.
    EXPECT_EQ(table->getChildrenCount(), 1u);
}

}  // namespace
