// The house rules at the table, played as a player plays them: a seeded match with the rule on is
// played by the self-playing seat until the moment comes, and the human then answers through the
// real touch dispatcher or the keys.
#include <gtest/gtest.h>

#include <functional>

#include "drive/KeyboardFocus.h"
#include "drive/SelfPlayingSeat.h"
#include "drive/TableMoves.h"
#include "engine/Director.h"
#include "engine/Key.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"
#include "services/QVCLocalizabaleString.h"
#include "services/QVCSettingManager.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "table/SeatChoice.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TableAgreement.h"
#include "ui/QVUIGameButton.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;
using testsupport::ScreenFixture;

constexpr float kFrame = 1.0f / 30.0f;
constexpr int kMostFrames = 30 * 60 * 30;

class HouseRulesAtTheTable : public ::testing::Test {
protected:
    // A two-player match at hard strength with these house rules on, the same every run.
    void start(std::initializer_list<const StoredOption*> rules, unsigned seed,
               GameSinglePlayerMode players = kGameMode2Players) {
        QVCSettingManager* settings = QVCSettingManager::getInstance();
        settings->setSound(false);
        settings->setSinglePlayerMode(players);
        settings->setDrawMode(kGameDrawModeDrawOnly);
        settings->setWinCondition(kGameWinConditionScore);
        settings->setTypeDetails(kGameScore1000);
        settings->setGameComplexity(kGameComplexityHard);
        for (const StoredOption* rule : rules) QVCSettingManager::writeOption(*rule, kHouseRuleOn);
        engine::random::seed(seed);
        fixture.launch();
        fixture.game.step();
        fixture.tapButton(QVUILSinglePlayerMenuLayer::kQuickPlayTag);
        fixture.game.stepSeconds(0.6f);
        ASSERT_NE(table(), nullptr);
    }
    Table* table() const { return fixture.screen<Table>(); }

    // The self-playing seat plays the human until the moment holds (checked every frame, before
    // the seat's move); false when the match ended first.
    bool playUntil(const std::function<bool(Table*)>& moment) {
        for (int frames = 0; frames < kMostFrames; ++frames) {
            Table* t = table();
            if (!t) return false;
            if (moment(t)) return true;
            if (const Gesture move = seat.nextMove(t)) move.playNow();
            fixture.game.step(1, kFrame);
        }
        return false;
    }
    static int humansCards(const Table& t) {
        return t.gameInfo->cardManager->getTotalNumberOfCardsForPlayer(t.localPlayerId());
    }
    static std::string shownMessage(const Table& t) {
        const auto* label = dynamic_cast<const engine::Label*>(t.getChildByTag(Table::kMessageTag));
        return label ? label->getString() : std::string();
    }
    static std::string text(const char* key) { return QVCLocalizabaleString::create()->getStringForKey(key); }

    ScreenFixture fixture{{1024, 768}};
    SelfPlayingSeat seat;
};

bool drawOwedToTheHuman(Table* t) { return t->isHumanToMove() && movesOn(t).take != nullptr; }

// Stacking: the human owes the draw, holding a card that answers it.
TEST_F(HouseRulesAtTheTable, AStackedDrawIsAnsweredOnlyByItsValueOrTakenWhole) {
    start({&kHouseRuleStackingOption}, 3);
    ASSERT_TRUE(playUntil(drawOwedToTheHuman)) << "no draw was stacked on the human";
    Table* t = table();
    ASSERT_NE(t, nullptr);
    const int owed = t->gameInfo->stackedDraw;
    const QVCCardInfo* top = t->gameInfo->cardManager->getTopDiscardedCard();
    ASSERT_NE(top, nullptr);
    const CardValue value = top->value;
    ASSERT_GT(owed, 0);

    // The total shows on the pile, the take button says it, the pile is not offered, and only the
    // cards of the draw's value may be played.
    const auto* total = dynamic_cast<const engine::Label*>(t->getChildByTag(Table::kStackedTotalTag));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getString(), std::string(1, '+').append(std::to_string(owed)));
    const TableMoves moves = movesOn(t);
    EXPECT_EQ(moves.pile, nullptr);
    ASSERT_FALSE(moves.playable.empty());
    for (const QVUICardLayer* card : moves.playable) EXPECT_EQ(card->cardInfo->value, value);

    // A card of another value is refused as a drop is, and the draw is still owed.
    for (engine::Ref* item : *t->cardLayerDisplayedForPlayer(t->localPlayerId())) {
        auto* card = static_cast<QVUICardLayer*>(item);
        if (card->cardInfo->value == value) continue;
        SelfPlayingSeat::drag(t, card).playNow();
        EXPECT_EQ(card->cardInfo->location, QVCCardInfo::kLocationInPlay) << "a card that does not answer was played";
        break;
    }
    EXPECT_EQ(t->gameInfo->stackedDraw, owed);

    // Taken whole with the button: every owed card comes, the turn moves on, the buttons go.
    const int before = humansCards(*t);
    fixture.game.tap(moves.take->worldCentre());
    EXPECT_EQ(t->getChildByTag(Table::kTakeDrawTag), nullptr);
    fixture.game.stepSeconds(0.5f * static_cast<float>(owed) + 1.0f);
    EXPECT_EQ(humansCards(*t), before + owed);
    EXPECT_EQ(t->gameInfo->stackedDraw, 0);
    EXPECT_EQ(t->getChildByTag(Table::kStackedTotalTag), nullptr);
    EXPECT_TRUE(testsupport::tableShowsTheMatch(t));
}

TEST_F(HouseRulesAtTheTable, AStackedDrawAnsweredWithACardPassesTheSumOn) {
    start({&kHouseRuleStackingOption}, 3);
    ASSERT_TRUE(playUntil(drawOwedToTheHuman));
    Table* t = table();
    ASSERT_NE(t, nullptr);
    const int owed = t->gameInfo->stackedDraw;
    const TableMoves moves = movesOn(t);
    ASSERT_FALSE(moves.playable.empty());
    QVUICardLayer* answer = moves.playable.front();
    const int added = answer->cardInfo->value == kCardValueDraw2 ? 2 : 4;
    const QVCPlayerInfo* computer = t->gameInfo->getPlayerInfoForSeqNo(kPlayerSequenceSecond);
    const int computerDrew = computer->cardsDrawn;
    SelfPlayingSeat::drag(t, answer).playNow();
    EXPECT_EQ(t->getChildByTag(Table::kTakeDrawTag), nullptr) << "the take button stays after the answer";
    EXPECT_EQ(shownMessage(*t), text("HouseStacked"));
    // A draw four's colour is named first, as the hard computer would.
    if (const TableMoves open = movesOn(t); open.chooser) seat.nextMove(t).playNow();
    // The computer owes the sum now, or, holding no answer, has drawn it.
    const int sum = owed + added;
    EXPECT_TRUE(t->gameInfo->stackedDraw == sum || computer->cardsDrawn == computerDrew + sum)
        << "owed " << t->gameInfo->stackedDraw << ", drawn " << computer->cardsDrawn - computerDrew << " of " << sum;
    EXPECT_EQ(t->gameInfo->currentPlayerSeq, kPlayerSequenceSecond);
}

class KeysTakeAStackedDraw : public HouseRulesAtTheTable, public ::testing::WithParamInterface<bool> {};

// Tab walks to the take button among the answering cards and the table's buttons, and Enter
// presses it; or the draw key takes the draw at once.
TEST_P(KeysTakeAStackedDraw, ByTabAndEnterOrByTheDrawKey) {
    const bool drawKey = GetParam();
    start({&kHouseRuleStackingOption}, 3);
    ASSERT_TRUE(playUntil(drawOwedToTheHuman));
    Table* t = table();
    ASSERT_NE(t, nullptr);
    const int owed = t->gameInfo->stackedDraw;
    const int before = humansCards(*t);
    KeyboardFocus focus;
    focus.install();
    if (drawKey) {
        focus.onKey(engine::Key::D, engine::KeyStroke::Press);
    } else {
        const engine::Node* take = movesOn(t).take;
        focus.onKey(engine::Key::Tab, engine::KeyStroke::Press);
        for (int k = 0; k < 30 && focus.focused() != take; ++k) focus.onKey(engine::Key::Tab, engine::KeyStroke::Press);
        ASSERT_EQ(focus.focused(), take);
        focus.onKey(engine::Key::Enter, engine::KeyStroke::Press);
    }
    fixture.game.stepSeconds(0.5f * static_cast<float>(owed) + 1.0f);
    EXPECT_EQ(humansCards(*t), before + owed);
    EXPECT_EQ(t->gameInfo->stackedDraw, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysTakeAStackedDraw, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "DrawKey" : "TabAndEnter"; });

// Saved while the human owed the draw, the match continues with the question asked again.
TEST_F(HouseRulesAtTheTable, AContinuedMatchAsksAgainForTheOwedDraw) {
    start({&kHouseRuleStackingOption}, 3);
    ASSERT_TRUE(playUntil(drawOwedToTheHuman));
    Table* t = table();
    ASSERT_NE(t, nullptr);
    const int owed = t->gameInfo->stackedDraw;
    Table* again = Table::createContinuing(t->savedForm());
    ASSERT_NE(again, nullptr);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(again);
    QVCGameManager::getInstance()->runSceneWithScene(scene);
    fixture.game.stepSeconds(0.6f);
    ASSERT_EQ(table(), again);
    EXPECT_EQ(again->gameInfo->stackedDraw, owed);
    const TableMoves moves = movesOn(again);
    ASSERT_NE(moves.take, nullptr) << "the continued match forgot the owed draw";
    EXPECT_EQ(moves.pile, nullptr);
    const int before = humansCards(*again);
    fixture.game.tap(moves.take->worldCentre());
    fixture.game.stepSeconds(0.5f * static_cast<float>(owed) + 1.0f);
    EXPECT_EQ(humansCards(*again), before + owed);
}

bool challengeAsked(Table* t) { return t->isHumanToMove() && movesOn(t).challenge != nullptr; }

// Challenge: asked with two buttons; the human challenges some draw fours and takes others, and
// sees both ends of a challenge.
TEST_F(HouseRulesAtTheTable, ADrawFourIsChallengedOrTakenAndTheChallengeCatchesOrCostsSix) {
    start({&kHouseRuleChallengeOption}, 4, kGameMode4Players);
    int caught = 0, failed = 0, taken = 0;
    for (int asked = 0; asked < 16 && (caught == 0 || failed == 0 || taken == 0); ++asked) {
        if (!playUntil(challengeAsked)) break;
        Table* t = table();
        ASSERT_NE(t, nullptr);
        const QVCCardInfo* drawFour = t->gameInfo->cardManager->getTopDiscardedCard();
        ASSERT_NE(drawFour, nullptr);
        ASSERT_EQ(drawFour->value, kCardValueDraw4);
        const engine::RefPtr<QVCString> drawer(drawFour->playerId.get());
        const TableMoves moves = movesOn(t);
        EXPECT_EQ(moves.pile, nullptr);
        EXPECT_TRUE(moves.playable.empty()) << "without stacking nothing answers a draw four";
        ASSERT_NE(moves.take, nullptr);
        const int human = humansCards(*t);
        const int drawerHeld = t->gameInfo->cardManager->getTotalNumberOfCardsForPlayer(drawer.get());
        const bool challenge = asked % 3 != 2;
        fixture.game.tap((challenge ? moves.challenge : moves.take)->worldCentre());
        EXPECT_EQ(t->getChildByTag(Table::kChallengeTag), nullptr);
        const std::string said = shownMessage(*t);
        fixture.game.stepSeconds(5.0f);
        const int drawerNow = t->gameInfo->cardManager->getTotalNumberOfCardsForPlayer(drawer.get());
        if (!challenge) {
            EXPECT_EQ(humansCards(*t), human + 4);
            ++taken;
        } else if (drawerNow == drawerHeld + 4) {
            EXPECT_EQ(said, text("HouseCaught"));
            EXPECT_EQ(humansCards(*t), human) << "caught, the challenger owes nothing";
            EXPECT_EQ(t->gameInfo->currentPlayerSeq, kPlayerSequenceFirst) << "and keeps the turn";
            ++caught;
        } else {
            EXPECT_EQ(said, text("HouseChallengeFailed"));
            EXPECT_EQ(humansCards(*t), human + 6);
            ++failed;
        }
        EXPECT_TRUE(testsupport::tableShowsTheMatch(t));
    }
    EXPECT_GT(caught, 0) << "no challenge caught its draw four";
    EXPECT_GT(failed, 0) << "no challenge failed";
    EXPECT_GT(taken, 0);
}

bool jumpInOpen(Table* t) { return !movesOn(t).jumpIns.empty(); }

// Jump-in: while a computer thinks, the human's identical card is played out of turn, by a drag,
// by the keys and by a tap with the tap gesture chosen, and the drop target is lit only while the
// window is open, the card outlined.
TEST_F(HouseRulesAtTheTable, AnIdenticalCardJumpsInOutOfTurnByDragKeysOrTap) {
    start({&kHouseRuleJumpInOption}, 2, kGameMode4Players);
    KeyboardFocus focus;
    focus.install();
    enum class Way { Drag, Keys, Tap };
    for (const Way way : {Way::Drag, Way::Keys, Way::Tap}) {
        ASSERT_TRUE(playUntil(jumpInOpen)) << "no jump-in was open to the human";
        Table* t = table();
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->isHumansTurn());
        fixture.game.step(1, kFrame);
        EXPECT_TRUE(t->isDropTargetLit());
        QVUICardLayer* card = movesOn(t).jumpIns.front();
        QVCCardInfo* info = card->cardInfo;
        EXPECT_EQ(card->marking(), QVUICardLayer::Marking::Playable) << "the card that may jump in is not outlined";
        switch (way) {
            case Way::Drag: SelfPlayingSeat::drag(t, card).playNow(); break;
            case Way::Keys:
                focus.onKey(engine::Key::Right, engine::KeyStroke::Press);
                for (int k = 0; k < 30 && focus.focused() != card; ++k) {
                    const auto* at = dynamic_cast<const QVUICardLayer*>(focus.focused());
                    const bool rightOfIt = at && at->getPositionX() > card->getPositionX();
                    focus.onKey(rightOfIt ? engine::Key::Left : engine::Key::Right, engine::KeyStroke::Press);
                }
                ASSERT_EQ(focus.focused(), card);
                focus.onKey(engine::Key::Enter, engine::KeyStroke::Press);
                break;
            case Way::Tap:
                QVCSettingManager::writeOption(kPlayGestureOption, kComfortPlayByTap);
                fixture.game.tap(card->reachablePoint());
                QVCSettingManager::writeOption(kPlayGestureOption, kComfortPlayByDrag);
                break;
        }
        EXPECT_EQ(t->gameInfo->cardManager->getTopDiscardedCard(), info) << "the jump-in was not played";
        fixture.game.step(1, kFrame);
        EXPECT_FALSE(t->isDropTargetLit());
        for (engine::Ref* item : *t->cardLayerDisplayedForPlayer(t->localPlayerId()))
            EXPECT_NE(static_cast<QVUICardLayer*>(item)->marking(), QVUICardLayer::Marking::Playable)
                << "an outline outlasts the jump-in";
        EXPECT_TRUE(testsupport::tableShowsTheMatch(t));
    }
}

// A card that is not identical stays in the hand out of turn.
TEST_F(HouseRulesAtTheTable, OnlyTheIdenticalCardPlaysOutOfTurn) {
    start({&kHouseRuleJumpInOption}, 2, kGameMode4Players);
    ASSERT_TRUE(playUntil(jumpInOpen));
    Table* t = table();
    ASSERT_NE(t, nullptr);
    const QVCCardInfo* top = t->gameInfo->cardManager->getTopDiscardedCard();
    for (engine::Ref* item : *t->cardLayerDisplayedForPlayer(t->localPlayerId())) {
        auto* card = static_cast<QVUICardLayer*>(item);
        if (card->cardInfo->value == top->value && card->cardInfo->color == top->color) continue;
        SelfPlayingSeat::drag(t, card).playNow();
        EXPECT_EQ(card->cardInfo->location, QVCCardInfo::kLocationInPlay);
    }
    EXPECT_EQ(t->gameInfo->cardManager->getTopDiscardedCard(), top);
}

bool swapAsked(Table* t) { return !movesOn(t).seats.empty(); }

// Seven-zero: the human's seven offers every other seat; one is picked with the keys, the two
// hands change places and the human's new hand is face up and playable.
TEST_F(HouseRulesAtTheTable, ASevenSwapsHandsWithTheSeatPickedByKeys) {
    start({&kHouseRuleSevenZeroOption}, 2, kGameMode4Players);
    ASSERT_TRUE(playUntil(swapAsked)) << "the human never played a seven";
    Table* t = table();
    ASSERT_NE(t, nullptr);
    const TableMoves moves = movesOn(t);
    ASSERT_EQ(moves.seats.size(), 3u);
    EXPECT_TRUE(moves.playable.empty()) << "cards are played while a seat is chosen";
    EXPECT_FALSE(t->isHumanToMove());
    KeyboardFocus focus;
    focus.install();
    const auto* chosen = static_cast<const SeatChoice*>(moves.seats.back());
    focus.onKey(engine::Key::Tab, engine::KeyStroke::Press);
    for (int k = 0; k < 20 && focus.focused() != chosen; ++k) focus.onKey(engine::Key::Tab, engine::KeyStroke::Press);
    ASSERT_EQ(focus.focused(), chosen);
    const QVCPlayerInfo* other = t->gameInfo->getPlayerInfoForSeqNo(chosen->seat());
    const int mine = humansCards(*t);
    const int theirs = t->gameInfo->cardManager->getTotalNumberOfCardsForPlayer(other->playerId);
    focus.onKey(engine::Key::Enter, engine::KeyStroke::Press);
    EXPECT_FALSE(t->isChoosingSeat());
    EXPECT_EQ(humansCards(*t), theirs);
    EXPECT_EQ(t->gameInfo->cardManager->getTotalNumberOfCardsForPlayer(other->playerId), mine);
    EXPECT_EQ(shownMessage(*t), text("HouseSwap"));
    fixture.game.stepSeconds(1.0f);  // the hands' flight
    EXPECT_TRUE(testsupport::tableShowsTheMatch(t));
    for (engine::Ref* item : *t->cardLayerDisplayedForPlayer(t->localPlayerId()))
        EXPECT_TRUE(static_cast<QVUICardLayer*>(item)->isRegisteredForTouches())
            << "a card of the new hand takes no touch";
}

// Under the in-game menu neither the seats offered nor the answer buttons take a finger; closed,
// they take it again.
TEST_F(HouseRulesAtTheTable, TheMenuOverTheTableHoldsTheSeatsOffered) {
    start({&kHouseRuleSevenZeroOption}, 2, kGameMode4Players);
    ASSERT_TRUE(playUntil(swapAsked));
    Table* t = table();
    ASSERT_NE(t, nullptr);
    const std::vector<engine::Node*> seats = movesOn(t).seats;
    fixture.tapButton(Table::kPauseButtonTag);
    fixture.game.step(10);
    ASSERT_TRUE(t->isPaused);
    for (const engine::Node* offered : seats)
        EXPECT_FALSE(static_cast<const SeatChoice*>(offered)->isRegisteredForTouches())
            << "a seat takes a finger under the menu";
    fixture.game.tap(seats.front()->worldCentre());
    EXPECT_TRUE(t->isChoosingSeat()) << "a seat was picked through the menu";
    ASSERT_TRUE(engine::Director::shared().dispatchBackKey());
    fixture.game.step(10);
    EXPECT_FALSE(t->isPaused);
    EXPECT_EQ(movesOn(t).seats.size(), seats.size());
}

}  // namespace

namespace {

// The pile is offered in a turn under way only: a round won out of turn (a jump-in with the last
// card) took the jump-in's outline away after the round had ended, and that lit the human's
// cards again, which offered the empty-handed winner the pile through the board and the next
// deal, where a tap drew into the deal and left the table waiting for the draw for good.
TEST_F(HouseRulesAtTheTable, ThePileStaysShutBetweenRoundsAndDuringTheDeal) {
    start({&kHouseRuleJumpInOption}, 11, kGameMode4Players);
    const auto pileOffered = [](Table* t) {
        const auto* pile = dynamic_cast<const QVUICardPile*>(t->getChildByTag(Table::kDrawPileTag));
        return pile && pile->isEnabled();
    };
    ASSERT_TRUE(playUntil([](Table* t) {
        return t->gameInfo->gameState == kGameStateRoundEnded && t->isHumansTurn();
    })) << "the human won no round";
    Table* t = table();
    t->highlightValidCards();
    EXPECT_FALSE(pileOffered(t)) << "offered to the round's winner";
    ASSERT_TRUE(playUntil([](Table* at) { return at->dealQueue != nullptr; }));
    table()->highlightValidCards();
    EXPECT_FALSE(pileOffered(table())) << "offered during the deal";
}

}  // namespace
