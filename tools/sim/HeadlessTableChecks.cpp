// The headless table's checks. After every move: what the move changed (the cards that moved, the
// hands they left or joined, the pile and discard record counts, the seats, turn and direction).
// The whole deck, card by card, at each round's start and end and after moves drawn at random
// under the match's seed, so that a fault the move checks cannot see is still found in the round.
#include <span>
#include <string>

#include "rules/QVCGameLogic.h"
#include "tools/sim/HeadlessTable.h"

namespace sim {

// Holds the game's state against the hand counts and expected values the table keeps from the
// reports and the rules. The checks of a hand, a play and a draw work on the cards concerned,
// while the count check only adds up the deck and turns to the card-by-card pass when a sum is
// off. handCounts_ must be up to date before any of them runs, as the hands are measured by it.
// The move checks do nothing once failure_ is set.
void HeadlessTable::checkAfterMove() {
    if (!setup_.checkInvariants || !failure_.empty()) return;
    const int n = game_->getTotalPlayerCount();
    if (n != 2 && n != 4) return fail("a match of " + std::to_string(n) + " players");
    for (int seat = 0; seat < n; ++seat) {
        auto* player = game_->players->objectAtIndexAs<QVCPlayerInfo>(static_cast<std::size_t>(seat));
        if (static_cast<int>(player->seqNo) != seat) return fail("seat numbers are out of order");
        // With expectedProtected_ at -1 no seat matches, so every flag must be 0: one left up too
        // long fails just like a missing one.
        if (player->twisterProtection != (seat == expectedProtected_ ? 1 : 0)) {
            return fail("seat " + std::to_string(seat) + " has protection " +
                        std::to_string(player->twisterProtection) + " where the rules give " +
                        std::to_string(seat == expectedProtected_ ? 1 : 0));
        }
        if (player->score < previousScores_[seat]) return fail("a score went down");
    }
    const int current = static_cast<int>(game_->currentPlayerSeq);
    if (current < 0 || current >= n) return fail("the current seat is not a seat");
    if (game_->gameDirection != expectedDirection_) return fail("the direction is not the one the rules give");
    checkCardCounts();
    // At one in 64, a draw of 128 runs the full pass, while 130 leaves 2 and does not.
    if (setup_.wholeDeckCheckOneIn > 0 && drawFrom(checkState_) % setup_.wholeDeckCheckOneIn == 0) {
        checkCardPartition();
    }
}

void HeadlessTable::checkCardCounts() {
    // Every card of the round's deck is in exactly one of the pile, the hands and the discard
    // record, so a card dealt twice, dealt unseen or lost changes a sum here at once.
    const QVCCardManager* deck = game_->cardManager;
    // Say the deck has 108 cards: 79 in the pile, 28 in play and 1 discarded add up. If a card
    // then reaches a hand without a report, the total is still 108, and only the second
    // comparison, 29 in play against 28 shown, catches it.
    const std::size_t inPlay = deck->getNumberOfCardsUnderPlay();
    const std::size_t total = deck->getIndexOfCardsInPile().size() + inPlay + deck->getIndexOfCardsDiscarded().size();
    int shown = 0;
    for (int count : handCounts_) shown += count;
    if (total != deckSize_) {
        return failNamingTheCard("the pile, the hands and the discard record hold " + std::to_string(total) +
                                 " cards of a deck of " + std::to_string(deckSize_));
    }
    if (inPlay != static_cast<std::size_t>(shown)) {
        return failNamingTheCard(std::to_string(inPlay) + " cards are in play where the reports add up to " +
                                 std::to_string(shown));
    }
}

// A negative seat is passed over without a failure. A seat without a hand counts as holding 0
// cards, which passes only when the reports also come to 0. With gone left null, no card in the
// hand matches it.
void HeadlessTable::checkHand(int seat, const QVCCardInfo* gone) {
    if (!setup_.checkInvariants || !failure_.empty() || seat < 0) return;
    const QVCString* owner = game_->players->objectAtIndexAs<QVCPlayerInfo>(static_cast<std::size_t>(seat))->playerId;
    const QVCHand* hand = game_->cardManager->getHandOfPlayer(owner);
    const int held = hand ? static_cast<int>(hand->size()) : 0;
    if (held != handCounts_[seat]) {
        return failNamingTheCard("seat " + std::to_string(seat) + " holds " + std::to_string(held) +
                                 " cards where the reports add up to " + std::to_string(handCounts_[seat]));
    }
    if (!hand) return;
    for (const QVCCardInfo* card : *hand) {
        if (card == gone) return fail("the played card " + describe(card) + " is still in its hand");
        if (!sameText(card->playerId, owner)) return fail("a card in the hand of seat " + std::to_string(seat) +
                                                          " belongs to " + describeOwner(card));
        if (card->location != QVCCardInfo::kLocationInPlay) return fail("a card in a hand is marked discarded");
        if (!isOfThisDeck(card->index)) {
            return fail("card " + std::to_string(card->index) + " in a hand is not of this round's deck");
        }
    }
}

// The top card is an object and the discard record a list of indices, so each is compared on its
// own. The player's count must already be lowered when this runs: after a play from 5 cards it has
// to be 4.
void HeadlessTable::checkPlayedCard(const QVCCardInfo* card, int seat) {
    if (!setup_.checkInvariants || !failure_.empty()) return;
    const QVCCardManager* deck = game_->cardManager;
    if (deck->getTopDiscardedCard() != card) return fail("the played card is not on top of the pile");
    if (card->location != QVCCardInfo::kLocationDiscarded) return fail("the played card is not marked discarded");
    const std::span<const CardIndex> record = deck->getIndexOfCardsDiscarded();
    if (record.empty() || record.back() != card->index) {
        return fail("the played card " + describe(card) + " is not the last in the discard record");
    }
    checkHand(seat, card);
}

void HeadlessTable::checkDrawnCards(const engine::Array* cards, int seat) {
    if (!setup_.checkInvariants || !failure_.empty()) return;
    // A deal appends the cards to the drawer's hand, in the order dealt.
    const QVCHand* hand =
        seat < 0 ? nullptr
                 : game_->cardManager->getHandOfPlayer(
                       game_->players->objectAtIndexAs<QVCPlayerInfo>(static_cast<std::size_t>(seat))->playerId);
    const std::size_t held = hand ? hand->size() : 0;
    // Also stops an unknown seat or a missing hand, where held is 0, before the subtraction wraps
    // and the null hand is read. With no cards drawn the loop below reads nothing.
    if (held < cards->count()) return failNamingTheCard("drawn cards are not in play");
    const std::size_t first = held - cards->count();
    // With 7 cards held after a draw of 2, first is 5 and entries 5 and 6 must be the drawn cards.
    for (std::size_t k = 0; k < cards->count(); ++k) {
        auto* card = cards->objectAtIndexAs<QVCCardInfo>(k);
        if ((*hand)[first + k] != card) return failNamingTheCard("a drawn card is not in play");
        if (!isOfThisDeck(card->index)) {
            return fail("card " + std::to_string(card->index) + " drawn is not of this round's deck");
        }
    }
    checkHand(seat);
}

void HeadlessTable::checkPileDraw(const engine::Array* cards) {
    if (!setup_.checkInvariants || !failure_.empty()) return;
    // Read after the draw, so a draw that took the last card counts as dry too.
    const bool dry = game_->cardManager->getIndexOfCardsInPile().empty();
    const std::size_t drawn = cards->count();
    if (!game_->houseRules.drawToPlay) {
        if (drawn != 1 && !(drawn == 0 && dry)) fail("a draw from the pile dealt " + std::to_string(drawn) + " cards");
        return;
    }
    const QVCGameLogic* logic = QVCGameLogic::getInstance();
    // Written as k + 1 < drawn because drawn - 1 would wrap for an empty draw. Of 3 cards, the
    // first two must not fit and the third is judged below. The top card must still be the one the
    // draw was made against.
    for (std::size_t k = 0; k + 1 < drawn; ++k) {
        if (logic->canBePlayed(cards->objectAtIndexAs<QVCCardInfo>(k), game_)) {
            return fail("drawing to play went on past a playable card");
        }
    }
    const bool endsPlayable = drawn > 0 && logic->canBePlayed(cards->objectAtIndexAs<QVCCardInfo>(drawn - 1), game_);
    if (!endsPlayable && !dry) fail("drawing to play stopped without a playable card while the pile held cards");
}

void HeadlessTable::checkCardPartition() {
    const QVCCardManager* deck = game_->cardManager;
    // Raising the stamp makes older marks stale without clearing seen_: a card marked 41 is unmet
    // in pass 42. When the counter wraps to 0, old marks could match again, so they are wiped and
    // counting restarts at 1.
    if (++stamp_ == 0) {
        seen_.assign(seen_.size(), 0);
        stamp_ = 1;
    }
    std::size_t met = 0;
    for (const CardIndex index : deck->getIndexOfCardsInPile()) {
        if (!meetCard(index, "the pile", met)) return;
    }
    int counts[4] = {0, 0, 0, 0};
    for (const QVCHand& hand : deck->getHands()) {
        for (const QVCCardInfo* card : hand) {
            if (!meetCard(card->index, "a hand", met)) return;
            // Counted by the owner written on the card, not by the hand it lies in; checkHand ties
            // those two together.
            const int seat = seatOf(card->playerId);
            if (seat < 0) return fail("a card in play belongs to nobody");
            if (card->location != QVCCardInfo::kLocationInPlay) return fail("a card in a hand is marked discarded");
            ++counts[seat];
        }
    }
    for (const CardIndex index : deck->getIndexOfCardsDiscarded()) {
        if (!meetCard(index, "the discard record", met)) return;
    }
    // Strangers and repeats have already returned, so met counts distinct cards of the deck: a
    // full count means each was found exactly once.
    if (met != deckSize_) {
        return fail(std::to_string(deckSize_ - met) + " cards of the deck are nowhere");
    }
    for (int seat = 0; seat < 4; ++seat) {
        if (counts[seat] != handCounts_[seat]) {
            return fail("seat " + std::to_string(seat) + " holds " + std::to_string(counts[seat]) +
                        " cards where the reports add up to " + std::to_string(handCounts_[seat]));
        }
    }
}

bool HeadlessTable::misplaced(int index, const char* where) {
    if (!isOfThisDeck(index)) {
        fail(std::string("card ") + std::to_string(index) + " in " + where + " is not of this round's deck");
    } else {
        fail(std::string("card ") + std::to_string(index) + " is in two places (again in " + where + ")");
    }
    return false;
}

// Runs the full pass whatever wholeDeckCheckOneIn says, and takes nothing from checkState_, so the
// choice of later moves to check is not shifted.
void HeadlessTable::failNamingTheCard(const std::string& what) {
    // The whole deck names the card or the seat at fault where it can; the sum is the fallback.
    checkCardPartition();
    fail(what);
}

std::string HeadlessTable::describeOwner(const QVCCardInfo* card) const {
    const int seat = seatOf(card->playerId);
    return seat >= 0 ? "seat " + std::to_string(seat) : std::string("nobody");
}

}  // namespace sim
