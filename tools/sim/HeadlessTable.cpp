// The headless screen: answers, the human seat, and the checks made after every move.
#include "tools/sim/HeadlessTable.h"

#include <algorithm>
#include <cstdarg>

#include "rules/QVCGameLogic.h"

// The trace's texts are built only when a trace is written.
#define TRACE(...)                                \
    do {                                          \
        if (setup_.trace) traceLine(__VA_ARGS__); \
    } while (0)

namespace sim {

namespace {

const char* colourName(CardColor color) {
    switch (color) {
        case kCardColorBlack: return "black";
        case kCardColorGreen: return "green";
        case kCardColorRed: return "red";
        case kCardColorYellow: return "yellow";
        case kCardColorBlue: return "blue";
    }
    return "?";
}

const char* stateName(GameState state) {
    switch (state) {
        case kGameStateInit: return "init";
        case kGameStateNewRound: return "new round";
        case kGameStateActive: return "active";
        case kGameStateEnded: return "match over";
        case kGameStateRoundEnded: return "round over";
    }
    return "?";
}

}  // namespace

// begin() seeds the human's stream again, so a table used for several matches starts each with the
// same random numbers.
HeadlessTable::HeadlessTable(const Setup& setup) : setup_(setup), humanState_(setup.humanSeed) {}

// Inline in the table's own loops: a run steps about three frames a turn.
[[gnu::always_inline]] inline bool HeadlessTable::oneFrame() {
    if (over_ || !failure_.empty()) return false;
    // At most one queued answer is performed a frame, oldest first. The human is considered only
    // with the queue empty and the computer idle, so a move never overtakes a card or a draw still
    // waiting to be shown.
    if (queueHead_ < queue_.size()) {
        answerNext();
    } else if (controller_->getComputerTurnState() == kComputerIdle) {
        // Nothing to answer and no computer under way: the human moves, or nobody can.
        if (humanIsDue()) {
            humanMove();
        } else {
            fail("the match stalled: nothing to answer, nobody due to move");
        }
    }
    // The controller's per-frame step; an idle controller has nothing in it to advance. A computer
    // thinking over the card just played leaves the human a moment to jump in on it.
    if (!over_ && failure_.empty() && controller_->getComputerTurnState() != kComputerIdle) {
        if (game_->jumpInOpen && isQuiet()) humanMayJumpIn();
        // Asked again because humanMayJumpIn() may have failed the match or played a card, after
        // which the computer may no longer be thinking.
        if (failure_.empty() && controller_->getComputerTurnState() != kComputerIdle) {
            controller_->update(setup_.frameTime);
        }
    }
    // The frame in which the match ends or breaks is counted too; the calls refused at the top are
    // not.
    ++record_.frames;
    pool_.drain();
    return !over_ && failure_.empty();
}

bool HeadlessTable::step() { return oneFrame(); }

bool HeadlessTable::playMatch(QVCSinglePlayerGameController* controller) {
    if (begin(controller)) playOn();
    pool_.drain();
    return failure_.empty();
}

bool HeadlessTable::playOn() {
    while (oneFrame()) {
    }
    return failure_.empty();
}

// Stops at the first quiet step once the count has reached frame: asked for 100 with the table
// busy until 103, it stops at 103. It also returns when the match ends or fails first, so a caller
// cannot take the return alone as proof of a quiet step.
void HeadlessTable::playToAQuietStepFrom(std::int64_t frame) {
    while (record_.frames < frame || !isQuiet()) {
        if (!oneFrame()) return;
    }
}

// The end of a round sets roundOver_ while its RoundEndShown answer is still queued. The next call
// therefore begins by performing that answer, which lets the controller go on. After a finished or
// failed match the loop ends at once.
bool HeadlessTable::playRound() {
    roundOver_ = false;
    while (!roundOver_ && oneFrame()) {
    }
    return failure_.empty();
}

// Everything is reset before the controller is started, because its callbacks write to these same
// members. game_ stays null until onGameStateChanged() fetches it, and seatOf(), nameOf() and
// fail() allow for that.
bool HeadlessTable::begin(QVCSinglePlayerGameController* controller) {
    controller_ = controller;
    game_ = nullptr;
    queue_.clear();
    queueHead_ = 0;
    record_ = SimulatedMatch{};
    failure_.clear();
    over_ = false;
    dealShown_ = false;
    humanDrew_ = false;
    humanState_ = setup_.humanSeed;
    // The complement of the seed gives this stream a start of its own, so numbers drawn from it
    // leave the human's sequence unchanged.
    checkState_ = ~setup_.humanSeed;
    expectedSeat_ = -1;
    expectedDrawer_ = -1;
    forgetHouseRuleMoments();
    for (int& score : previousScores_) score = 0;

    roundOver_ = false;
    // Written as a negated >= so that a NaN frame time is refused as well.
    if (!(setup_.frameTime >= kShortestFrameTime)) {
        fail("a frame time of " + std::to_string(setup_.frameTime) + " s is shorter than " +
             std::to_string(kShortestFrameTime) + " s: a computer would never end its thinking");
        return false;
    }
    controller_->setHumanPlaysExpert(setup_.human == HumanPlay::Expert);
    if (!controller_->initWithDelegate(this, false)) {
        fail(controller_->getDataError().empty() ? "the controller refused the table" : controller_->getDataError());
    }
    return failure_.empty();
}


void HeadlessTable::answerNext() {
    // Answering may queue more, so the entry is read first; its reference keeps the card alive
    // until the queue is emptied.
    const Pending& next = queue_[queueHead_++];
    perform(next.answer, next.card);
    // Answered entries stay in place and only the head moves on. With two entries the first answer
    // moves it to 1 and the second clears both, unless answering has queued a third. The entry
    // must not be used here any more, as queueing may have moved it.
    if (queueHead_ == queue_.size()) {
        queue_.clear();
        queueHead_ = 0;
    }
}

// Stands in for the screen: each answer tells the controller at once what a real table would
// report after its animation or dialog. A computer's card, queued by onCardPlayedForComputer(),
// reaches playCard() from here.
void HeadlessTable::perform(Answer answer, QVCCardInfo* card) {
    switch (answer) {
        case Answer::DealShown:
            dealShown_ = true;
            controller_->onAllCardDistributionComplete();
            break;
        case Answer::CardLanded:
            playCard(card);
            break;
        case Answer::DrawShown: {
            // A caught draw four's player draws in the challenger's turn, which then begins again.
            const bool keepsTurn = penaltyKeepsTurn_;
            // The flag holds for one draw, so it is cleared before the controller is called and
            // can start something new.
            penaltyKeepsTurn_ = false;
            const bool drawOnly = game_->drawMode == kGameDrawModeDrawOnly && !keepsTurn;
            const int current = static_cast<int>(game_->currentPlayerSeq);
            // Set before the call, because onCurrentPlayerSeqChanged() runs inside it, compares
            // the seat and puts the expectation back to -1. A value still at 0 or above afterwards
            // means that no turn change came. From seat 3 of four in direction 0 the turn is due
            // at (3 + 1) % 4 = 0.
            if (drawOnly) expectedSeat_ = nextSeat(current, game_->gameDirection, 1);
            if (keepsTurn) expectedSeat_ = current;
            controller_->onUIDrawCardComplete();
            if (setup_.checkInvariants) {
                if (drawOnly && expectedSeat_ >= 0) fail("draw only: the turn did not move on after a draw");
                if (keepsTurn && expectedSeat_ >= 0) fail("the challenger who caught a draw four lost the turn");
                if (!drawOnly && static_cast<int>(game_->currentPlayerSeq) != current) {
                    fail("the drawing player (or a challenger who caught a draw four) lost the turn");
                }
                checkAfterMove();
            }
            break;
        }
        case Answer::SwapChosen:
            humanChoosesSwap();
            break;
        case Answer::RoundEndShown:
            controller_->onGameRoundEndUIUpdateComplete();
            break;
    }
}

// The human sits at seat 0. A round is played in the new round state, so the state alone does not
// show that the deal is over; dealShown_ does.
bool HeadlessTable::humanIsDue() const {
    return dealShown_ && game_->gameState == kGameStateNewRound && game_->currentPlayerSeq == kPlayerSequenceFirst;
}

// The order matters: an open swap question comes first, then owed draws, and only then a free
// choice of card. With no card to play the human draws; once the draw is shown a later frame
// chooses again, and in draw and play mode a second miss passes. In other modes humanDrew_ stays
// false, so a human who keeps the turn draws again until a card fits.
void HeadlessTable::humanMove() {
    if (game_->swapAsked) {
        humanChoosesSwap();  // a match continued while the human was choosing
        return;
    }
    if (game_->stackedDraw > 0) {
        humanAnswersOwedDraw();
        return;
    }
    if (QVCCardInfo* card = humanChoice()) {
        playCard(card);
        return;
    }
    if (humanDrew_) {
        // Draw and play: a drawn card that does not fit ends the turn with a pass.
        TRACE("  %-10s passes", nameOf(0).c_str());
        controller_->passTheTurn();
    } else {
        controller_->drawCardsFromPileForCurrentPlayer();
    }
    // Reached only after a draw or a pass; playCard() does its own checks.
    if (setup_.checkInvariants) checkAfterMove();
}

const QVCHand* HeadlessTable::handOfSeat(int seat) const {
    const QVCPlayerInfo* player = game_->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat));
    return player ? game_->cardManager->getHandOfPlayer(player->playerId) : nullptr;
}

bool HeadlessTable::seatHolds(int seat, CardValue value) const {
    const QVCHand* hand = handOfSeat(seat);
    return hand && hand->holds(value);
}

// Gives -1 while nothing is discarded, so callers can compare without testing for a card.
int HeadlessTable::topValue() const {
    const QVCCardInfo* top = game_->cardManager->getTopDiscardedCard();
    return top ? static_cast<int>(top->value) : -1;
}

// Null means that the human takes the owed draws. Expert answers them with the same logic as Hard.
QVCCardInfo* HeadlessTable::humanStackAnswer() {
    QVCString* self = game_->getPlayerInfoForSeqNo(kPlayerSequenceFirst)->playerId;
    switch (setup_.human) {
        case HumanPlay::Easy:
            return QVCGameLogic::getInstance()->getStackAnswer(self, game_, kGameComplexityEasy);
        case HumanPlay::Medium:
            return QVCGameLogic::getInstance()->getStackAnswer(self, game_, kGameComplexityMedium);
        case HumanPlay::Hard:
        case HumanPlay::Expert:
            return QVCGameLogic::getInstance()->getStackAnswer(self, game_, kGameComplexityHard);
        case HumanPlay::Random:
            break;
    }
    // Half the time the draws are taken; else the first card that answers them, coloured at random.
    if (drawFrom(humanState_) % 2 == 0) return nullptr;
    const QVCHand* hand = handOfSeat(0);
    if (!hand) return nullptr;
    for (QVCCardInfo* card : *hand) {
        if (static_cast<int>(card->value) != topValue()) continue;
        // The colour must be set before the card is played, since playCard() refuses a black card
        // that names a colour. The remainder plus one gives 1 to 4: a draw of 6 leaves 2 and picks
        // colour 3.
        if (namesAColour(card->value)) {
            card->updateColorInfoForSpecialCard(static_cast<CardColor>(1 + drawFrom(humanState_) % 4));
        }
        return card;
    }
    return nullptr;
}

// Null means that no card is to be played, and humanMove() then draws or passes. Random play takes
// its numbers from humanState_ alone, so the same seed over the same game makes the same choices.
QVCCardInfo* HeadlessTable::humanChoice() {
    QVCGameLogic* logic = QVCGameLogic::getInstance();
    QVCString* self = game_->getPlayerInfoForSeqNo(kPlayerSequenceFirst)->playerId;
    switch (setup_.human) {
        case HumanPlay::Easy:
            return logic->getNextCardForEasyMode(self, game_);
        case HumanPlay::Medium:
            return logic->getNextCardForMediumMode(self, game_);
        case HumanPlay::Hard: {
            const int next = nextSeat(0, game_->gameDirection, 1);
            return logic->getNextCardForHardMode(self, game_, game_->getPlayerInfoForSeqNo(
                                                                  static_cast<PlayerSequence>(next))->playerId);
        }
        case HumanPlay::Expert:
            return logic->getNextCardForExpertMode(self, game_, controller_->getExpertMemory(), humanDrew_);
        case HumanPlay::Random: {
            const std::vector<QVCCardInfo*>& valid = logic->validCardsThatCanBePlayed(self, game_);
            // Also keeps the remainder below from dividing by zero.
            if (valid.empty()) return nullptr;
            QVCCardInfo* card = valid[drawFrom(humanState_) % valid.size()];
            // The colour chooser of the table.
            if (namesAColour(card->value)) {
                card->updateColorInfoForSpecialCard(static_cast<CardColor>(1 + drawFrom(humanState_) % 4));
            }
            return card;
        }
    }
    return nullptr;
}

// The human's and the computers' cards both come through here. What the rules demand is worked out
// from the state before the play and kept in the expected members. During the controller's call
// the callbacks compare against them and reset them to -1, so whatever is still set afterwards did
// not happen. The checks of the card itself come first and return before any count changes.
void HeadlessTable::playCard(QVCCardInfo* card, bool jumpingIn) {
    const int n = game_->getTotalPlayerCount();
    // A jump-in comes out of turn, so its seat is read from the card's owner instead of the
    // current player.
    const int player = jumpingIn ? seatOf(card->playerId) : static_cast<int>(game_->currentPlayerSeq);
    if (setup_.checkInvariants) {
        if (jumpingIn && !controller_->canJumpIn(card)) {
            fail("the human jumped in with " + describe(card) + ", which may not jump in");
            return;
        }
        if (seatOf(card->playerId) != player) {
            fail("a card of seat " + std::to_string(seatOf(card->playerId)) + " played in the turn of seat " +
                 std::to_string(player));
            return;
        }
        if (!QVCGameLogic::getInstance()->canBePlayed(card, game_)) {
            fail("an unplayable card was played: " + describe(card));
            return;
        }
        if (namesAColour(card->value) && card->color == kCardColorBlack) {
            fail("a wild card was played without a colour");
            return;
        }
        // Owed draws can be answered only under the stacking rule and only with the value on top:
        // a draw two on a draw two, never a draw four on it.
        if (game_->stackedDraw > 0 && (!game_->houseRules.stacking || static_cast<int>(card->value) != topValue())) {
            fail("owed draws were answered with " + describe(card));
            return;
        }
    }
    // The table keeps its own count of each hand, lowered before the controller acts. From here on
    // left is the hand after the play, and 0 means that the round must end.
    --handCounts_[player];
    countTurn();
    jumpDecided_ = false;
    const int left = handCounts_[player];
    TRACE("  %-10s plays %-16s (%d left)", nameOf(player).c_str(), describe(card).c_str(), left);

    // Noted before the call, as onUserUnderTwisterProtection() compares its player with this seat.
    if (card->value == kCardValueTwister) expectedProtected_ = player;
    // An emptied hand ends the round, so no next seat or draw is expected then.
    if (setup_.checkInvariants && left > 0) {
        int direction = game_->gameDirection;
        if (card->value == kCardValueReverse) direction = direction == 0 ? 1 : 0;
        expectedDirection_ = direction;
        // With two players a reverse gives the turn back to the one who played it. With four, a
        // reverse by seat 1 in direction 0 sends the turn to seat 0, and a skip by seat 1 sends it
        // to seat 3.
        if (card->value == kCardValueReverse && n == 2) {
            expectedSeat_ = player;
        } else {
            expectedSeat_ = nextSeat(player, direction, card->value == kCardValueSkip ? 2 : 1);
        }
        if (card->value == kCardValueDraw2) {
            const int victim = expectedSeat_;
            // Protection moves a draw two one seat on but leaves the turn alone: seat 1 plays it,
            // seat 2 is protected, seat 3 draws, and the turn still goes to seat 2. A draw four
            // takes no notice of protection.
            expectedDrawer_ = victim == expectedProtected_ ? nextSeat(victim, direction, 1) : victim;
        } else if (card->value == kCardValueDraw4) {
            expectedDrawer_ = expectedSeat_;
        }
        if (card->value == kCardValueDraw2 || card->value == kCardValueDraw4) {
            // Draws already owed are added: a draw two on 2 stacked cards makes 4, another makes
            // 6.
            expectedDrawCount_ = game_->stackedDraw + (card->value == kCardValueDraw2 ? 2 : 4);
        }
        // With stacking a victim holding a card of the value draws nothing yet: it may answer; so
        // may the victim of a lone draw four that can be challenged.
        const bool challengeable = card->value == kCardValueDraw4 && game_->houseRules.challenge &&
                                   game_->stackedDraw == 0;
        // Only the seat next in turn may answer. When protection has moved the draw elsewhere the
        // two seats differ, and the cards are dealt at once instead of being stacked.
        if (expectedDrawer_ >= 0 && expectedDrawer_ == expectedSeat_ &&
            ((game_->houseRules.stacking && seatHolds(expectedSeat_, card->value)) || challengeable)) {
            expectedDrawer_ = -1;
            expectedStack_ = expectedDrawCount_;
        }
        if (game_->houseRules.sevenZero || game_->houseRules.challenge) expectHouseRulesAfter(card, player, left);
    }

    // Lets onDrawCards() tell a draw forced by this card from one a player makes in its own turn.
    // It must be cleared right after the call, or later draws would pass as forced.
    inOwnCall_ = true;
    if (jumpingIn) {
        // A jump-in changes the turn twice, first to the jumper and then on to expectedSeat_; this
        // marks the first change.
        expectedJumper_ = player;
        controller_->jumpIn(card);
    } else {
        controller_->playCard(card);
    }
    inOwnCall_ = false;

    if (!setup_.checkInvariants) return;
    // An open swap question holds back the turn and the trade, so neither is missed while
    // swapAsked is set.
    if (left > 0 && expectedSeat_ >= 0 && !game_->swapAsked) fail("the turn did not move on after " + describe(card));
    if (expectedTrade_ >= 0 && !game_->swapAsked) fail("no hands were traded after " + describe(card));
    if (expectedJumper_ >= 0) fail("the human's jump-in did not give it the turn");
    if (expectedDrawer_ >= 0) fail("no forced draw after " + describe(card));
    // A finished round counts as having nothing stacked, because no stack was expected for an
    // emptied hand.
    if (expectedStack_ != (left > 0 ? game_->stackedDraw : 0)) {
        fail(std::to_string(game_->stackedDraw) + " cards stacked after " + describe(card) + " where the rules give " +
             std::to_string(expectedStack_));
    }
    expectedStack_ = 0;
    if (left == 0 && game_->gameState != kGameStateRoundEnded && game_->gameState != kGameStateEnded) {
        fail("an emptied hand did not end the round");
    }
    checkPlayedCard(card, player);
    checkAfterMove();
}

// The answers that follow a state are queued, not given here, so the controller is not called back
// from inside its own notification. The end of a round and the end of the match share the scoring;
// they part only at the bottom.
void HeadlessTable::onGameStateChanged(GameState state) {
    game_ = controller_->getGameInfo();
    TRACE("[%s]", stateName(state));
    switch (state) {
        case kGameStateNewRound:
            beginRound();
            queue_.push_back({Answer::DealShown, nullptr});
            break;
        case kGameStateRoundEnded:
        case kGameStateEnded: {
            roundOver_ = true;
            const int winner = seatOf(game_->lastRoundWinnerId);
            if (winner < 0) {
                fail("a round ended without a winner");
                return;
            }
            ++record_.roundWins[winner];
            if (setup_.checkInvariants) checkCardPartition();
            const int n = game_->getTotalPlayerCount();
            for (int seat = 0; seat < n; ++seat) {
                const int score = game_->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat))->score;
                record_.scores[seat] = score;
                // Scores are compared with those after the previous round: only the winner's may
                // change, and none may fall.
                if (setup_.checkInvariants && score < previousScores_[seat]) fail("a score went down");
                if (setup_.checkInvariants && seat != winner && score != previousScores_[seat]) {
                    fail("a score changed for a player who did not win the round");
                }
                previousScores_[seat] = score;
            }
            TRACE("round %d won by %s, scores %d / %d / %d / %d", game_->roundNumber, nameOf(winner).c_str(),
                  record_.scores[0], record_.scores[1], record_.scores[2], record_.scores[3]);
            if (state == kGameStateEnded) {
                if (setup_.checkInvariants && record_.scores[winner] < game_->typeDetails) {
                    fail("the match ended below the target");
                }
                record_.winnerSeat = winner;
                // Makes oneFrame() refuse further frames. Nothing is queued, as a finished match
                // has no next round to ask for.
                over_ = true;
            } else {
                queue_.push_back({Answer::RoundEndShown, nullptr});
            }
            break;
        }
        default:
            break;
    }
}

// Runs before the deal is shown, so humanIsDue() holds the human back until DealShown is answered.
// The expectations are emptied too, since one left from the last round would be held against the
// first move of this one.
void HeadlessTable::beginRound() {
    learnSeats();
    ++record_.rounds;
    turnsThisRound_ = 0;
    dealShown_ = false;
    humanDrew_ = false;
    expectedDirection_ = 0;
    expectedProtected_ = -1;
    expectedSeat_ = -1;
    expectedDrawer_ = -1;

    const int n = game_->getTotalPlayerCount();
    // All the counts are cleared, not just those of seats in use. Cards whose owner has no seat
    // are left out below.
    for (int& count : handCounts_) count = 0;
    const QVCCardManager* deck = game_->cardManager;
    // The table lays the hands out from the match record.
    for (const QVCHand& hand : deck->getHands()) {
        for (const QVCCardInfo* card : hand) {
            const int seat = seatOf(card->playerId);
            if (seat >= 0) ++handCounts_[seat];
        }
    }
    TRACE("round %d: %s opens, top %s", game_->roundNumber, nameOf(static_cast<int>(game_->currentPlayerSeq)).c_str(),
          describe(deck->getTopDiscardedCard()).c_str());
    if (!setup_.checkInvariants) return;

    // The round's deck: whatever is in the pile and the hands now; nothing is discarded yet.
    markDeck();
    for (const QVCHand& hand : deck->getHands()) {
        for (const QVCCardInfo* card : hand) {
            if (game_->twisterMode != kGameTwisterEnabled && card->value == kCardValueTwister) {
                fail("a twister was dealt with twister mode off");
            }
        }
    }
    if (!deck->getIndexOfCardsDiscarded().empty()) fail("a new round starts with discarded cards");
    for (int seat = 0; seat < n; ++seat) {
        if (handCounts_[seat] != QVCCardManager::kOpeningHandSize) fail("an opening hand is not seven cards");
    }
    // The opening card is already in this list while the list of discarded indexes, checked above,
    // is still empty. The size is tested first because front() needs a card to read.
    const std::span<QVCCardInfo* const> top = deck->getCardsDiscarded();
    if (top.size() != 1 || top.front()->value > kCardValue9) {
        fail("a round must start on one number card");
    }
    // Seat 0 opens the first round, and the winner of the last round opens each later one.
    const int opener = game_->roundNumber == 1 ? 0 : seatOf(game_->lastRoundWinnerId);
    if (static_cast<int>(game_->currentPlayerSeq) != opener) fail("the round is not opened by the right seat");
    checkAfterMove();
}

void HeadlessTable::markDeck() {
    // A card's index is its entry's own number, so the data's entries bound the record; an index
    // outside them is left unmarked, for the partition check to report.
    const QVCCardManager* deck = game_->cardManager;
    inDeck_.assign(deck->getNumberOfCardEntries(), 0);
    seen_.assign(inDeck_.size(), 0);
    stamp_ = 0;
    deckSize_ = 0;
    auto mark = [this](int index) {
        const auto at = static_cast<std::size_t>(index);
        if (index >= 0 && at < inDeck_.size()) inDeck_[at] = 1;
    };
    for (const CardIndex index : deck->getIndexOfCardsInPile()) mark(index);
    for (const QVCHand& hand : deck->getHands()) {
        for (const QVCCardInfo* card : hand) mark(card->index);
    }
    for (const CardIndex index : deck->getIndexOfCardsDiscarded()) mark(index);
    // The marks are 0 or 1, so the sum counts distinct indexes: a card listed both in a hand and
    // in the pile adds one, not two.
    for (std::uint8_t in : inDeck_) deckSize_ += in;
}

// The snapshot restores the controller's match; the table's own counts and random streams come
// from before, so the continued match goes on with the same numbers. Answers still waiting in the
// queue of before are not carried over.
bool HeadlessTable::resume(QVCSinglePlayerGameController* controller, std::string_view snapshot,
                           const HeadlessTable& before) {
    controller_ = controller;
    game_ = nullptr;
    queue_.clear();
    queueHead_ = 0;
    failure_.clear();
    over_ = false;
    roundOver_ = false;
    inOwnCall_ = false;
    // The table's own: what it has counted, its random streams, and where the human's turn is.
    record_ = before.record_;
    turnsThisRound_ = before.turnsThisRound_;
    humanState_ = before.humanState_;
    checkState_ = before.checkState_;
    dealShown_ = before.dealShown_;
    humanDrew_ = before.humanDrew_;
    controller_->setHumanPlaysExpert(setup_.human == HumanPlay::Expert);
    // The table's values are copied before this call because it reports back through
    // onMatchRestored(), which builds the hand counts and expectations from the restored match.
    if (!controller_->initWithDelegateFromSnapshot(this, snapshot)) fail(controller_->getDataError());
    // Copied only now, after onMatchRestored() has called forgetHouseRuleMoments().
    jumpDecided_ = before.jumpDecided_;
    return failure_.empty();
}

void HeadlessTable::onMatchRestored() {
    game_ = controller_->getGameInfo();
    learnSeats();
    TRACE("[restored]");
    const int n = game_->getTotalPlayerCount();
    for (int& count : handCounts_) count = 0;
    for (const QVCHand& hand : game_->cardManager->getHands()) {
        const int seat = seatOf(hand.owner());
        if (seat >= 0) handCounts_[seat] += static_cast<int>(hand.size());
    }
    // The restored match is taken as the starting point: its direction, protection and scores
    // become what later moves are compared with. Without the scores, the first round to end would
    // be measured against old ones.
    expectedDirection_ = game_->gameDirection;
    expectedProtected_ = -1;
    expectedSeat_ = -1;
    expectedDrawer_ = -1;
    forgetHouseRuleMoments();
    expectedBluff_ = game_->drawFourBluffed;  // as the draw four was played before the match was saved
    for (int seat = 0; seat < n; ++seat) {
        const QVCPlayerInfo* player = game_->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(seat));
        if (player->twisterProtection) expectedProtected_ = seat;
        previousScores_[seat] = player->score;
    }
    if (!setup_.checkInvariants) return;
    markDeck();
    checkCardCounts();
}

// The card is only queued here. It leaves the computer's hand when CardLanded is answered and
// playCard() runs, so until then the turn and the counts stay as they were.
void HeadlessTable::onCardPlayedForComputer(QVCString* playerId, QVCCardInfo* card) {
    if (!card) {
        fail("a computer played no card");
        return;
    }
    if (setup_.checkInvariants && (!sameText(playerId, card->playerId) ||
                                   seatOf(playerId) != static_cast<int>(game_->currentPlayerSeq))) {
        fail("a computer played a card out of turn or of another hand");
    }
    queue_.push_back({Answer::CardLanded, card});
}

// Tells three draws apart: one forced by a card or a challenge, the taking of stacked draws, and a
// plain draw from the pile. The last two use up a turn; a forced one belongs to the play that
// caused it.
void HeadlessTable::onDrawCards(engine::Array* cards, QVCString* playerId) {
    const int seat = seatOf(playerId);
    const auto drawn = static_cast<int>(cards->count());
    // Without the checks nothing is expected: a draw inside a play is that card's forced draw, as
    // is a challenge's.
    const bool forced = (inOwnCall_ || challengeDraw_) && (expectedDrawer_ >= 0 || !setup_.checkInvariants);
    // Holds for a single draw; left set, it would make the player's next own draw look forced.
    challengeDraw_ = false;
    if (setup_.checkInvariants) {
        const int due = forced ? expectedDrawer_ : static_cast<int>(game_->currentPlayerSeq);
        if (seat != due) {
            fail("seat " + std::to_string(seat) + " drew where seat " + std::to_string(due) + " was due");
            return;
        }
        for (engine::Ref* object : *cards) {
            auto* card = static_cast<QVCCardInfo*>(object);
            if (!sameText(card->playerId, playerId)) fail("a drawn card went to another hand");
            if (game_->twisterMode != kGameTwisterEnabled && card->value == kCardValueTwister) {
                fail("a twister was dealt with twister mode off");
            }
        }
    }
    if (forced) {
        // Tells playCard() that the forced draw took place.
        expectedDrawer_ = -1;
        // Fewer cards than due are accepted only if the draw emptied the pile: with 4 due and 3
        // left, 3 are right. Three with cards still in the pile is a failure, and so is any number
        // above 4.
        if (setup_.checkInvariants && drawn != expectedDrawCount_ &&
            !(drawn < expectedDrawCount_ && game_->cardManager->getIndexOfCardsInPile().empty())) {
            fail("a forced draw dealt " + std::to_string(drawn) + " cards where " + std::to_string(expectedDrawCount_) +
                 " were due");
        }
    } else if (game_->stackedDraw > 0) {
        // The draws stacked on the player, taken.
        countTurn();
        if (setup_.checkInvariants && drawn != game_->stackedDraw &&
            !(drawn < game_->stackedDraw && game_->cardManager->getIndexOfCardsInPile().empty())) {
            fail("seat " + std::to_string(seat) + " took " + std::to_string(drawn) + " cards of " +
                 std::to_string(game_->stackedDraw) + " stacked");
        }
    } else {
        countTurn();
        checkPileDraw(cards);
    }
    if (seat >= 0) handCounts_[seat] += drawn;
    checkDrawnCards(cards, seat);
    record_.cardsDrawn += drawn;
    // Only a draw in the human's own turn counts, since it decides between playing and passing in
    // humanMove(). A draw forced on seat 0 during another seat's turn must not make the human
    // pass.
    if (seat == 0 && game_->currentPlayerSeq == kPlayerSequenceFirst && game_->drawMode == kGameDrawModeDrawAndPlay) {
        humanDrew_ = true;
    }
    TRACE("  %-10s draws %d%s", nameOf(seat).c_str(), drawn, forced ? " (forced)" : "");
    queue_.push_back({Answer::DrawShown, nullptr});
}

// Each change of turn has to be announced beforehand in expectedSeat_ and uses it up, so a second,
// unannounced change fails as well. The human's draw is forgotten here, which lets it draw again
// in its next turn.
void HeadlessTable::onCurrentPlayerSeqChanged() {
    humanDrew_ = false;
    if (!setup_.checkInvariants) return;
    const int seat = static_cast<int>(game_->currentPlayerSeq);
    if (expectedJumper_ >= 0) {
        // The turn jumps first; the jumper's card then moves it on as any play does.
        if (seat != expectedJumper_) fail("a jump-in gave the turn to seat " + std::to_string(seat));
        // Returns with expectedSeat_ untouched: it belongs to the second change, which the
        // jumper's card causes.
        expectedJumper_ = -1;
        return;
    }
    if (expectedSeat_ < 0) {
        fail("the turn moved when nothing moved it");
    } else if (seat != expectedSeat_) {
        fail("the turn went to seat " + std::to_string(seat) + " where the rules give seat " +
             std::to_string(expectedSeat_));
    } else if (game_->gameDirection != expectedDirection_) {
        fail("the direction is " + std::to_string(game_->gameDirection) + " where the rules give " +
             std::to_string(expectedDirection_));
    }
    expectedSeat_ = -1;
}

void HeadlessTable::onMessageDisplayForState(InfoMessageType type, QVCString* playerId) {
    static const char* const kMessages[] = {"Draw2", "Draw4", "Skip", "Reverse", "Pass"};
    // The type itself indexes the names, so they must stand in the order of the enum; a type
    // outside the range is traced as "?".
    const bool known = type >= kInfoMessageDraw2 && type <= kInfoMessagePass;
    TRACE("  %-10s \"%s\"", nameOf(seatOf(playerId)).c_str(), known ? kMessages[type] : "?");
}

void HeadlessTable::onGameDirectionChanged() { TRACE("  direction now %d", game_->gameDirection); }

// Comes for the human's pass too, which humanMove() has already traced, so only other seats are
// traced here. The next seat is noted now for the turn change that follows.
void HeadlessTable::showPassOptionsForCurrentPlayer() {
    const int seat = static_cast<int>(game_->currentPlayerSeq);
    countTurn();
    if (seat != 0) TRACE("  %-10s passes", nameOf(seat).c_str());
    expectedSeat_ = nextSeat(seat, game_->gameDirection, 1);
    expectedDirection_ = game_->gameDirection;
}

// Plays, passes and unforced draws each count, so drawing and then passing makes two. The cap
// turns a round that would never end into a failure: with a cap of 500, turn 501 breaks the match.
void HeadlessTable::countTurn() {
    ++record_.turns;
    if (++turnsThisRound_ > setup_.turnCap) {
        fail("the round ran past " + std::to_string(setup_.turnCap) + " turns");
    }
}

void HeadlessTable::onUserUnderTwisterProtection(QVCString* playerId) {
    const int seat = seatOf(playerId);
    TRACE("  %-10s is protected", nameOf(seat).c_str());
    if (setup_.checkInvariants && seat != expectedProtected_) fail("protection went to the wrong player");
}

// Keeps the id pointers of up to four seats so that seatOf() can usually answer by comparing
// addresses. Seats without a player hold null.
void HeadlessTable::learnSeats() {
    const int n = std::min(game_->getTotalPlayerCount(), 4);
    for (int seat = 0; seat < 4; ++seat) {
        const auto at = static_cast<std::size_t>(seat);
        seatIds_[seat] = seat < n ? game_->players->objectAtIndexAs<QVCPlayerInfo>(at)->playerId.get() : nullptr;
    }
}

int HeadlessTable::seatOf(const QVCString* playerId) const {
    // A null id has to be turned away here, or it would match the null of an empty seat.
    if (!game_ || !playerId) return -1;
    for (int seat = 0; seat < 4; ++seat) {
        if (seatIds_[seat] == playerId) return seat;
    }
    // Reached when the pointer is not one of those kept: the players' present ids are compared
    // next, and the last resort is the game's own lookup. An unknown player gives -1.
    const int n = game_->getTotalPlayerCount();
    for (int seat = 0; seat < n; ++seat) {
        if (game_->players->objectAtIndexAs<QVCPlayerInfo>(static_cast<std::size_t>(seat))->playerId == playerId) {
            return seat;
        }
    }
    const QVCPlayerInfo* player = game_->getPlayerInfoForPlayerId(playerId);
    return player ? static_cast<int>(player->seqNo) : -1;
}

// In C++ the remainder of a negative number is negative, hence the added n: from seat 0 of four,
// one step in direction 1 gives -1, then 3. In direction 0, two steps from seat 3 give 5 % 4 = 1.
int HeadlessTable::nextSeat(int from, int direction, int steps) const {
    const int n = game_->getTotalPlayerCount();
    return direction == 0 ? (from + steps) % n : ((from - steps) % n + n) % n;
}

// Keeps the first failure only, since later ones often follow from it. It does not stop the
// caller, which must return by itself if it cannot go on; oneFrame() then runs no further frame.
// Before the game is known the round number is left out.
void HeadlessTable::fail(const std::string& what) {
    if (!failure_.empty()) return;
    failure_ = what;
    if (game_) failure_ += " (round " + std::to_string(game_->roundNumber) + ")";
    TRACE("BROKEN: %s", failure_.c_str());
}

// Needs an open trace file, which the TRACE macro checks before calling.
void HeadlessTable::traceLine(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::vfprintf(setup_.trace, format, args);
    va_end(args);
    std::fputc('\n', setup_.trace);
}

std::string HeadlessTable::describe(const QVCCardInfo* card) const {
    if (!card) return "nothing";
    std::string colour = colourName(card->color);
    switch (card->value) {
        case kCardValueSkip: return colour + " skip";
        case kCardValueReverse: return colour + " reverse";
        case kCardValueDraw2: return colour + " draw two";
        case kCardValueWild: return "wild, " + colour;
        case kCardValueDraw4: return "draw four, " + colour;
        // A twister takes its colour only once it is on the pile.
        case kCardValueTwister: return card->color == kCardColorBlack ? std::string("twister") : "twister, " + colour;
        default: return colour + " " + std::to_string(static_cast<int>(card->value));
    }
}

// Gives a copy, so the c_str() taken in a TRACE call stays valid until that call is done.
std::string HeadlessTable::nameOf(int seat) const {
    if (!game_ || seat < 0 || seat >= game_->getTotalPlayerCount()) return "?";
    return game_->players->objectAtIndexAs<QVCPlayerInfo>(static_cast<std::size_t>(seat))->playerId->getString();
}

// One step of the SplitMix64 generator. The state only advances by a fixed constant, wrapping at
// 64 bits, so any seed works, 0 included, and copying this one number is enough for resume() to
// continue a stream. The mixing is done on a copy, whose upper 32 bits are the result.
std::uint32_t HeadlessTable::drawFrom(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace sim
