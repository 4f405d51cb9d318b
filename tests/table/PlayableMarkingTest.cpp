// The strong marking of the human's turn on a staged table: with the setting on, the cards the
// rules let onto the pile are outlined and stand higher than the others, which are darkened and
// sink a little; all of it goes when the turn passes on or a card is played. With the setting off
// the hand only dims.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCPlayerInfo.h"
#include "services/ComfortOptions.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "table/QVUILGameLayer.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TableStaging.h"

namespace {

using Marking = QVUICardLayer::Marking;

// Writes known cards into a staged table's pile and human hand, then checks how the hand is drawn
// when the turn comes, when it passes on and when a card is played. Each Row gives the top card
// and the start of the hand; startTheHumansTurnWith copies it into the card infos the sprites
// point to and only then starts the turn. The expected answer comes from the row through
// expectedPlayable, so the table's marking is measured against fixed data and not against the
// rules it uses itself.
struct Card {
    CardColor colour;
    CardValue value;
    bool playable;  // what the rules say on the row's top card
};

// The filler cards count as not playable without being checked, so a new row must have neither
// yellow nor an eight on top. With a full hand of seven named cards it also needs one that cannot
// be played, which the height test measures from.
struct Row {
    const char* what;
    CardColor topColour;
    CardValue topValue;
    std::vector<Card> hand;  // the rest of the seven cards are yellow eights, never playable here
};

// In the first row, on a red 5, red 2 follows by colour, blue 5 by value and the wild on anything,
// while green 7 matches neither.
const Row kRows[] = {
    {"colour, value and wild",
     kCardColorRed,
     kCardValue5,
     {{kCardColorRed, kCardValue2, true},
      {kCardColorBlue, kCardValue5, true},
      {kCardColorGreen, kCardValue7, false},
      {kCardColorBlack, kCardValueWild, true}}},
    {"an action card's value",
     kCardColorBlue,
     kCardValueSkip,
     {{kCardColorGreen, kCardValueSkip, true},
      {kCardColorRed, kCardValue1, false},
      {kCardColorBlue, kCardValue9, true}}},
    {"nothing to play",
     kCardColorGreen,
     kCardValue9,
     {{kCardColorRed, kCardValue1, false}, {kCardColorBlue, kCardValue2, false}}},
};

class PlayableMarkingTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.loadSheets();
        scene = fixture.game.runScene();
        match = testsupport::dealtMatch(4, settings);
        table = testsupport::stagedTable(match);
        ASSERT_NE(table, nullptr);
        scene->addChild(table);
    }
    // The list is read afresh at each call, so after a card is played it holds what the human's
    // layer holds then.
    std::vector<QVUICardLayer*> hand() const {
        std::vector<QVUICardLayer*> sprites;
        for (engine::Ref* item : *table->cardLayerDisplayedForPlayer(table->localPlayerId()))
            sprites.push_back(static_cast<QVUICardLayer*>(item));
        return sprites;
    }
    // The row's cards in the human's hand and on the pile, then the human's turn starts.
    void startTheHumansTurnWith(const Row& row) {
        QVCCardInfo* top = match->cardManager->getTopDiscardedCard();
        top->color = row.topColour;
        top->value = row.topValue;
        const std::vector<QVUICardLayer*> sprites = hand();
        // A failed ASSERT leaves only this helper; the calling test would go on.
        ASSERT_GE(sprites.size(), row.hand.size());
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const Card card = i < row.hand.size() ? row.hand[i] : Card{kCardColorYellow, kCardValue8, false};
            sprites[i]->cardInfo->color = card.colour;
            sprites[i]->cardInfo->value = card.value;
        }
        // The turn comes last because the marking has to be worked out from the rewritten cards,
        // not from the dealt ones.
        turnTo(match->localPlayerSeq);
    }
    void turnTo(PlayerSequence seat) {
        // The seat must change before the table is told to update, or the update would still see
        // the old player's turn.
        match->currentPlayerSeq = seat;
        table->updatePlayerSequenceAnimation();
    }
    // Looks the card up by colour and value, so two equal cards in a row would share the first
    // one's answer; a filler card is not found and counts as not playable.
    bool expectedPlayable(const Row& row, const QVUICardLayer* sprite) const {
        for (const Card& card : row.hand)
            if (card.colour == sprite->cardInfo->color && card.value == sprite->cardInfo->value) return card.playable;
        return false;
    }
    static engine::Color3B faceColour(const QVUICardLayer* sprite) {
        const auto* face = dynamic_cast<const engine::Sprite*>(sprite->getChildByTag(QVUICardLayer::kFaceTag));
        // A card without a face reads as black, so a check for white fails instead of following a
        // null pointer.
        return face ? face->getColor() : engine::Color3B::black();
    }
    // Nothing of the strong marking on the hand: no outline, no darkening, no card higher than another.
    void expectUnmarked() {
        const std::vector<QVUICardLayer*> sprites = hand();
        ASSERT_FALSE(sprites.empty());
        for (const QVUICardLayer* sprite : sprites) {
            EXPECT_EQ(sprite->marking(), Marking::None);
            EXPECT_EQ(sprite->getChildByTag(QVUICardLayer::kOutlineTag), nullptr);
            EXPECT_EQ(faceColour(sprite), engine::Color3B::white());
        }
    }

    testsupport::ScreenFixture fixture{{1024, 768}};
    rules_test::FixedSettings settings;
    engine::Scene* scene = nullptr;
    QVCGameInfo* match = nullptr;
    QVUILGameLayer* table = nullptr;
};

TEST_F(PlayableMarkingTest, ThePlayableCardsStandOutAndTheOthersDarkenUntilTheTurnPassesOn) {
    QVCSettingManager::writeOption(kStrongMarkingOption, kComfortOn);
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        startTheHumansTurnWith(row);
        // Takes the height of the last card that cannot be played as the measure for the whole
        // hand. Zero means none was found, which the assertion below rules out.
        float sunkY = 0.0f;
        for (const QVUICardLayer* sprite : hand())
            if (!expectedPlayable(row, sprite)) sunkY = sprite->getPositionY();
        ASSERT_NE(sunkY, 0.0f) << "every row holds a card that cannot be played";
        for (const QVUICardLayer* sprite : hand()) {
            const bool playable = expectedPlayable(row, sprite);
            SCOPED_TRACE(sprite->cardInfo->getCardValuename());
            EXPECT_EQ(sprite->marking(), playable ? Marking::Playable : Marking::NotPlayable);
            const auto* outline =
                dynamic_cast<const engine::Sprite*>(sprite->getChildByTag(QVUICardLayer::kOutlineTag));
            EXPECT_EQ(outline != nullptr, playable);
            if (outline) {
                EXPECT_TRUE(outline->isVisible());
                EXPECT_GT(outline->getContentSize().width, sprite->getContentSize().width) << "it rims the card";
            }
            // One comparison covers both directions: a playable card must be white and any other
            // must not be.
            EXPECT_EQ(faceColour(sprite) == engine::Color3B::white(), playable) << "the others are darkened";
            if (playable) {
                EXPECT_GT(sprite->getPositionY(), sunkY) << "it stands higher";
            } else {
                EXPECT_FLOAT_EQ(sprite->getPositionY(), sunkY);
            }
        }
        // Passing the turn on in each round also clears the hand before the next row is written
        // into it.
        turnTo(static_cast<PlayerSequence>(1));  // a computer's turn
        expectUnmarked();
    }
}

TEST_F(PlayableMarkingTest, APlayedCardTakesTheMarkingOffTheWholeHand) {
    QVCSettingManager::writeOption(kStrongMarkingOption, kComfortOn);
    startTheHumansTurnWith(kRows[0]);
    QVUICardLayer* played = nullptr;
    // Keeps the last playable card found, which in this row is the black wild.
    for (QVUICardLayer* sprite : hand())
        if (sprite->marking() == Marking::Playable) played = sprite;
    ASSERT_NE(played, nullptr);
    table->playCard(played);
    // The played card is checked through its own pointer, since expectUnmarked looks only at the
    // cards still in the hand.
    EXPECT_EQ(played->marking(), Marking::None);
    EXPECT_EQ(played->getChildByTag(QVUICardLayer::kOutlineTag), nullptr);
    expectUnmarked();
}

// No option is written here, so the test depends on strong marking being off until it is switched
// on.
TEST_F(PlayableMarkingTest, WithTheSettingOffTheHandOnlyDimsAndLiesFlat) {
    startTheHumansTurnWith(kRows[0]);
    expectUnmarked();
    const float y = hand().front()->getPositionY();
    for (const QVUICardLayer* sprite : hand()) {
        EXPECT_FLOAT_EQ(sprite->getPositionY(), y);
        const engine::Node* face = sprite->getChildByTag(QVUICardLayer::kFaceTag);
        ASSERT_NE(face, nullptr);
        // The plain dimming works through the face's opacity; its colour stays white, as
        // expectUnmarked has just checked. Here green 7 and the yellow eights are the dimmed ones.
        EXPECT_EQ(face->getOpacity(),
                  expectedPlayable(kRows[0], sprite) ? QVUICardLayer::kUndimmedOpacity : QVUICardLayer::kDimmedOpacity);
    }
}

}  // namespace
