// The tips: the stored cursor each opening and page turn moves, the house rules' pages that join
// the tour while their rules are on, what a page holds, and the two ways out (back to the menu as
// a screen, back to the table as an overlay).
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/SceneTransition.h"
#include "engine/Sprite.h"
#include "engine/core/SettingsStore.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/QVUITipSprite.h"
#include "services/QVCGameManager.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardPile.h"
#include "table/QVUITwisterProtection.h"
#include "tests/screens/Present.h"
#include "tests/screens/StandInTable.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIGameButton.h"

namespace {

using Tips = QVUITipSprite;
using screentest::StandInTable;
using testsupport::ScreenFixture;

// The cursor holds the page shown last. Opening the tips moves it on by one before showing, so the
// tests store the page before the one they want to see.
std::int32_t storedTip() { return engine::SettingsStore::shared().getIntegerForKey("TipType"); }

std::string headingOf(const Tips* tips) {
    const auto* label = dynamic_cast<const engine::Label*>(tips->getChildByTag(Tips::kHeadingTag));
    return label ? label->getString() : "<none>";
}

class TipScreenTest : public ::testing::Test {
protected:
    // Goes through the game's own scene change and waits 0.6 seconds for it to end. The pointer
    // returned belongs to the running scene, so a further call makes the earlier one unfit for
    // use.
    Tips* openHelp() {
        QVCGameManager::getInstance()->runSceneWithID(kSceneHelp);
        fixture.game.stepSeconds(0.6f);
        return screentest::present(fixture.screen<Tips>(), "the tips screen");
    }
    // Launches but does not open the tips, which leaves each test free to set the cursor or the
    // rules first.
    void SetUp() override { fixture.launch(); }
    // One heading, one text, the page's own picture or none, and the three buttons.
    void expectWholePage(const Tips* tips) {
        // The expected places are fractions of this width, which must match the fixture's window.
        const float W = 480.0f;
        const TipType page = tips->shownTip();
        // Only direct children are counted, so the texts inside the buttons do not enter into the
        // two labels expected, the heading and the body.
        int labels = 0;
        int pictures = 0;
        for (const auto& child : tips->getChildren()) {
            if (dynamic_cast<const engine::Label*>(child.get())) ++labels;
            if (child->getTag() == Tips::kPictureTag) ++pictures;
        }
        EXPECT_EQ(labels, 2) << page;
        const auto* body = dynamic_cast<const engine::Label*>(tips->getChildByTag(Tips::kBodyTag));
        ASSERT_NE(body, nullptr) << page;
        EXPECT_EQ(body->getString(), tipPageFor(page)->bodyKey);
        EXPECT_EQ(headingOf(tips), tipPageFor(page)->headingKey);
        // The body is placed by its centre, so half its width is taken off to get the edge the
        // text starts at.
        const float bodyLeft = body->getPositionX() - 0.5f * body->getContentSize().width;
        const engine::Node* picture = tips->getChildByTag(Tips::kPictureTag);
        const engine::Node* badge = tips->getChildByTag(Tips::kProtectionTag);
        // The comparison works both ways: the twister's page must have the badge, and no other
        // page may keep one left over from an earlier turn.
        EXPECT_EQ(dynamic_cast<const QVUITwisterProtection*>(badge) != nullptr, page == kTipTypeTwister) << page;
        // The picture decides where the text begins. Without one it starts at 0.15 of the width,
        // which is 72; beside a card centred at 72 it starts 0.6 of the card's width further
        // right, a tenth of that width past the card's edge.
        switch (tipPageFor(page)->picture) {
        case TipPicture::None:
            EXPECT_EQ(pictures, 0) << page;
            EXPECT_FLOAT_EQ(bodyLeft, 0.15f * W) << page;
            break;
        case TipPicture::DrawPile: {
            const auto* pile = dynamic_cast<const QVUICardPile*>(picture);
            ASSERT_NE(pile, nullptr);
            // The pile is drawn as enabled but takes no touches, so on this page it is a picture
            // and not something to draw from.
            EXPECT_TRUE(pile->isEnabled());
            EXPECT_FALSE(pile->isRegisteredForTouches());
            break;
        }
        case TipPicture::Card:
        case TipPicture::TwisterCard: {
            EXPECT_EQ(pictures, 1) << page;
            ASSERT_NE(picture, nullptr) << page;
            EXPECT_NE(picture->getChildByTag(Tips::kCardValueTag), nullptr) << page;
            EXPECT_EQ(picture->getPosition(), engine::Vec2(0.15f * W, 160.0f)) << page;
            EXPECT_FLOAT_EQ(bodyLeft, picture->getPositionX() + 0.6f * picture->getContentSize().width) << page;
            break;
        }
        }
        std::vector<int> buttons;
        for (int tag : {Tips::kBackTag, Tips::kNextTag, Tips::kPreviousTag})
            if (fixture.button(tag)) buttons.push_back(tag);
        EXPECT_EQ(buttons.size(), 3u) << page;
    }

    ScreenFixture fixture{{480, 320}};
};

// The second opening is not told where the first stopped; it finds that in the store, which is why
// the page moves on from draw four to reverse.
TEST_F(TipScreenTest, OpeningTwiceOnAFreshInstallShowsPageOneThenPageTwo) {
    Tips* first = openHelp();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->shownTip(), kTipTypeDraw4);
    EXPECT_EQ(headingOf(first), "GameHelpDraw4");
    Tips* second = openHelp();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->shownTip(), kTipTypeReverse);
    EXPECT_EQ(headingOf(second), "GameHelpReverse");
    EXPECT_EQ(storedTip(), kTipTypeReverse);
}

// With the last page stored, opening wraps round to the first. Previous then wraps the other way
// and next returns, and the store must follow each turn, not just the opening.
TEST_F(TipScreenTest, PreviousFromTheFirstPageShowsTheLastAndStoresIt) {
    engine::SettingsStore::shared().setIntegerForKey("TipType", kTipTypeRoundGame);
    Tips* tips = openHelp();
    ASSERT_EQ(tips->shownTip(), kTipTypeDraw2);
    fixture.tapButton(Tips::kPreviousTag);
    EXPECT_EQ(tips->shownTip(), kTipTypeRoundGame);
    EXPECT_EQ(headingOf(tips), "TipRoundGameHeading");
    EXPECT_EQ(storedTip(), kTipTypeRoundGame);
    EXPECT_TRUE(fixture.log.contains("Prev button clicked"));
    fixture.tapButton(Tips::kNextTag);
    EXPECT_EQ(tips->shownTip(), kTipTypeDraw2);
    EXPECT_EQ(storedTip(), kTipTypeDraw2);
}

TEST_F(TipScreenTest, EveryPageHoldsOneHeadingOneTextAndAtMostOnePicture) {
    Tips* tips = openHelp();
    // The tour starts at draw four, and with every house rule off it has thirteen pages, so
    // thirteen turns end where they began. Each page is checked after its turn, the starting one
    // last of all.
    for (int turn = 0; turn < 13; ++turn) {
        fixture.tapButton(Tips::kNextTag);
        expectWholePage(tips);
    }
    EXPECT_EQ(tips->shownTip(), kTipTypeDraw4);
}

TEST_F(TipScreenTest, WithEveryHouseRuleOnTheirPagesFollowTheThirteenInTheRulesOrder) {
    QVCSettingManager::getInstance()->setHouseRules(
        {.drawToPlay = true, .stacking = true, .jumpIn = true, .sevenZero = true, .challenge = true});
    // Two pages before the rules' pages begin: opening moves the cursor to the round game, and the
    // next turn must reach the first of them.
    engine::SettingsStore::shared().setIntegerForKey("TipType", kTipTypeScoreGame);
    Tips* tips = openHelp();
    ASSERT_EQ(tips->shownTip(), kTipTypeRoundGame);
    const std::pair<TipType, const char*> rulePages[] = {
        {kTipTypeStacking, "TipStackingHeading"},     {kTipTypeJumpIn, "TipJumpInHeading"},
        {kTipTypeSevenZero, "TipSevenZeroHeading"},   {kTipTypeDrawToPlay, "TipDrawToPlayHeading"},
        {kTipTypeChallenge, "TipChallengeHeading"},
    };
    for (const auto& [page, heading] : rulePages) {
        fixture.tapButton(Tips::kNextTag);
        EXPECT_EQ(tips->shownTip(), page);
        EXPECT_EQ(headingOf(tips), heading);
        expectWholePage(tips);
    }
    fixture.tapButton(Tips::kNextTag);
    // Past the last rule's page the tour wraps to draw two, and previous has to wrap back to that
    // page, not to the round game, which ends the tour when the rules are off.
    EXPECT_EQ(tips->shownTip(), kTipTypeDraw2);
    fixture.tapButton(Tips::kPreviousTag);
    EXPECT_EQ(tips->shownTip(), kTipTypeChallenge);
    EXPECT_EQ(storedTip(), kTipTypeChallenge);
}

TEST_F(TipScreenTest, ARulesPageShowsOnlyWhileItsRuleIsOn) {
    // Just one rule is on, so its page must follow the round game directly, with the pages of the
    // other four passed over, and lead on to draw two.
    QVCSettingManager::writeOption(kHouseRuleSevenZeroOption, kHouseRuleOn);
    engine::SettingsStore::shared().setIntegerForKey("TipType", kTipTypeScoreGame);
    Tips* tips = openHelp();
    fixture.tapButton(Tips::kNextTag);
    EXPECT_EQ(tips->shownTip(), kTipTypeSevenZero);
    const engine::Node* card = tips->getChildByTag(Tips::kPictureTag);
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->getChildByTag(Tips::kCardValueTag), nullptr);
    fixture.tapButton(Tips::kNextTag);
    EXPECT_EQ(tips->shownTip(), kTipTypeDraw2);
    // Turned off again: the thirteen go round as before.
    QVCSettingManager::writeOption(kHouseRuleSevenZeroOption, kHouseRuleOff);
    // The screen has stayed open since the rule was turned off, so this turn shows that the rules
    // are read at each turn and not once at the opening.
    fixture.tapButton(Tips::kPreviousTag);
    EXPECT_EQ(tips->shownTip(), kTipTypeRoundGame);
    fixture.tapButton(Tips::kNextTag);
    EXPECT_EQ(tips->shownTip(), kTipTypeDraw2);
}

TEST_F(TipScreenTest, TheTwisterBadgeStandsCentredUnderItsCard) {
    // The skip page comes just before the twister's, so storing it makes the opening land there.
    engine::SettingsStore::shared().setIntegerForKey("TipType", kTipTypeSkip);
    Tips* tips = openHelp();
    ASSERT_EQ(tips->shownTip(), kTipTypeTwister);
    const engine::Node* card = tips->getChildByTag(Tips::kPictureTag);
    const auto* badge = dynamic_cast<const QVUITwisterProtection*>(tips->getChildByTag(Tips::kProtectionTag));
    ASSERT_NE(badge, nullptr);
    // The badge's picture is centred on the badge's bottom-left corner.
    const engine::Vec2 pictureCentre = badge->convertToWorldSpace({0.0f, 0.0f});
    EXPECT_NEAR(pictureCentre.x, card->getPositionX(), 1e-3);
    // Taking 0.6 and not 0.5 of the height puts this line a tenth of the card's height below the
    // card itself. The badge's centre then lies half the badge's own height lower, so its top edge
    // meets the line.
    const float cardLowerEdge = card->getPositionY() - 0.6f * card->getContentSize().height;
    EXPECT_NEAR(pictureCentre.y, cardLowerEdge - 0.5f * badge->adjustedContentSize().height, 1e-3);
}

// Opened as a screen of its own the tips have no table to go back to, so back changes the scene,
// and the menu is looked for once that change has had time to end.
TEST_F(TipScreenTest, BackReturnsToTheMenu) {
    openHelp();
    fixture.tapButton(Tips::kBackTag);
    EXPECT_TRUE(fixture.log.contains("Back button clicked"));
    fixture.game.stepSeconds(0.6f);
    EXPECT_NE(fixture.screen<QVUILSinglePlayerMenuLayer>(), nullptr);
}

TEST(TipOverlay, BackTellsTheTableOnceAndTakesTheTipsAway) {
    ScreenFixture fixture({480, 320});
    fixture.loadSheets();
    fixture.game.runScene(StandInTable::scene());
    StandInTable* table = fixture.screen<StandInTable>();
    // The table drops its tips when they are dismissed. This reference keeps them alive, so that
    // their flag and their parent can still be read afterwards.
    const engine::RefPtr<Tips> tips(table->openTips());
    fixture.game.step();
    // Measured before the first tap, because the button leaves the table with the tips. The second
    // tap lands on the same spot and must add no second call to the table's list.
    const engine::Vec2 back = tips->getChildByTag(Tips::kBackTag)->worldCentre();
    fixture.game.tap(back);
    fixture.game.tap(back);
    EXPECT_EQ(table->calls, std::vector<std::string>{"onTipSpriteDismissed"});
    EXPECT_FALSE(tips->isInGame);
    EXPECT_EQ(tips->getParent(), nullptr);
    EXPECT_EQ(table->getChildByTag(StandInTable::kTipsTag), nullptr);
    fixture.game.step();
    // An overlay leaves the scene under it in place, so even a step later no transition may be
    // running.
    EXPECT_FALSE(dynamic_cast<engine::SceneTransition*>(engine::Director::shared().getRunningScene()));
}

TEST(TipTexts, APageNumberOutsideTheTipsHasNoText) {
    const testsupport::HeadlessGame game;  // drains the texts' pool when it goes
    // The count is one past the last page and -1 one before the first; both ends give an empty
    // text. The scoring page then shows that a number within the range still finds its texts.
    EXPECT_EQ(getHeadingForTipType(static_cast<TipType>(kTipPageCount)), "");
    EXPECT_EQ(getTextForTipType(static_cast<TipType>(-1)), "");
    EXPECT_EQ(getHeadingForTipType(kTipTypeScoring), "TipScoringHeading");
    EXPECT_EQ(getTextForTipType(kTipTypeScoring), "TipScoringBody");
}

}  // namespace
