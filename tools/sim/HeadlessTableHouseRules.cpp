// The headless screen under the house rules: the human seat's answers to owed draws, its jump-ins
// and swaps, and the checks of every jump, trade of hands and challenge against the rules.
#include "tools/sim/HeadlessTable.h"

#include <algorithm>

#include "rules/QVCGameLogic.h"

// Makes the human seat's choices when draws are owed, a twin can be jumped in with or a swap is
// asked, and holds the controller's reports of such moments against the house rules. Expectations
// tie the two together: a play notes the trade or bluff that should follow, and the report
// handlers compare with it and set or clear what is due. The handlers never call the controller
// themselves. The trade handlers move handCounts_ along with the hands even when the checks are
// off. TRACE evaluates its arguments only when a trace is set.
#define TRACE(...)                                \
    do {                                          \
        if (setup_.trace) traceLine(__VA_ARGS__); \
    } while (0)

namespace sim {

namespace {

// The human seat's strength, for the choices a computer of that strength would make.
GameComplexity strengthOf(HumanPlay human) {
    switch (human) {
        case HumanPlay::Easy: return kGameComplexityEasy;
        case HumanPlay::Medium: return kGameComplexityMedium;
        // Hard and Expert end here. Random would too, but the callers below settle it with
        // drawFrom before asking for a strength.
        default: return kGameComplexityHard;
    }
}

}  // namespace

void HeadlessTable::forgetHouseRuleMoments() {
    // Nothing due is -1, because 0 is a real seat, the human's.
    expectedJumper_ = -1;
    expectedTrade_ = -1;
    expectedBluff_ = false;
    challengeDraw_ = false;
    penaltyKeepsTurn_ = false;
    jumpDecided_ = false;
}

// A seven or zero played as the last card leaves 0 cards and so trades nothing. expectedBluff_ is
// written only for a draw four under the challenge rule and otherwise keeps its old value.
void HeadlessTable::expectHouseRulesAfter(const QVCCardInfo* card, int player, int left) {
    expectedTrade_ = -1;
    if (game_->houseRules.sevenZero && left > 0 && (card->value == kCardValue7 || card->value == kCardValue0)) {
        expectedTrade_ = static_cast<int>(card->value);
    }
    if (card->value == kCardValueDraw4 && game_->houseRules.challenge) {
        // Held a card of the colour in force, by the colours the cards were dealt with.
        const QVCCardInfo* top = game_->cardManager->getTopDiscardedCard();
        // This is the colour the draw four was played on only while the card beneath it is still
        // on top. Without a top card, or with a black one, red is used.
        const CardColor inForce = top && top->color != kCardColorBlack ? top->color : kCardColorRed;
        const QVCHand* hand = handOfSeat(player);
        // Wild cards do not count, whatever their colour. On a blue top card, holding a blue 2
        // makes it a bluff; holding only a red 9 and a wild does not.
        expectedBluff_ = hand && std::any_of(hand->begin(), hand->end(), [&](const QVCCardInfo* held) {
                             return held != card && held->value < kCardValueWild && held->color == inForce;
                         });
    }
}

void HeadlessTable::humanAnswersOwedDraw() {
    const int top = topValue();
    const bool canStack = game_->houseRules.stacking && top >= 0 && seatHolds(0, static_cast<CardValue>(top));
    // Stacking comes first, a challenge is weighed only when no card is stacked, and taking the
    // draws is what remains. The random human therefore spends a number on a challenge only when
    // one is possible.
    QVCCardInfo* answer = canStack ? humanStackAnswer() : nullptr;
    if (answer) {
        playCard(answer);
    } else if (game_->drawFourChallengeable && humanChallenges()) {
        TRACE("  %-10s challenges", nameOf(0).c_str());
        controller_->challengeDrawFour();
    } else {
        controller_->takeStackedDraw();
    }
    if (setup_.checkInvariants) checkAfterMove();
}

bool HeadlessTable::humanChallenges() {
    if (setup_.human == HumanPlay::Random) return drawFrom(humanState_) % 2 == 0;
    return QVCGameLogic::getInstance()->challengesDrawFour(game_, strengthOf(setup_.human));
}

void HeadlessTable::humanMayJumpIn() {
    if (jumpDecided_) return;
    const QVCHand* hand = handOfSeat(0);
    if (!hand) return;
    QVCCardInfo* twin = nullptr;
    for (QVCCardInfo* card : *hand) {
        if (controller_->canJumpIn(card)) twin = card;
    }
    if (!twin) return;
    // Set for a refusal too. A fresh coin toss on each of three frames would turn an even chance
    // into 7 in 8. Without a twin the flag stays down and the next call looks again.
    jumpDecided_ = true;
    QVCString* self = game_->getPlayerInfoForSeqNo(kPlayerSequenceFirst)->playerId;
    const bool jumps = setup_.human == HumanPlay::Random
                           ? drawFrom(humanState_) % 2 == 0
                           : QVCGameLogic::getInstance()->getJumpInCard(self, game_, strengthOf(setup_.human)) != nullptr;
    // The logic's answer above serves only as yes or no; the card played is the twin found in the
    // hand.
    if (jumps) playCard(twin, true);
}

void HeadlessTable::humanChoosesSwap() {
    if (!game_->swapAsked) {
        fail("the human was to choose a swap nobody asked for");
        return;
    }
    const int n = game_->getTotalPlayerCount();
    QVCString* self = game_->getPlayerInfoForSeqNo(kPlayerSequenceFirst)->playerId;
    // With 4 players the draw modulo 3 gives 0 to 2, hence 1 to 3 steps and never the human's own
    // seat: a draw of 5 leaves 2 and goes 3 steps.
    const int target = setup_.human == HumanPlay::Random
                           ? nextSeat(0, game_->gameDirection, 1 + static_cast<int>(drawFrom(humanState_) %
                                                                                    static_cast<std::uint32_t>(n - 1)))
                           : static_cast<int>(QVCGameLogic::getInstance()->getSwapTarget(self, game_,
                                                                                         strengthOf(setup_.human)));
    // The seven then moves the turn on as any number card does.
    expectedSeat_ = nextSeat(0, game_->gameDirection, 1);
    expectedDirection_ = game_->gameDirection;
    // Must be set before the call, because onHandsSwapped compares it while swapHandsWith runs and
    // puts it back to -1, which is how the test below knows the swap was made.
    expectedTrade_ = kCardValue7;
    controller_->swapHandsWith(static_cast<PlayerSequence>(target));
    if (!setup_.checkInvariants) return;
    if (game_->swapAsked || expectedTrade_ >= 0) fail("the human's swap with seat " + std::to_string(target) + " was not made");
    if (expectedSeat_ >= 0) fail("the turn did not move on after the swap");
    checkAfterMove();
}

// Only checks; the choice is made in humanAnswersOwedDraw, which works out canStack the same way.
// Being asked with neither a card to stack nor a draw four to challenge is a failure.
void HeadlessTable::onDrawOwed(QVCString* playerId, int owed) {
    if (!setup_.checkInvariants) return;
    const int top = topValue();
    const bool canStack = game_->houseRules.stacking && top >= 0 && seatHolds(0, static_cast<CardValue>(top));
    if (seatOf(playerId) != 0 || game_->currentPlayerSeq != kPlayerSequenceFirst) {
        fail("draws were owed by seat " + std::to_string(seatOf(playerId)) + " out of the human's turn");
    } else if (owed != game_->stackedDraw || !(canStack || game_->drawFourChallengeable)) {
        fail("the human was asked to answer " + std::to_string(owed) + " owed cards it cannot answer");
    }
}

void HeadlessTable::onChallengeResolved(QVCString* challengerId, bool caught) {
    countTurn();
    const QVCCardInfo* drawFour = game_->cardManager->getTopDiscardedCard();
    const int challenger = seatOf(challengerId);
    const int culprit = drawFour ? seatOf(drawFour->playerId) : -1;
    TRACE("  %-10s challenges %s: %s", nameOf(challenger).c_str(), nameOf(culprit).c_str(), caught ? "caught" : "fair");
    challengeDraw_ = true;
    penaltyKeepsTurn_ = caught;
    // If seat 2 played the draw four and seat 3 challenges, caught makes 4 cards due from seat 2,
    // and fair makes 6 due from seat 3.
    expectedDrawer_ = caught ? culprit : challenger;
    expectedDrawCount_ = caught ? 4 : 6;
    if (!setup_.checkInvariants) return;
    if (!game_->houseRules.challenge || !drawFour || drawFour->value != kCardValueDraw4) {
        fail("a challenge without a draw four to challenge");
    } else if (challenger != static_cast<int>(game_->currentPlayerSeq)) {
        fail("seat " + std::to_string(challenger) + " challenged out of its turn");
    } else if (caught != expectedBluff_) {
        fail(std::string("a challenge was decided ") + (caught ? "caught" : "fair") + " against the cards held");
    }
}

void HeadlessTable::onJumpIn(QVCString* playerId) {
    const int seat = seatOf(playerId);
    TRACE("  %-10s jumps in", nameOf(seat).c_str());
    if (!setup_.checkInvariants) return;
    // The report has to come before the jumping card lands, while the top card is still the one
    // being matched and its twin is still held. Later, the top card would be the jumper's own.
    const QVCCardInfo* top = game_->cardManager->getTopDiscardedCard();
    if (!game_->houseRules.jumpIn || !game_->jumpInOpen || !top) {
        fail("a jump-in while none was open");
    } else if (seat == seatOf(top->playerId)) {
        fail("seat " + std::to_string(seat) + " jumped in on its own card");
    } else if (!QVCGameLogic::getInstance()->twinOfTopCard(playerId, game_)) {
        fail("seat " + std::to_string(seat) + " jumped in without the twin of " + describe(top));
    } else if (expectedJumper_ >= 0 && expectedJumper_ != seat) {
        fail("seat " + std::to_string(seat) + " jumped in where the human did");
    }
    expectedJumper_ = seat;
}

void HeadlessTable::onChooseSwapTarget(QVCString* playerId) {
    // With two players there is only one other hand and nothing to choose, so the question is
    // expected from three players up.
    if (setup_.checkInvariants &&
        (seatOf(playerId) != 0 || !game_->houseRules.sevenZero || game_->getTotalPlayerCount() < 3 || topValue() != kCardValue7)) {
        fail("a swap was asked of seat " + std::to_string(seatOf(playerId)) + " without a seven of its own");
    }
    queue_.push_back({Answer::SwapChosen, nullptr});
}

void HeadlessTable::onHandsSwapped(QVCString* first, QVCString* second) {
    const int a = seatOf(first);
    const int b = seatOf(second);
    TRACE("  %-10s swaps hands with %s", nameOf(a).c_str(), nameOf(b).c_str());
    if (setup_.checkInvariants) {
        const QVCCardInfo* top = game_->cardManager->getTopDiscardedCard();
        if (expectedTrade_ != kCardValue7 || a == b || a < 0 || b < 0 || !top || seatOf(top->playerId) != a) {
            fail("hands were swapped without a seven of the first player's");
            return;
        }
    }
    expectedTrade_ = -1;
    // The counts follow the hands: 2 and 6 become 6 and 2. With the checks off an unknown player,
    // -1, can get this far and must not index the array.
    if (a >= 0 && b >= 0) std::swap(handCounts_[a], handCounts_[b]);
}

void HeadlessTable::onHandsPassedOn() {
    TRACE("  every hand passes on");
    if (setup_.checkInvariants && expectedTrade_ != kCardValue0) fail("hands were passed on without a zero");
    expectedTrade_ = -1;
    const int n = game_->getTotalPlayerCount();
    int before[4];
    std::copy(std::begin(handCounts_), std::end(handCounts_), std::begin(before));
    // Reading from the copy keeps each count intact: with play running up the seats, 3, 5, 2, 7
    // becomes 7, 3, 5, 2, where moving them in place would leave 3 everywhere.
    for (int seat = 0; seat < n; ++seat) handCounts_[nextSeat(seat, game_->gameDirection, 1)] = before[seat];
}

}  // namespace sim
