// Playable cards, colour naming and the three strengths of computer play.
#include "rules/QVCGameLogic.h"

#include <functional>

#include "engine/Log.h"
#include "engine/Random.h"

namespace {

QVCCardInfo* topCard(const QVCGameInfo* gameInfo) {
    if (!gameInfo || !gameInfo->cardManager) return nullptr;
    engine::Array* discarded = gameInfo->cardManager->getLastFourDiscardedCards();
    return discarded->empty() ? nullptr : discarded->objectAtIndexAs<QVCCardInfo>(0);
}

QVCCardInfo* firstWhere(const engine::Array* cards, const std::function<bool(const QVCCardInfo*)>& wanted) {
    for (engine::Ref* object : *cards) {
        auto* card = static_cast<QVCCardInfo*>(object);
        if (wanted(card)) return card;
    }
    return nullptr;
}

QVCCardInfo* firstOfValue(const engine::Array* cards, CardValue value) {
    return firstWhere(cards, [value](const QVCCardInfo* card) { return card->value == value; });
}

bool namesAColour(CardValue value) { return value == kCardValueWild || value == kCardValueDraw4; }

}  // namespace

QVCGameLogic* QVCGameLogic::getInstance() {
    // Lives until the process ends, as every service does.
    static QVCGameLogic* instance = new QVCGameLogic();
    return instance;
}

engine::Array* QVCGameLogic::getValidCardsThatCanBePlayed(const QVCString* playerId,
                                                          const QVCGameInfo* gameInfo) const {
    engine::Array* valid = engine::Array::create();
    if (!gameInfo || !gameInfo->cardManager) return valid;
    const QVCCardManager* deck = gameInfo->cardManager;
    ENGINE_LOG("discardedCards->count:%d", static_cast<int>(deck->getLastFourDiscardedCards()->count()));
    engine::Array* hand = deck->getAllCardInfoForPlayer(playerId);
    const QVCCardInfo* top = topCard(gameInfo);
    if (!top) {
        // No starting card could be found: anything may open the pile.
        valid->addObjectsFromArray(hand);
        return valid;
    }
    // A special card that never got a colour plays as red.
    const CardColor topColor = top->color == kCardColorBlack ? kCardColorRed : top->color;
    for (engine::Ref* object : *hand) {
        auto* card = static_cast<QVCCardInfo*>(object);
        if (card->color == topColor || card->value == top->value || card->value == kCardValueDraw4 ||
            card->value == kCardValueWild || card->value == kCardValueTwister) {
            valid->addObject(card);
        }
    }
    return valid;
}

CardColor QVCGameLogic::getNewColorChangeForCardsInHand(const QVCString* playerId,
                                                        const QVCGameInfo* gameInfo) const {
    int counts[5] = {0, 0, 0, 0, 0};
    if (gameInfo && gameInfo->cardManager) {
        for (engine::Ref* object : *gameInfo->cardManager->getAllCardInfoForPlayer(playerId)) {
            const CardColor color = static_cast<QVCCardInfo*>(object)->color;
            if (color >= kCardColorGreen && color <= kCardColorBlue) ++counts[color];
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

QVCCardInfo* QVCGameLogic::followTopCard(const engine::Array* valid, const QVCCardInfo* top,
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
    engine::Array* valid = getValidCardsThatCanBePlayed(playerId, gameInfo);
    if (valid->empty()) return nullptr;
    if (QVCCardInfo* card = followTopCard(valid, topCard(gameInfo), playerId, gameInfo)) return card;
    if (QVCCardInfo* twister = firstOfValue(valid, kCardValueTwister)) return twister;
    // A draw four only as the last resort; anything else valid was taken above.
    return withColorNamed(firstOfValue(valid, kCardValueDraw4), playerId, gameInfo);
}

QVCCardInfo* QVCGameLogic::getNextCardForMediumMode(const QVCString* playerId, const QVCGameInfo* gameInfo) const {
    engine::Array* valid = getValidCardsThatCanBePlayed(playerId, gameInfo);
    if (valid->empty()) return nullptr;
    const std::size_t pick = engine::random::arc4random() % valid->count();
    return withColorNamed(valid->objectAtIndexAs<QVCCardInfo>(pick), playerId, gameInfo);
}

QVCCardInfo* QVCGameLogic::getNextCardForHardMode(const QVCString* playerId, const QVCGameInfo* gameInfo,
                                                  const QVCString* nextPlayerId) const {
    engine::Array* valid = getValidCardsThatCanBePlayed(playerId, gameInfo);
    if (valid->empty()) return nullptr;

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
    return withColorNamed(valid->objectAtIndexAs<QVCCardInfo>(0), playerId, gameInfo);
}
