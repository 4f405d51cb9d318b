// A match written as a snapshot and read back: the same match field by field, playing on the same,
// and every kind of broken text refused with its reason before anything is built.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCMatchSnapshot.h"
#include "rules/QVCSinglePlayerGameController.h"
#include "tests/support/RecordingScreen.h"
#include "RulesFixtures.h"

namespace {

using rules_test::entryOf;
using testsupport::RecordingScreen;

// The line of the text that starts with the keyword, replaced (or removed when line is empty).
std::string withLine(const std::string& text, const std::string& keyword, const std::string& line) {
    // The line break in the search makes the keyword match only at a line's start. A failed find
    // gives npos, and npos + 1 wraps to 0, which is why 0 means missing. The snapshot's first line
    // has no break before it and cannot be found this way.
    const std::size_t at = text.find("\n" + keyword + " ") + 1;
    EXPECT_NE(at, 0u) << keyword;
    // Points past the line's own break, so an empty replacement removes the line without leaving a
    // blank one.
    const std::size_t end = text.find('\n', at) + 1;
    return text.substr(0, at) + (line.empty() ? "" : line + "\n") + text.substr(end);
}

// Gives the first line with the keyword, without its break; for a keyword that several lines
// share, such as hand, that is the first of them. The keyword has to be present, as this does not
// check for it.
std::string lineOf(const std::string& text, const std::string& keyword) {
    const std::size_t at = text.find("\n" + keyword + " ") + 1;
    return text.substr(at, text.find('\n', at) - at);
}

// Keeps two matches side by side, the one played and the one restored from its text, each with a
// screen of its own so that their reports can be compared. The settings are shared by both.
class MatchSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        rules_test::useGameAssets();
        // A fixed seed gives the same deal in every run.
        engine::random::seed(4711);
        // A name the text must escape: a space, a percent sign and a line break.
        settings.userName = "Ro bin%\n2";
        settings.mode = kGameMode4Players;
        settings.drawMode = kGameDrawModeDrawAndPlay;
        settings.houseRules.drawToPlay = true;
        settings.houseRules.stacking = true;
        // Comes last, because the match is created from the settings filled in above.
        controller = startedMatch(screen);
    }
    void TearDown() override {
        // The references held here are let go before the pool is drained.
        controller = nullptr;
        restored = nullptr;
        screen.computerCard = nullptr;
        screen.drawn = nullptr;
        engine::AutoreleasePool::shared().drain();
        // Takes the random source off the fixed seed again, so that later tests do not depend on
        // this one.
        engine::random::seedFromSystem();
    }

    // A four-player match in its third round: six cards discarded (the last a wild named green,
    // after the starting card has left the cards on show), scores, a protected seat, and seat 2
    // thinking about its move.
    QVCSinglePlayerGameController* startedMatch(RecordingScreen& on) {
        QVCSinglePlayerGameController* made = QVCSinglePlayerGameController::create(settings, nullptr);
        on.controller = made;
        EXPECT_TRUE(made->initWithDelegate(&on, false));
        QVCGameInfo* game = made->getGameInfo();
        QVCCardManager* deck = game->cardManager;
        // Seats 0, 1, 2, 3 and 0 again each put down the first card of their hand. The cards go
        // straight to the pile without asking the rules whether they fit.
        for (int k = 0; k < 5; ++k) {
            QVCPlayerInfo* player = game->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(k % 4));
            // Looked up anew in each round, since seat 0 comes twice and its first discard has
            // changed its hand.
            const QVCHand* hand = deck->getHandOfPlayer(player->playerId);
            if (!hand) {
                ADD_FAILURE() << "seat " << k % 4 << " was dealt nothing";
                return made;
            }
            game->updateCardToDicardPile(hand->front());
        }
        QVCString* seat3 = game->getPlayerInfoForSeqNo(kPlayerSequenceFourth)->playerId;
        QVCCardInfo* wild = nullptr;
        // Some of the wilds may already have been dealt, so the copies are tried in turn until one
        // can still be had.
        for (int copy = 0; copy < 4 && !wild; ++copy)
            wild = deck->dealCardWithIndex(entryOf(kCardValueWild, kCardColorBlack, copy), seat3);
        EXPECT_NE(wild, nullptr);
        // The colour is named before the card reaches the pile, and the snapshot has to carry it.
        wild->updateColorInfoForSpecialCard(kCardColorGreen);
        game->updateCardToDicardPile(wild);
        game->getPlayerInfoForSeqNo(kPlayerSequenceSecond)->score = 120;
        game->getPlayerInfoForSeqNo(kPlayerSequenceThird)->score = 35;
        game->getPlayerInfoForSeqNo(kPlayerSequenceFourth)->twisterProtection = 1;
        game->roundNumber = 3;
        game->lastRoundWinnerId = game->getPlayerInfoForSeqNo(kPlayerSequenceThird)->playerId;
        // The seat and the direction are set before the deal is reported complete, so that play
        // begins with seat 2 and runs downwards.
        game->currentPlayerSeq = kPlayerSequenceThird;
        game->gameDirection = 1;
        made->onAllCardDistributionComplete();
        // Two steps are needed: the first brings seat 2 to its thinking and the second counts. Of
        // the 0.5 that pass, the snapshot therefore holds 0.25 as thinking time.
        made->update(0.25f);
        made->update(0.25f);
        return made;
    }

    rules_test::FixedSettings settings;
    RecordingScreen screen;
    RecordingScreen restoredScreen;
    engine::RefPtr<QVCSinglePlayerGameController> controller;
    engine::RefPtr<QVCSinglePlayerGameController> restored;
};

TEST_F(MatchSnapshotTest, ReadBackIsTheSameMatchFieldByField) {
    // Adds rules and moments that the started match does not reach, so that the house line carries
    // more than its defaults.
    QVCGameInfo* playing = controller->getGameInfo();
    playing->houseRules.jumpIn = true;
    playing->houseRules.challenge = true;
    playing->stackedDraw = 4;
    playing->drawFourChallengeable = true;
    playing->drawFourBluffed = true;
    playing->jumpInOpen = true;
    const QVCMatchSnapshot taken = QVCMatchSnapshot::of(*controller);
    ASSERT_EQ(taken.seats.size(), 4u);
    EXPECT_EQ(taken.seats[0].name, "Ro bin%\n2");
    EXPECT_EQ(taken.computerTurnState, kComputerThinking);
    // Compared exactly, which works because 0.25 has an exact binary form.
    EXPECT_EQ(taken.thinkingTime, 0.25f);
    // Six cards were discarded, but only the last four are on show, the newest first.
    ASSERT_EQ(taken.shown.size(), 4u);
    EXPECT_EQ(taken.shown[0].card.color, kCardColorGreen);
    EXPECT_TRUE(taken.houseRules.drawToPlay);
    EXPECT_TRUE(taken.houseRules.stacking);
    const std::string text = taken.write();
    // In order: draw to play, stacking, 4 cards stacked, jump-in, seven-zero off, challenge, then
    // the moments: open to a challenge, bluffed, jump-in open, nobody jumping in, no swap asked.
    EXPECT_EQ(lineOf(text, "house"), "house 1 1 4 1 0 1 1 1 1 0 0");

    QVCMatchSnapshot read;
    // read returns the reason for a refusal, so an empty string means success.
    ASSERT_EQ(QVCMatchSnapshot::read(text, read), "");
    EXPECT_EQ(read, taken);

    engine::random::seedFromSystem();  // the snapshot brings its own random source
    restored = QVCSinglePlayerGameController::create(settings, nullptr);
    restoredScreen.controller = restored;
    ASSERT_TRUE(restored->initWithDelegateFromSnapshot(&restoredScreen, text)) << restored->getDataError();
    // The restored match tells its screen only this: no deal and no turn are reported a second
    // time.
    EXPECT_EQ(restoredScreen.reports, std::vector<std::string>{"restored"});
    EXPECT_EQ(QVCMatchSnapshot::of(*restored), taken);
    EXPECT_EQ(QVCMatchSnapshot::of(*restored).write(), text);

    // What the deck shows beyond the indexes: the owners, the wild's colour and the card counts.
    const QVCGameInfo* game = restored->getGameInfo();
    const QVCCardManager* deck = game->cardManager;
    // Compares pointers: the winner's id has to be the very object the seat holds, not just equal
    // text.
    EXPECT_EQ(game->lastRoundWinnerId, game->getPlayerInfoForSeqNo(kPlayerSequenceThird)->playerId.get());
    const QVCCardInfo* top = deck->getTopDiscardedCard();
    ASSERT_NE(top, nullptr);
    // Seat 3 discarded the wild, so the top card has to name it again as its owner.
    EXPECT_EQ(top->playerId->getString(), taken.seats[3].name);
    EXPECT_EQ(top->location, QVCCardInfo::kLocationDiscarded);
    for (const QVCHand& hand : deck->getHands()) {
        for (const QVCCardInfo* card : hand) {
            EXPECT_TRUE(deck->isInItsOwnersHand(card));
            EXPECT_EQ(card->location, QVCCardInfo::kLocationInPlay);
        }
    }
    const QVCHand* seat0 = deck->getHandOfPlayer(game->getPlayerInfoForSeqNo(kPlayerSequenceFirst)->playerId);
    const QVCHand* before = controller->getGameInfo()->cardManager->getHandOfPlayer(
        controller->getGameInfo()->getPlayerInfoForSeqNo(kPlayerSequenceFirst)->playerId);
    ASSERT_NE(seat0, nullptr);
    ASSERT_NE(before, nullptr);
    // The counts by colour have to be rebuilt together with the hand's cards.
    for (CardColor colour : {kCardColorBlack, kCardColorGreen, kCardColorRed, kCardColorYellow, kCardColorBlue}) {
        EXPECT_EQ(seat0->countOfColour(colour), before->countOfColour(colour));
    }
}

TEST_F(MatchSnapshotTest, StartingCardOnShowIsMarkedAndComesBackApart) {
    RecordingScreen fresh;
    // A new match is needed, since the one from SetUp has discarded so much that its starting card
    // is no longer on show.
    engine::RefPtr<QVCSinglePlayerGameController> dealt = QVCSinglePlayerGameController::create(settings, nullptr);
    fresh.controller = dealt;
    ASSERT_TRUE(dealt->initWithDelegate(&fresh, false));
    const QVCMatchSnapshot taken = QVCMatchSnapshot::of(*dealt);
    ASSERT_EQ(taken.shown.size(), 1u);
    // No seat played this card, so a mark of its own stands where the seat would be; in the text
    // it is the word start after the slash.
    EXPECT_EQ(taken.shown[0].seat, QVCMatchSnapshot::kStartingCardSeat);
    EXPECT_NE(taken.write().find("/start\n"), std::string::npos);

    restored = QVCSinglePlayerGameController::create(settings, nullptr);
    ASSERT_TRUE(restored->initWithDelegateFromSnapshot(&restoredScreen, taken.write())) << restored->getDataError();
    const QVCCardManager* deck = restored->getGameInfo()->cardManager;
    // The mark has to come back as well: the deck must know the card as the starting card and not
    // as somebody's discard.
    EXPECT_TRUE(deck->isStartingCard(deck->getTopDiscardedCard()));
    EXPECT_EQ(QVCMatchSnapshot::of(*restored), taken);
}

TEST_F(MatchSnapshotTest, RestoredMatchPlaysOnAsTheOneItWasTakenFrom) {
    const std::string text = QVCMatchSnapshot::of(*controller).write();
    // Drops everything reported before the snapshot, as the restored match cannot repeat it.
    screen.reports.clear();
    // Seat 2 ends its thinking and moves; nothing answers it, so the match waits there.
    for (int frame = 0; frame < 8; ++frame) controller->update(0.25f);
    const QVCMatchSnapshot after = QVCMatchSnapshot::of(*controller);

    restored = QVCSinglePlayerGameController::create(settings, nullptr);
    restoredScreen.controller = restored;
    ASSERT_TRUE(restored->initWithDelegateFromSnapshot(&restoredScreen, text));
    restoredScreen.reports.clear();
    // The same number and length of steps as above; other steps could end the thinking at another
    // moment.
    for (int frame = 0; frame < 8; ++frame) restored->update(0.25f);
    // Makes sure that something happened, since two empty lists would also be equal.
    EXPECT_FALSE(screen.reports.empty());
    EXPECT_EQ(restoredScreen.reports, screen.reports);
    // The later state has to agree too, including the random source, so both matches must have
    // drawn from it alike.
    EXPECT_EQ(QVCMatchSnapshot::of(*restored), after);
}

TEST_F(MatchSnapshotTest, AnExpertMatchComesBackExpertAndPlaysOnAlike) {
    QVCGameLogic* logic = QVCGameLogic::getInstance();
    // The logic is one shared instance, so a changed budget would outlive the test; it is put back
    // at the end.
    const expert::Budget saved = logic->getExpertBudget();
    // No time bound: a build with sanitizers would meet it, and a cut search would choose apart.
    logic->setExpertBudget({1000, 1e9, 400});
    settings.complexity = kGameComplexityExpert;
    // Replaces the match from SetUp, which was created at another strength.
    controller = startedMatch(screen);
    // Seat 2 passes: the expert of seat 1, to move next, knows something of its hand.
    controller->passTheTurn();
    const std::string text = QVCMatchSnapshot::of(*controller).write();
    EXPECT_EQ(lineOf(text, "options").substr(0, 11), "options 4 4");
    // The seat comes first, then a group: a number of cards, a slash and the kinds they are known
    // not to be random among.
    EXPECT_EQ(lineOf(text, "seen").substr(0, 9), "seen 2 6/") << "its six cards";
    QVCMatchSnapshot read;
    ASSERT_EQ(QVCMatchSnapshot::read(text, read), "");
    EXPECT_EQ(read, QVCMatchSnapshot::of(*controller));
    screen.reports.clear();
    for (int frame = 0; frame < 8; ++frame) controller->update(0.25f);

    restored = QVCSinglePlayerGameController::create(settings, nullptr);
    restoredScreen.controller = restored;
    ASSERT_TRUE(restored->initWithDelegateFromSnapshot(&restoredScreen, text)) << restored->getDataError();
    // The strength has to come from the snapshot into the new game's own record.
    EXPECT_EQ(restored->getGameInfo()->complexity, kGameComplexityExpert);
    restoredScreen.reports.clear();
    for (int frame = 0; frame < 8; ++frame) restored->update(0.25f);
    EXPECT_FALSE(screen.reports.empty());
    EXPECT_EQ(restoredScreen.reports, screen.reports);
    logic->setExpertBudget(saved);
}

// The first version, kept in players' stores, had no house rules and no tallies: it reads as the
// same match without house rules and with nothing counted yet.
TEST_F(MatchSnapshotTest, AFirstVersionSnapshotReadsWithNoHouseRulesNorTallies) {
    QVCMatchSnapshot now = QVCMatchSnapshot::of(*controller);
    // The two tallies are given values the older text cannot carry, so the zeros expected below
    // can come only from reading.
    now.secondsPlayed = 42;
    now.seats[1].cardsPlayed = 3;
    // Takes out the tally line first and the house line from the result, which leaves the lines
    // the first version had.
    std::string first = withLine(withLine(now.write(), "tally", ""), "house", "");
    // The version is the first line, which withLine cannot reach, so everything up to the first
    // break is replaced.
    first.replace(0, first.find('\n'), "spectra-match 1");

    QVCMatchSnapshot read;
    ASSERT_EQ(QVCMatchSnapshot::read(first, read), "");
    now.secondsPlayed = 0;
    now.seats[1].cardsPlayed = 0;
    // The started match has two house rules on; without a house line they all have to read as off.
    now.houseRules = HouseRules{};
    EXPECT_EQ(read, now);
    // An old match is written out in the current form and read again. The text is complete before
    // read is overwritten, so using the same object for both is fine.
    ASSERT_EQ(QVCMatchSnapshot::read(read.write(), read), "");
    EXPECT_EQ(read, now);
}

// The second version's house line held two rules and the draw stacked: it reads as the same match
// with the later rules off.
TEST_F(MatchSnapshotTest, ASecondVersionSnapshotReadsWithItsTwoHouseRules) {
    QVCMatchSnapshot now = QVCMatchSnapshot::of(*controller);
    // Draw to play on, stacking on, and two cards stacked.
    std::string second = withLine(now.write(), "house", "house 1 1 2");
    second.replace(0, second.find('\n'), "spectra-match 2");
    QVCMatchSnapshot read;
    ASSERT_EQ(QVCMatchSnapshot::read(second, read), "");
    // The started match owes nothing, so the 2 from the changed line has to be entered before
    // comparing.
    now.stackedDraw = 2;
    EXPECT_EQ(read, now);
    // The full line of eleven numbers is refused under version 2: how many numbers belong there
    // depends on the version.
    EXPECT_NE(QVCMatchSnapshot::read(withLine(second, "house", "house 1 1 2 0 0 0 0 0 0 0 0"), read).find("the house rules are"),
              std::string::npos);
}

TEST_F(MatchSnapshotTest, EveryKindOfBrokenSnapshotIsRefusedWithItsReason) {
    const std::string good = QVCMatchSnapshot::of(*controller).write();
    const std::string pile = lineOf(good, "pile");
    // Skips the five characters of the keyword and its space, then takes the number up to the next
    // space.
    const std::string firstPileCard = pile.substr(5, pile.find(' ', 5) - 5);
    const std::string hand = lineOf(good, "hand");
    // Seven characters precede the first card: the keyword, a space, the seat's digit and a space.
    // The card's number ends at the slash before its colour.
    const std::string firstHandCard = hand.substr(7, hand.find('/', 7) - 7);
    const std::string round = lineOf(good, "round");
    const std::string random = lineOf(good, "random");
    // The hand's first card of a colour of its own, in the next colour.
    std::string recoloured = hand;
    for (std::size_t slash = recoloured.find('/'); slash != std::string::npos;
         slash = recoloured.find('/', slash + 1)) {
        char& colour = recoloured[slash + 1];
        // Colour 0 is passed over, as a card showing it has no colour of its own that could be
        // wrong.
        if (colour == '0') continue;
        // Moves to the next of the colours 1 to 4 and round again: 2 becomes 3, and 4 becomes 1,
        // as (3 + 1) % 4 is 0.
        colour = static_cast<char>('1' + (colour - '1' + 1) % 4);
        break;
    }

    // Most texts are the good one with a line or two changed, so the refusal can be traced to that
    // change. The reason is only a part of the message expected.
    struct Case {
        const char* what;
        std::string text;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"empty", "", "the snapshot is empty"},
        {"another text", "hello\n", "not a match snapshot"},
        {"a newer version", "spectra-match 5" + good.substr(good.find('\n')), "version 5, newer than this game's 4"},
        {"no version", "spectra-match x" + good.substr(good.find('\n')), "not a version"},
        {"cut at a line", good.substr(0, good.find("\nturn ") + 1), "cut short before its turn line"},
        {"cut without its end", good.substr(0, good.size() - 4), "cut short before its end line"},
        {"text after the end", good + "end\n", "text follows the snapshot's end"},
        {"a card the data has not", withLine(good, "pile", pile + " 9999"), "card 9999 is not in the card data"},
        {"a card in two places", withLine(good, "pile", pile + " " + firstHandCard),
         "card " + firstHandCard + " is in two places"},
        {"a card missing", withLine(good, "pile", "pile" + pile.substr(5 + firstPileCard.size())),
         "card " + firstPileCard + " is missing"},
        {"twisters in a match without", withLine(good, "options", "options 4 3 1 1 1 250"), "not in this match's deck"},
        {"a number card in another colour", withLine(good, "hand", recoloured), "has a colour not its own"},
        {"five cards on show", withLine(good, "shown", lineOf(good, "shown") + " 0/1/0"),
         "more than four cards on show"},
        {"more hands than seats", withLine(good, "discarded", lineOf(good, "hand") + "\n" + lineOf(good, "discarded")),
         "more hands than seats"},
        {"shown cards that are not the last discarded", withLine(good, "shown", "shown 0/1/start"),
         "the cards on show are not the last discarded"},
        {"a computer in the human's seat", withLine(good, "seat", "seat 1 0 0 Robin"), "seat 0 is the human's"},
        {"a seat that is not one", withLine(good, "round", "round 3 4" + round.substr(round.find(' ', 8))),
         "current seat \"4\" is not in 0 to 3"},
        {"a number with a leading zero", withLine(good, "round", "round 03" + round.substr(7)), "round \"03\""},
        {"an even random increment", withLine(good, "random", random.substr(0, random.size() - 1) + "2"),
         "increment is even"},
        {"the human's turn kept in another's", withLine(good, "table", "table 1 -1"), "in another's turn"},
        {"a colour asked for a card of the pile",
         withLine(withLine(good, "round", "round 3 0" + round.substr(round.find(' ', 8))), "table",
                  "table 0 " + firstPileCard),
         "no wild of the human's"},
        {"a tally short of a seat", withLine(good, "tally", "tally 0 1/2/0 0/0/0 0/0/0"), "the tally is"},
        {"a seat's tally of two counts", withLine(good, "tally", "tally 0 1/2 0/0/0 0/0/0 0/0/0"), "a seat's tally"},
        {"a negative tally", withLine(good, "tally", "tally 0 1/-2/0 0/0/0 0/0/0 0/0/0"), "cards drawn"},
        {"a seen group without its kinds", withLine(good, "random", "seen 1 7\n" + random), "a seen group is"},
        {"a seen group of kinds no card has", withLine(good, "random", "seen 1 7/FFFFFFFFFFFFFF\n" + random),
         "a seen group is"},
        {"what a seat that is not one was seen holding", withLine(good, "random", "seen 4 7/1\n" + random),
         "seen seat \"4\""},
        {"two seen lines of one seat", withLine(good, "random", "seen 1 7/1\nseen 1 2/3\n" + random), "two seen lines"},
        {"no house line", withLine(good, "house", ""), "line 3 is not the house line"},
        {"a house rule neither off nor on", withLine(good, "house", "house 1 2 0 0 0 0 0 0 0 0 0"), "stacking \"2\""},
        {"a moment neither off nor on", withLine(good, "house", "house 1 1 0 1 0 0 0 0 3 0 0"), "jump-in open \"3\""},
        {"a draw stacked without stacking", withLine(good, "house", "house 1 0 2 0 0 0 0 0 0 0 0"),
         "stacked without stacking"},
        {"a challenge without the rule", withLine(good, "house", "house 0 0 4 0 0 0 1 0 0 0 0"), "open to a challenge"},
        {"a challenge of two cards", withLine(good, "house", "house 0 0 2 0 0 1 1 0 0 0 0"), "open to a challenge"},
        {"a bluff kept without a challenge", withLine(good, "house", "house 0 0 0 0 0 1 0 1 0 0 0"), "a bluff is kept"},
        {"a jump-in without the rule", withLine(good, "house", "house 0 0 0 0 0 0 0 0 0 1 0"), "a jump-in without"},
        {"a swap asked without seven-zero", withLine(good, "house", "house 0 0 0 0 0 0 0 0 0 0 1"),
         "a swap is asked without"},
        {"a house line of one rule", withLine(good, "house", "house 1"), "the house line is"},
        {"a house line of no rules", withLine(good, "house", "house"), "the house line is"},
        {"a target of the other condition", withLine(good, "options", "options 4 3 1 2 2 250"),
         "the target does not fit the win condition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QVCMatchSnapshot read;
        std::string why = QVCMatchSnapshot::read(c.text, read);
        // Refusals come in two steps. read judges the text by itself; what it accepts is then held
        // against the card data, which is needed to tell, for instance, that card 9999 does not
        // exist.
        if (why.empty()) why = read.refusalFor(*controller->getGameInfo()->cardManager->getCardData());
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        // A reason stays on one line, even where the broken text has several.
        EXPECT_EQ(why.find('\n'), std::string::npos);

        // The controller refuses it whole: no match, nothing told to the screen.
        engine::LogCapture log;
        RecordingScreen refused;
        // A new controller for each case, so that a null game below means nothing was built from
        // this text.
        engine::RefPtr<QVCSinglePlayerGameController> fresh = QVCSinglePlayerGameController::create(settings, nullptr);
        EXPECT_FALSE(fresh->initWithDelegateFromSnapshot(&refused, c.text));
        // The controller has to give the same reason as the two steps above.
        EXPECT_NE(fresh->getDataError().find(c.reason), std::string::npos) << fresh->getDataError();
        EXPECT_EQ(fresh->getGameInfo(), nullptr);
        EXPECT_TRUE(refused.reports.empty());
    }
}

}  // namespace
