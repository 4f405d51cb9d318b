// Playable cards, colour naming and the three strengths of computer play.
#include "rules/QVCGameLogic.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {

// The playable cards of one decision, in hand order. The choices run one at a time on the main
// thread, so one list serves them all without a new allocation per turn.
using CardList = std::vector<QVCCardInfo*>;

CardList& validScratch() {
    static auto* list = new CardList();
    return *list;
}

QVCCardInfo* topCard(const QVCGameInfo* gameInfo) {
    if (!gameInfo || !gameInfo->cardManager) return nullptr;
    return gameInfo->cardManager->getTopDiscardedCard();
}

template <typename Wanted>
QVCCardInfo* firstWhere(const CardList& cards, Wanted wanted) {
    for (QVCCardInfo* card : cards) {
        if (wanted(card)) return card;
    }
    return nullptr;
}

QVCCardInfo* firstOfValue(const CardList& cards, CardValue value) {
    return firstWhere(cards, [value](const QVCCardInfo* card) { return card->value == value; });
}

// The top card as the playability rule sees it. No starting card could be found: anything may
// open the pile. A special card that never got a colour plays as red.
struct Top {
    explicit Top(const QVCCardInfo* onTop)
        : card(onTop), color(onTop && onTop->color != kCardColorBlack ? onTop->color : kCardColorRed) {}
    bool takes(const QVCCardInfo* played) const {
        return !card || played->color == color || played->value == card->value || played->value == kCardValueDraw4 ||
               played->value == kCardValueWild || played->value == kCardValueTwister;
    }
    const QVCCardInfo* card;
    CardColor color;
};

// The player's cards that may go on the top card, in hand order (the hand is the cards in play
// owned by the player, in dealing order).
const CardList& collectValidCards(const QVCString* playerId, const QVCGameInfo* gameInfo) {
    CardList& valid = validScratch();
    valid.clear();
    if (!gameInfo || !gameInfo->cardManager) return valid;
    const QVCCardManager* deck = gameInfo->cardManager;
    ENGINE_LOG("discardedCards->count:%d", static_cast<int>(deck->getCardsDiscarded()->count()));
    const Top top(deck->getTopDiscardedCard());
    const std::vector<QVCCardInfo*>* hand = deck->getHandOfPlayer(playerId);
    if (!hand) return valid;
    for (QVCCardInfo* card : *hand) {
        if (top.takes(card)) valid.push_back(card);
    }
    return valid;
}

}  // namespace

QVCGameLogic* QVCGameLogic::getInstance() {
    // Lives until the process ends, as every service does.
    static QVCGameLogic* instance = new QVCGameLogic();
    return instance;
}

engine::Array* QVCGameLogic::getValidCardsThatCanBePlayed(const QVCString* playerId,
                                                          const QVCGameInfo* gameInfo) const {
    engine::Array* valid = engine::Array::create();
    for (QVCCardInfo* card : collectValidCards(playerId, gameInfo)) valid->addObject(card);
    return valid;
}

const std::vector<QVCCardInfo*>& QVCGameLogic::validCardsThatCanBePlayed(const QVCString* playerId,
                                                                         const QVCGameInfo* gameInfo) const {
    return collectValidCards(playerId, gameInfo);
}

bool QVCGameLogic::canBePlayed(const QVCCardInfo* card, const QVCGameInfo* gameInfo) const {
    if (!card || !gameInfo || !gameInfo->cardManager) return false;
    const QVCCardManager* deck = gameInfo->cardManager;
    const std::vector<QVCCardInfo*>* hand = deck->getHandOfPlayer(card->playerId);
    return hand && std::find(hand->begin(), hand->end(), card) != hand->end() &&
           Top(deck->getTopDiscardedCard()).takes(card);
}

CardColor QVCGameLogic::getNewColorChangeForCardsInHand(const QVCString* playerId,
                                                        const QVCGameInfo* gameInfo) const {
    int counts[5] = {0, 0, 0, 0, 0};
    if (gameInfo && gameInfo->cardManager) {
        if (const std::vector<QVCCardInfo*>* hand = gameInfo->cardManager->getHandOfPlayer(playerId)) {
            for (const QVCCardInfo* card : *hand) {
                if (card->color >= kCardColorGreen && card->color <= kCardColorBlue) ++counts[card->color];
            }
        }
    }
    ENGINE_LOG("Total Green: %d, Red: %d, Yellow: %d, Blue: %d", counts[kCardColorGreen], counts[kCardColorRed],
               counts[kCardColorYellow], counts[kCardColorBlue]);
    CardColor chosen = kCardColorGreen;
    for (CardColor color : {kCardColorRed, kCardColorYellow, kCardColorBlue}) {
        if (counts[color] > counts[chosen]) chosen = color;
    }
    ENGINE_LOG("Color Changes to :%d", static_cast<int>(chosen));
    return chosen;
}

QVCCardInfo* QVCGameLogic::withColorNamed(QVCCardInfo* card, const QVCString* playerId,
                                          const QVCGameInfo* gameInfo) const {
    if (card && namesAColour(card->value)) {
        card->updateColorInfoForSpecialCard(getNewColorChangeForCardsInHand(playerId, gameInfo));
    }
    return card;
}

QVCCardInfo* QVCGameLogic::followTopCard(const std::vector<QVCCardInfo*>& valid, const QVCCardInfo* top,
                                         const QVCString* playerId, const QVCGameInfo* gameInfo) const {
    if (top) {
        // Compared as stored: a black top card matches only black cards here.
        if (QVCCardInfo* card = firstWhere(valid, [top](const QVCCardInfo* c) { return c->color == top->color; })) {
            return withColorNamed(card, playerId, gameInfo);
        }
        if (!namesAColour(top->value)) {
            if (QVCCardInfo* card = firstOfValue(valid, top->value)) return card;
        }
    }
    if (QVCCardInfo* wild = firstOfValue(valid, kCardValueWild)) return withColorNamed(wild, playerId, gameInfo);
    return nullptr;
}

QVCCardInfo* QVCGameLogic::getNextCardForEasyMode(const QVCString* playerId, const QVCGameInfo* gameInfo) const {
    const CardList& valid = collectValidCards(playerId, gameInfo);
    if (valid.empty()) return nullptr;
    if (QVCCardInfo* card = followTopCard(valid, topCard(gameInfo), playerId, gameInfo)) return card;
    if (QVCCardInfo* twister = firstOfValue(valid, kCardValueTwister)) return twister;
    // A draw four only as the last resort; anything else valid was taken above.
    return withColorNamed(firstOfValue(valid, kCardValueDraw4), playerId, gameInfo);
}

QVCCardInfo* QVCGameLogic::getNextCardForMediumMode(const QVCString* playerId, const QVCGameInfo* gameInfo) const {
    const CardList& valid = collectValidCards(playerId, gameInfo);
    if (valid.empty()) return nullptr;
    const std::size_t pick = engine::random::arc4random() % valid.size();
    return withColorNamed(valid[pick], playerId, gameInfo);
}

QVCCardInfo* QVCGameLogic::getNextCardForHardMode(const QVCString* playerId, const QVCGameInfo* gameInfo,
                                                  const QVCString* nextPlayerId) const {
    const CardList& valid = collectValidCards(playerId, gameInfo);
    if (valid.empty()) return nullptr;

    // Attack when the next player is about to go out.
    if (nextPlayerId && gameInfo->cardManager->getTotalNumberOfCardsForPlayer(nextPlayerId) < 3) {
        for (CardValue value : {kCardValueDraw2, kCardValueSkip, kCardValueReverse, kCardValueWild, kCardValueDraw4}) {
            if (QVCCardInfo* card = firstOfValue(valid, value)) return withColorNamed(card, playerId, gameInfo);
        }
    }

    const QVCPlayerInfo* self = gameInfo->getPlayerInfoForPlayerId(playerId);
    if (!self || self->twisterProtection != 1) {
        if (QVCCardInfo* twister = firstOfValue(valid, kCardValueTwister)) return twister;
    }

    if (QVCCardInfo* card = followTopCard(valid, topCard(gameInfo), playerId, gameInfo)) return card;
    if (QVCCardInfo* drawFour = firstOfValue(valid, kCardValueDraw4)) {
        return withColorNamed(drawFour, playerId, gameInfo);
    }
    return withColorNamed(valid.front(), playerId, gameInfo);
}
