// A game screen without a screen: it hears every report of the single-player controller, answers
// each one on a later step (never from inside the controller's call), plays the human seat through
// the calls the table makes, and, when asked, checks after every move that the match is sound.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCSinglePlayerGameController.h"

namespace sim {

// How the human seat chooses: like a computer of that strength, or any playable card at random.
enum class HumanPlay { Easy, Medium, Hard, Random, Expert };

// What one match did.
struct SimulatedMatch {
    int rounds = 0;
    std::int64_t turns = 0;       // plays, chosen draws and passes
    std::int64_t cardsDrawn = 0;  // every card dealt after the opening hands
    std::int64_t frames = 0;
    int winnerSeat = -1;          // of the match
    int roundWins[4] = {0, 0, 0, 0};
    int scores[4] = {0, 0, 0, 0};

    bool operator==(const SimulatedMatch&) const = default;
};

class HeadlessTable : public SinglePlayerGUIUpdatesProtocol {
public:
    // The controller sums a computer's thinking time in single precision; far shorter frames stop
    // adding up before the second is over, and the computer would never move.
    static constexpr float kShortestFrameTime = 0.001f;
    // What the controller decides never depends on the frame time, only how many frames a
    // computer thinks for; a frame longer than the thinking time ends it in one, the fewest there
    // are. The default, so that a run steps no frames it does not need.
    static constexpr float kFewestFramesTime = 2 * QVCSinglePlayerGameController::kThinkingSeconds;

    struct Setup {
        HumanPlay human = HumanPlay::Random;
        std::uint64_t humanSeed = 0;  // the random human's own choices; never the deck's
        float frameTime = kFewestFramesTime;  // seconds per step handed to the controller; kShortestFrameTime at least
        int turnCap = 5000;           // a round longer than this is reported as broken
        bool checkInvariants = true;
        // Besides each round's start and end, the whole deck is checked after one move in this
        // many, drawn under the match's seed; 0: only the moves' own checks between.
        std::uint32_t wholeDeckCheckOneIn = 64;
        std::FILE* trace = nullptr;   // play by play, when given
    };

    explicit HeadlessTable(const Setup& setup);

    // Builds the match with the controller and plays it to its end. False when an invariant
    // broke, a round ran past the turn cap or the match stalled; failure() says which.
    bool playMatch(QVCSinglePlayerGameController* controller);
    // The same in parts: build the match (the controller must outlive the table's use of it),
    // then play one round at a time. Each is false once the match is broken.
    bool begin(QVCSinglePlayerGameController* controller);
    bool playRound();
    // Plays on to the match's end (after begin or resume); false once the match is broken.
    bool playOn();
    // Plays on until at least this many frames have run and nothing waits for an answer, or the
    // match is over or broken: the first quiet step from that frame.
    void playToAQuietStepFrom(std::int64_t frame);
    bool isOver() const { return over_; }
    // Nothing waits for an answer: no report of the controller's is still being shown.
    bool isQuiet() const { return queueHead_ == queue_.size(); }
    // Goes on with the match a snapshot left, read into the controller, in place of the table
    // before that took it: the table's own count of the match so far and its random streams are
    // handed over, and everything it knows of the match is laid out anew from the match record.
    // False when the controller refused the snapshot.
    bool resume(QVCSinglePlayerGameController* controller, std::string_view snapshot, const HeadlessTable& before);

    const SimulatedMatch& record() const { return record_; }
    const std::string& failure() const { return failure_; }

    // One frame: the oldest pending answer (or else the human's move when it is due), then the
    // controller's per-frame step while a computer's turn is under way. False once the match is
    // over or broken.
    bool step();

    void onGameStateChanged(GameState state) override;
    void onCardPlayedForComputer(QVCString* playerId, QVCCardInfo* card) override;
    void onDrawCards(engine::Array* cards, QVCString* playerId) override;
    void onCurrentPlayerSeqChanged() override;
    void onMessageDisplayForState(InfoMessageType type, QVCString* playerId) override;
    void onGameDirectionChanged() override;
    void showPassOptionsForCurrentPlayer() override;
    void onUserUnderTwisterProtection(QVCString* playerId) override;
    void onMatchRestored() override;
    void onDrawOwed(QVCString* playerId, int owed) override;
    void onChallengeResolved(QVCString* challengerId, bool caught) override;
    void onJumpIn(QVCString* playerId) override;
    void onChooseSwapTarget(QVCString* playerId) override;
    void onHandsSwapped(QVCString* first, QVCString* second) override;
    void onHandsPassedOn() override;

private:
    enum class Answer : std::uint8_t { DealShown, CardLanded, DrawShown, RoundEndShown, SwapChosen };
    struct Pending {
        Answer answer;
        engine::RefPtr<QVCCardInfo> card;  // the card to play, for CardLanded
    };

    // Performs the oldest pending answer.
    void answerNext();
    void perform(Answer answer, QVCCardInfo* card);
    // Asked only with nothing left to answer and the controller idle.
    bool humanIsDue() const;
    void humanMove();
    QVCCardInfo* humanChoice();
    // The human's answer to draws stacked on it: a card of the top card's value, or null to take them.
    QVCCardInfo* humanStackAnswer();
    // Draws owed by the human: stacked on, challenged or taken.
    void humanAnswersOwedDraw();
    bool humanChallenges();
    // While a computer thinks over its move: the human's twin of the card just played, jumped in
    // with or let go, decided once per card.
    void humanMayJumpIn();
    void humanChoosesSwap();
    // After a play: what the house rules make of it, for the checks.
    void expectHouseRulesAfter(const QVCCardInfo* card, int player, int left);
    void forgetHouseRuleMoments();
    bool seatHolds(int seat, CardValue value) const;
    const QVCHand* handOfSeat(int seat) const;
    // The value of the top card; -1 without one.
    int topValue() const;
    // The table's own playCard: the card leaves the hand shown, then the controller is told (out
    // of turn, the human's jump-in).
    void playCard(QVCCardInfo* card, bool jumpingIn = false);

    int seatOf(const QVCString* playerId) const;
    int nextSeat(int from, int direction, int steps) const;
    bool oneFrame();  // step() itself
    void beginRound();
    // Marks the cards of the round's deck (the pile, the hands and the discard record) and counts them.
    void markDeck();
    void learnSeats();
    void checkAfterMove();
    void checkCardCounts();
    // The seat's whole hand against the reports; gone is a card that has just left it.
    void checkHand(int seat, const QVCCardInfo* gone = nullptr);
    void checkPlayedCard(const QVCCardInfo* card, int seat);
    void checkDrawnCards(const engine::Array* cards, int seat);
    // A draw from the pile: one card, or with draw to play every card up to the first that fits
    // the top card; fewer only from a dry pile.
    void checkPileDraw(const engine::Array* cards);
    void checkCardPartition();
    // Marks the card met by the whole-deck check; false (the match failed) when it is not of the
    // deck or was met already.
    bool meetCard(int index, const char* where, std::size_t& met) {
        const auto at = static_cast<std::size_t>(index);
        if (!isOfThisDeck(index) || seen_[at] == stamp_) return misplaced(index, where);
        seen_[at] = stamp_;
        ++met;
        return true;
    }
    bool misplaced(int index, const char* where);
    void failNamingTheCard(const std::string& what);
    bool isOfThisDeck(int index) const {
        const auto at = static_cast<std::size_t>(index);
        return index >= 0 && at < inDeck_.size() && inDeck_[at];
    }
    std::string describeOwner(const QVCCardInfo* card) const;
    void fail(const std::string& what);
    void countTurn();
    void traceLine(const char* format, ...) __attribute__((format(printf, 2, 3)));
    std::string describe(const QVCCardInfo* card) const;
    std::string nameOf(int seat) const;
    // splitmix64: the table's own streams never touch the deck's random numbers.
    static std::uint32_t drawFrom(std::uint64_t& state);

    Setup setup_;
    QVCSinglePlayerGameController* controller_ = nullptr;  // not owned; the caller keeps it alive
    QVCGameInfo* game_ = nullptr;                           // the controller's, not owned
    engine::AutoreleasePool& pool_ = engine::AutoreleasePool::shared();  // drained after every frame
    std::vector<Pending> queue_;
    std::size_t queueHead_ = 0;

    SimulatedMatch record_;
    std::string failure_;
    bool over_ = false;
    bool roundOver_ = false;
    bool dealShown_ = false;   // onAllCardDistributionComplete sent for this round
    bool humanDrew_ = false;   // the human drew in this turn (draw and play): play or pass now
    bool inOwnCall_ = false;   // a draw reported now was forced by a card, not chosen
    int turnsThisRound_ = 0;
    std::uint64_t humanState_ = 0;
    std::uint64_t checkState_ = 0;  // when the whole deck is checked

    // What the rules say should happen next, for the checks.
    int handCounts_[4] = {0, 0, 0, 0};  // as shown: opening hands, draws and plays reported
    // The seats' own id objects, which nearly every report names: found without the list.
    const QVCString* seatIds_[4] = {nullptr, nullptr, nullptr, nullptr};
    int expectedDirection_ = 0;
    int expectedProtected_ = -1;
    int expectedSeat_ = -1;           // seat due at the next onCurrentPlayerSeqChanged; -1: none due
    int expectedDrawer_ = -1;         // seat due to draw in the forced draw now under way
    int expectedStack_ = 0;           // cards the play under way stacks on its victim
    int expectedDrawCount_ = 0;       // cards due in that forced draw (fewer only from a dry pile)
    int expectedJumper_ = -1;         // seat due at the onCurrentPlayerSeqChanged of a jump-in
    int expectedTrade_ = -1;          // 7 or 0: the hands a seven or zero with seven-zero trades
    bool expectedBluff_ = false;      // the draw four just played was played holding the colour
    bool challengeDraw_ = false;      // the draw now due is a challenge's
    bool penaltyKeepsTurn_ = false;   // a caught draw four's draw: the challenger keeps the turn
    bool jumpDecided_ = false;        // the human's jump-in on the card last played is decided
    int previousScores_[4] = {0, 0, 0, 0};
    std::vector<std::uint32_t> seen_;  // per card index: the stamp of the last check that met it
    std::vector<std::uint8_t> inDeck_;  // per card index: 1 when dealt or in the pile at the round's start
    std::size_t deckSize_ = 0;
    std::uint32_t stamp_ = 0;
};

}  // namespace sim
