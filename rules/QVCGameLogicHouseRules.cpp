// The computers' choices that only the house rules ask for.
#include "rules/QVCGameLogic.h"

#include "engine/core/Random.h"

namespace {

// Medium's coin for a house rule's chance.
bool mediumTakesIt() { return engine::random::arc4random() % 2 == 1; }

}  // namespace

bool QVCGameLogic::challengesDrawFour(const QVCGameInfo* gameInfo, GameComplexity complexity) const {
    // A null game, a game with no deck and an empty discard pile all end in a null card, so the
    // next line answers false for each of them.
    const QVCCardInfo* drawFour = gameInfo && gameInfo->cardManager ? gameInfo->cardManager->getTopDiscardedCard() : nullptr;
    if (!drawFour || !gameInfo->drawFourChallengeable) return false;
    switch (complexity) {
        case kGameComplexityEasy:
            return false;
        case kGameComplexityMedium:
            return mediumTakesIt();
        default:
            // The hand counted is that of whoever played the draw four, read from the discarded
            // card, and not that of the computer deciding. With exactly four cards left it
            // challenges, with three it does not.
            return gameInfo->cardManager->getTotalNumberOfCardsForPlayer(drawFour->playerId) >= 4;
    }
}

QVCCardInfo* QVCGameLogic::twinOfTopCard(const QVCString* playerId, const QVCGameInfo* gameInfo) const {
    const QVCCardInfo* top = gameInfo && gameInfo->cardManager ? gameInfo->cardManager->getTopDiscardedCard() : nullptr;
    const QVCHand* hand = top ? gameInfo->cardManager->getHandOfPlayer(playerId) : nullptr;
    // The hand's count by value answers first, so the cards are walked only when one of that value
    // is there.
    if (!hand || !canBeJumpedOn(top->value) || !hand->holds(top->value)) return nullptr;
    for (QVCCardInfo* card : *hand) {
        if (card->value == top->value && card->color == top->color) return card;
    }
    return nullptr;
}

QVCCardInfo* QVCGameLogic::getJumpInCard(const QVCString* playerId, const QVCGameInfo* gameInfo,
                                         GameComplexity complexity) const {
    QVCCardInfo* twin = twinOfTopCard(playerId, gameInfo);
    if (!twin) return nullptr;
    switch (complexity) {
        case kGameComplexityEasy:
            return nullptr;
        case kGameComplexityMedium:
            // The coin is thrown only once a twin is found, so a jump-in that is not possible
            // draws no random number.
            return mediumTakesIt() ? twin : nullptr;
        default:
            return twin;
    }
}

PlayerSequence QVCGameLogic::getSwapTarget(const QVCString* playerId, const QVCGameInfo* gameInfo,
                                           GameComplexity complexity) const {
    const QVCPlayerInfo* self = gameInfo ? gameInfo->getPlayerInfoForPlayerId(playerId) : nullptr;
    const int n = gameInfo ? gameInfo->getTotalPlayerCount() : 0;
    if (!self || n < 2) return self ? self->seqNo : kPlayerSequenceFirst;
    // Going backwards is written as n - 1 steps forward, which keeps the remainder from going
    // negative: with four players, seat 0 and reversed play, (0 + 3) % 4 gives seat 3.
    const int step = gameInfo->gameDirection == 0 ? 1 : n - 1;
    const auto seatAfter = [&](int steps) {
        return static_cast<PlayerSequence>((static_cast<int>(self->seqNo) + steps * step) % n);
    };
    switch (complexity) {
        case kGameComplexityEasy:
            return seatAfter(1);
        case kGameComplexityMedium:
            // The remainder runs from 0 to n - 2, so one to n - 1 steps are taken and the player
            // never picks itself.
            return seatAfter(1 + static_cast<int>(engine::random::arc4random() % static_cast<std::uint32_t>(n - 1)));
        default: {
            PlayerSequence smallest = seatAfter(1);
            int fewest = -1;
            for (int k = 1; k < n; ++k) {
                const PlayerSequence seat = seatAfter(k);
                const QVCPlayerInfo* other = gameInfo->getPlayerInfoForSeqNo(seat);
                const int cards = other ? gameInfo->cardManager->getTotalNumberOfCardsForPlayer(other->playerId) : 0;
                // Strictly fewer keeps the earlier seat on a tie: hands of 5, 3 and 3 in playing
                // order give the second.
                if (other && (fewest < 0 || cards < fewest)) {
                    fewest = cards;
                    smallest = seat;
                }
            }
            return smallest;
        }
    }
}
