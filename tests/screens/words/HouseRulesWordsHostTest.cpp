// The house rules in the host's language of this binary (one binary in English, one in German):
// the options screen's button, the house rules screen's heading and rows in both values of each,
// and each rule's page of tips, every text whole in its box and inside the window at the smallest
// and the largest family.
#include <gtest/gtest.h>

#include <string_view>

#include "drive/FocusTargets.h"
#include "engine/Label.h"
#include "engine/core/SettingsStore.h"
#include "screens/QVUILGameOptionsLayer.h"
#include "screens/QVUILStoredOptionsLayer.h"
#include "screens/QVUIMenuToggleBtn.h"
#include "screens/QVUITipSprite.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "tests/screens/Present.h"
#include "tests/screens/WholeText.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"

namespace {

using Options = QVUILGameOptionsLayer;
using Row = QVUIMenuToggleBtn;
using StoredOptions = QVUILStoredOptionsLayer;
using Tips = QVUITipSprite;
using screentest::expectWhole;
using testsupport::ScreenFixture;

// The comparison goes through string_view because == between two plain literals would compare
// addresses, not letters. Whatever the macro holds other than "de" selects the English words.
constexpr bool kGerman = std::string_view(SPECTRA_TEST_LANGUAGE) == "de";
constexpr const char* kHouseRules = kGerman ? "Hausregeln" : "House rules";

// A missing child and a child that is no label both come out of the cast as null, so present gets
// the same null for either.
const engine::Label* labelOf(const engine::Node* node, int tag) {
    return screentest::present(dynamic_cast<const engine::Label*>(node->getChildByTag(tag)), "a label");
}

class HouseRulesWords : public ::testing::TestWithParam<engine::Size> {
protected:
    // No scene is chosen here. Each test first writes the options it needs and then runs its own
    // scene, so that the screen is built with them.
    void SetUp() override {
        QVCSettingManager::getInstance()->setSound(false);
        fixture.launch();
    }
    // Whole, and inside the window.
    void expectFits(const engine::Label* label) const {
        // These are two separate demands: a text can be whole in its own box while that box hangs
        // over the edge of the window.
        expectWhole(label);
        const engine::Rect box = worldRectOf(label);
        EXPECT_GE(box.minX(), -0.5f) << label->getString();
        EXPECT_LE(box.maxX(), GetParam().width + 0.5f) << label->getString();
        EXPECT_GE(box.minY(), -0.5f) << label->getString();
        EXPECT_LE(box.maxY(), GetParam().height + 0.5f) << label->getString();
    }

    ScreenFixture fixture{GetParam()};
};

TEST_P(HouseRulesWords, TheButtonTheHeadingAndEveryRowInBothValuesFit) {
    // The button's caption keeps clear of the pill's round ends, larger text too.
    for (const ComfortSwitch larger : {kComfortOn, kComfortOff}) {
        // The option is written before the options screen is run again, so the caption is laid out
        // anew at that size. Larger text comes first and normal text last, which leaves normal
        // text in force for the heading and rows measured after the loop.
        QVCSettingManager::writeOption(kLargerTextOption, larger);
        QVCGameManager::getInstance()->runSceneWithID(kSceneGameOptions);
        // A switch of scenes goes through a transition, and 0.6 seconds let it finish before the
        // button is looked up on the new screen.
        fixture.game.stepSeconds(0.6f);
        const QVUIGameButton* button = screentest::present(fixture.button(Options::kHouseRulesTag), "the button");
        const engine::Label* caption = labelOf(button, QVUIGameButton::kLabelTag);
        EXPECT_EQ(caption->getString(), kHouseRules);
        expectFits(caption);
        ASSERT_EQ(caption->getLines().size(), 1u) << larger;
        // The caption's line may take up to 85 percent of the button: on one 200 wide that is 170,
        // plus half a unit of slack. The line's own width is used because the label's box may be
        // wider than its words.
        EXPECT_LE(caption->getLines().front().width, 0.85f * button->adjustedContentSize().width + 0.5f) << larger;
    }

    // This tap relies on the options screen that the last pass of the loop left up.
    fixture.tapButton(Options::kHouseRulesTag);
    fixture.game.stepSeconds(0.6f);
    const StoredOptions* screen = screentest::present(fixture.screen<StoredOptions>(), "the house rules screen");
    // The heading is found by position, as the last child of the screen, not by a tag. A child
    // placed after it would be taken for the heading, and the cast or the text comparison would
    // fail.
    const auto* heading = dynamic_cast<const engine::Label*>(screen->getChildren().back().get());
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->getString(), kHouseRules);
    expectFits(heading);
    // The count comes from the screen's own list of options, so a rule added there is measured
    // without a change here.
    for (int option = 0; option < static_cast<int>(kHouseRulesScreen.options.size()); ++option) {
        SCOPED_TRACE(option);
        const auto* row = screentest::present(
            dynamic_cast<const Row*>(screen->getChildByTag(StoredOptions::rowTag(option))), "a row");
        // The tap comes after the measuring: pass 0 sees the value the row opened with, pass 1 the
        // value the first tap set. The labels are fetched again in each pass because their texts
        // may have changed.
        for (int value = 0; value < 2; ++value) {
            for (int tag : {Row::kNameTag, Row::kValueTag, Row::kTipTag}) expectFits(labelOf(row, tag));
            fixture.game.tap(row->worldCentre());
        }
    }
}

TEST_P(HouseRulesWords, EachRulesPageOfTipsFits) {
    // All five rules are switched on and the starting tip is stored before the tips are opened,
    // because the loop below expects a page for every one of them.
    QVCSettingManager::getInstance()->setHouseRules(
        {.drawToPlay = true, .stacking = true, .jumpIn = true, .sevenZero = true, .challenge = true});
    engine::SettingsStore::shared().setIntegerForKey("TipType", kTipTypeRoundGame);
    QVCGameManager::getInstance()->runSceneWithID(kSceneHelp);
    fixture.game.stepSeconds(0.6f);
    Tips* tips = screentest::present(fixture.screen<Tips>(), "the tips");
    // The list is in the order the next button walks, which is not the order of the settings
    // above. With kTipTypeRoundGame stored, the first page expected is stacking. A page that
    // turned up between two of these would stop the test at the assertion, before a wrong text is
    // measured.
    for (TipType page : {kTipTypeStacking, kTipTypeJumpIn, kTipTypeSevenZero, kTipTypeDrawToPlay, kTipTypeChallenge}) {
        SCOPED_TRACE(page);
        ASSERT_EQ(tips->shownTip(), page);
        const engine::Label* heading = labelOf(tips, Tips::kHeadingTag);
        const engine::Label* body = labelOf(tips, Tips::kBodyTag);
        // A text equal to its key means that the lookup found nothing for this language. Without
        // this check a short key could pass the fit checks below.
        EXPECT_NE(heading->getString(), tipPageFor(page)->headingKey) << "no text in the host";
        EXPECT_NE(body->getString(), tipPageFor(page)->bodyKey) << "no text in the host";
        expectFits(heading);
        expectFits(body);
        // The next pass asks for the shown tip straight after this tap, with no further time
        // stepped in between. The tap after the last page is not followed by a check.
        fixture.tapButton(Tips::kNextTag);
    }
}

INSTANTIATE_TEST_SUITE_P(SmallestAndLargest, HouseRulesWords,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{2048, 1536}));

}  // namespace
