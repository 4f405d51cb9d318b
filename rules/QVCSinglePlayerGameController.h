// A match of the human (seat 0) against one or three computers: builds the match, applies every
// play, pass and draw through the shared rules, drives the computers with a short thinking delay,
// and tells the game screen what happened. It never animates: after each report it waits for the
// screen's call saying the matching animation is over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/RefPtr.h"
#include "rules/ExpertMemory.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCGameController.h"
#include "rules/QVCMatchEvents.h"
#include "rules/QVCMatchSnapshot.h"
#include "rules/QVCSinglePlayerSettings.h"
#include "rules/QVCString.h"

// The game screen as the controller sees it. Every call arrives synchronously from inside a
// controller operation; the screen must not call back into the controller from inside one, only
// from its animation-finished handlers on later frames.
class SinglePlayerGUIUpdatesProtocol {
public:
    virtual ~SinglePlayerGUIUpdatesProtocol() = default;

    // kGameStateNewRound: lay out and deal, then onAllCardDistributionComplete();
    // kGameStateRoundEnded: show the scores, then onGameRoundEndUIUpdateComplete();
    // kGameStateEnded: the match is over.
    virtual void onGameStateChanged(GameState state) = 0;
    // The card (a wild already coloured) goes to the discard pile, then playCard(card).
    virtual void onCardPlayedForComputer(QVCString* playerId, QVCCardInfo* card) = 0;
    // The dealt cards (possibly none when the deck has run dry) go into the player's hand, then
    // onUIDrawCardComplete(). The list is the controller's, filled anew for every draw: copy it
    // to keep it past the call.
    virtual void onDrawCards(engine::Array* cards, QVCString* playerId) = 0;
    virtual void onCurrentPlayerSeqChanged() = 0;
    virtual void onMessageDisplayForState(InfoMessageType type, QVCString* playerId) = 0;
    virtual void onGameDirectionChanged() = 0;
    virtual void showPassOptionsForCurrentPlayer() = 0;
    virtual void onUserUnderTwisterProtection(QVCString* playerId) = 0;
    // A saved match was read back: lay the table out from the match record as it stands (the
    // hands, the cards on show, the seats, the turn and direction). Nothing is dealt and no answer
    // is awaited; a computer's turn under way goes on through update().
    virtual void onMatchRestored() {}
    // The human owes `owed` cards (gameInfo's stackedDraw) and may answer them: with stacking by a
    // card of the top card's value when it holds one (playCard), by challenging a lone draw four
    // when gameInfo's drawFourChallengeable (challengeDrawFour()), or by taking them
    // (takeStackedDraw()).
    virtual void onDrawOwed(QVCString* playerId, int owed) {
        (void)playerId;
        (void)owed;
    }
    // A draw four was challenged: caught, its player draws four and the challenger keeps its turn;
    // else the challenger draws six. The draw's report follows.
    virtual void onChallengeResolved(QVCString* challengerId, bool caught) {
        (void)challengerId;
        (void)caught;
    }
    // The player jumps in out of turn, now the current player: a computer's card then comes as
    // onCardPlayedForComputer; the human's is the one the table handed to jumpIn().
    virtual void onJumpIn(QVCString* playerId) { (void)playerId; }
    // The human played a seven with seven-zero at a table of four: the turn waits for
    // swapHandsWith(seat).
    virtual void onChooseSwapTarget(QVCString* playerId) { (void)playerId; }
    // The two players' hands changed owners (every card's playerId too); or, with a zero, every
    // hand went on to the next player in the direction of play. The controller goes on at once:
    // the table lays the hands out again as they now are.
    virtual void onHandsSwapped(QVCString* first, QVCString* second) {
        (void)first;
        (void)second;
    }
    virtual void onHandsPassedOn() {}
};

class QVCSinglePlayerGameController : public QVCGameController {
public:
    static constexpr const char* kComputerNamesFile = "playernames.plist";
    // Thinking time a computer waits before it moves: strictly more than this many seconds.
    static constexpr float kThinkingSeconds = 1.0f;
    // Draws of a computer's name before one is made up: a names file with too few distinct names
    // must not hang the deal.
    static constexpr int kNameDrawLimit = 32;

    // A new autoreleased controller reading its options from settings and reporting the start of
    // the match to events (may be null). Neither is owned; both must outlive the controller.
    static QVCSinglePlayerGameController* create(QVCSinglePlayerSettings& settings, QVCMatchEvents* events);

    // Builds and starts the match; the delegate (not retained) hears kGameStateInit and then
    // kGameStateNewRound before this returns. A tryout match draws its options at random. False
    // without a delegate, and when the card data cannot make a match: then the delegate hears
    // nothing and getDataError() names the file and the reason, for the screen to show.
    bool initWithDelegate(SinglePlayerGUIUpdatesProtocol* delegate, bool tryout);
    // The same match as a saved snapshot left it (see QVCMatchSnapshot) instead of a new deal; the
    // delegate then hears onMatchRestored(), and no match start is reported. False, with
    // getDataError() giving the reason and nothing built, without a delegate, for a text that is
    // not a sound snapshot, or for one the card data in use cannot have made.
    bool initWithDelegateFromSnapshot(SinglePlayerGUIUpdatesProtocol* delegate, std::string_view snapshot);
    const std::string& getDataError() const { return dataError_; }

    // Who sits where in the next match dealt: seat k's person by name, or "" for a computer. Two or
    // four seats, and the plan's length is the match's; the names must be distinct. Without a plan
    // the human named by the settings sits in seat 0 against computers.
    void setSeatPlan(std::vector<std::string> peopleBySeat);
    // Hands a seat to a computer (its person left) or back to its person. On the seat's own turn,
    // with the controller idle and no report awaiting an answer, a computer takes that turn:
    // drewThisTurn says its person had already drawn (draw and play), so it plays or passes.
    void setSeatPlayedByComputer(PlayerSequence seat, bool computer, bool drewThisTurn);

    // The per-frame step: advances a pending computer turn.
    void update(float deltaTime) override;

    void onUIDrawCardComplete() override;
    void onGameRoundEndUIUpdateComplete() override;
    void onUIPlayerPassedTurnComplete() override;
    void onAllCardDistributionComplete() override;
    void playCard(QVCCardInfo* card) override;
    void passTheTurn() override;
    void drawCardsForOtherPlayer(int count, QVCString* playerId) override;
    void drawCardsFromPileForCurrentPlayer() override;
    void drawCardsForCurrentPlayer(int count) override;

    // The house rules' answers of the human.
    // Whether the human may play this card of its hand now, out of turn, as the twin of the top
    // card just played while a computer is still thinking over its move.
    bool canJumpIn(const QVCCardInfo* card) const;
    // Plays it so (after the table has shown it landing): the turn jumps to the human first.
    void jumpIn(QVCCardInfo* card);
    // Challenges the draw four owed by the current player.
    void challengeDrawFour();
    // The seat whose hand the human takes for its own after its seven; any seat but its own.
    void swapHandsWith(PlayerSequence seat);

    void setGameState(GameState state);
    // Moves the turn on after the card (null for a pass or a draw) and starts its forced draw.
    void setNextPlayerSequenceWithLastPlayedCard(QVCCardInfo* card);
    void computerMakeYourMove();

    GameSinglePlayerMode getSinglePlayerMode() const { return singlePlayerMode_; }
    ComputerTurnState getComputerTurnState() const { return computerTurnState_; }
    bool getIsPassApplicable() const { return isPassApplicable_; }
    float getThinkingTime() const { return thinkingTime_; }
    // What the expert computers have seen of the hidden hands in this round. Kept only while
    // someone plays as the expert: the match's computers, or the human seat when its caller plays
    // it so (the simulator's); every other match skips the bookkeeping.
    const expert::Memory& getExpertMemory() const { return expertMemory_; }
    void setHumanPlaysExpert(bool expert) { humanPlaysExpert_ = expert; }

protected:
    QVCSinglePlayerGameController(QVCSinglePlayerSettings& settings, QVCMatchEvents* events);

private:
    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    void initGame();
    // From a snapshot already checked against the card data.
    void restoreMatch(const QVCMatchSnapshot& snapshot, QVCCardData* data);
    void makePlayers();
    // A computer's name drawn from the names file's entries, distinct from every player already
    // seated.
    std::string drawComputerName(const engine::Dictionary* names, int seat);
    bool isNameTaken(const std::string& name) const;
    QVCPlayerInfo* currentPlayer() const;
    void dealAndShow(int count, QVCString* playerId);
    // With seven-zero, after a card left a hand that still holds some: a seven's swap or a zero's
    // passing on. False when the turn waits for the human's choice of a swap.
    bool tradeHandsAfter(QVCCardInfo* card);
    void swapHands(QVCPlayerInfo* first, QVCPlayerInfo* second);
    // The first computer after the next player that jumps in on the card just played, made the
    // current player; false when none does.
    bool computerJumpsIn(const QVCCardInfo* card);
    // What a computer owing draws does: stacks, challenges or takes them.
    void computerAnswersOwedDraw(QVCPlayerInfo* player);
    // Reports the cards in dealt_ as drawn by the player (none: the deck has run dry).
    void showDealt(QVCString* playerId);
    // For the expert computers: the player to move holds nothing that fits the top card.
    void seeNothingFitsForCurrentPlayer();

    QVCSinglePlayerSettings& settings_;  // not owned
    QVCMatchEvents* events_;             // not owned; null when nobody listens
    SinglePlayerGUIUpdatesProtocol* delegate_ = nullptr;  // the screen; not retained
    GameSinglePlayerMode singlePlayerMode_ = kGameMode4Players;
    ComputerTurnState computerTurnState_ = kComputerIdle;
    bool isPassApplicable_ = false;  // a computer that drew in draw-and-play mode passes next, never draws again
    float thinkingTime_ = 0.0f;      // seconds spent in kComputerThinking
    bool turnStaysAfterDraw_ = false;  // a caught draw four's penalty: the challenger keeps its turn
    std::string dataError_;          // why no match was made; "" once one was
    std::vector<std::string> seatPlan_;             // empty: the settings' human against computers
    bool expertWatches() const {
        return humanPlaysExpert_ || (gameInfo && gameInfo->complexity == kGameComplexityExpert);
    }

    expert::Memory expertMemory_;
    bool humanPlaysExpert_ = false;
    std::vector<QVCCardInfo*> dealt_;               // every deal's cards, kept for the next one
    std::vector<QVCCardInfo*> oneCard_;             // a draw's single card while drawing to play
    engine::RefPtr<engine::Array> drawnForScreen_;  // the same as the screen is shown them
};
