// Playable cards, colour naming and the three strengths of computer play.
#include "rules/QVCGameLogic.h"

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

const QVCHand* handOf(const QVCString* playerId, const QVCGameInfo* gameInfo) {
    if (!gameInfo || !gameInfo->cardManager) return nullptr;
    return gameInfo->cardManager->getHandOfPlayer(playerId);
}

// Every choice begins by asking for the playable cards, and says so.
const QVCHand* handForChoice(const QVCString* playerId, const QVCGameInfo* gameInfo) {
    if (!gameInfo || !gameInfo->cardManager) return nullptr;
    ENGINE_LOG("discardedCards->count:%d", static_cast<int>(gameInfo->cardManager->getCardsDiscarded().size()));
    return gameInfo->cardManager->getHandOfPlayer(playerId);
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

// The playable cards are the hand's cards the top card takes, in hand order: the first playable
// card that is wanted is found in the hand itself, without a list of them.
template <typename Wanted>
QVCCardInfo* firstPlayableWhere(const QVCHand* hand, const Top& top, Wanted wanted) {
    if (!hand) return nullptr;
    for (QVCCardInfo* card : *hand) {
        if (top.takes(card) && wanted(card)) return card;
    }
    return nullptr;
}

QVCCardInfo* firstPlayable(const QVCHand* hand, const Top& top) {
    return firstPlayableWhere(hand, top, [](const QVCCardInfo*) { return true; });
}

QVCCardInfo* firstPlayableOfValue(const QVCHand* hand, const Top& top, CardValue value) {
    if (!hand || !hand->holds(value)) return nullptr;
    return firstPlayableWhere(hand, top, [value](const QVCCardInfo* card) { return card->value == value; });
}

// The house rules' moments that leave fewer cards playable: while draws are owed only a card of
// the top card's value answers them, and that with stacking alone; while the seven's player
// chooses whom to swap with, nothing is played.
bool holdsBackPlay(const QVCGameInfo* gameInfo) { return gameInfo->stackedDraw > 0 || gameInfo->swapAsked; }
bool answersWhatIsOwed(const QVCCardInfo* card, const QVCGameInfo* gameInfo, const QVCCardInfo* top) {
    return !gameInfo->swapAsked && gameInfo->houseRules.stacking && top && card->value == top->value;
}

// The player's cards that may go on the top card, in hand order.
const CardList& collectValidCards(const QVCString* playerId, const QVCGameInfo* gameInfo) {
    CardList& valid = validScratch();
    valid.clear();
    const QVCHand* hand = handForChoice(playerId, gameInfo);
    if (!hand) return valid;
    const QVCCardInfo* onTop = gameInfo->cardManager->getTopDiscardedCard();
    const Top top(onTop);
    const bool heldBack = holdsBackPlay(gameInfo);
    for (QVCCardInfo* card : *hand) {
        if (top.takes(card) && (!heldBack || answersWhatIsOwed(card, gameInfo, onTop))) valid.push_back(card);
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
    const QVCCardInfo* top = topCard(gameInfo);
    return gameInfo->cardManager->isInItsOwnersHand(card) && Top(top).takes(card) &&
           (!holdsBackPlay(gameInfo) || answersWhatIsOwed(card, gameInfo, top));
}

CardColor QVCGameLogic::getNewColorChangeForCardsInHand(const QVCString* playerId,
                                                        const QVCGameInfo* gameInfo) const {
    int counts[QVCHand::kColours] = {0, 0, 0, 0, 0};
    if (const QVCHand* hand = handOf(playerId, gameInfo)) {
        for (CardColor color : {kCardColorGreen, kCardColorRed, kCardColorYellow, kCardColorBlue}) {
            counts[color] = hand->countOfColour(color);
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

QVCCardInfo* QVCGameLogic::followTopCard(const QVCHand* hand, const QVCCardInfo* top, const QVCString* playerId,
                                         const QVCGameInfo* gameInfo) const {
    const Top rule(top);
    if (top) {
        // Compared as stored: a black top card matches only black cards here. A hand that was
        // dealt no card of the colour holds none: its wilds are named only on their way out.
        const CardColor color = top->color;
        if (hand && hand->countOfColour(color) > 0) {
            if (QVCCardInfo* card =
                    firstPlayableWhere(hand, rule, [color](const QVCCardInfo* c) { return c->color == color; })) {
                return withColorNamed(card, playerId, gameInfo);
            }
        }
        if (!namesAColour(top->value)) {
            if (QVCCardInfo* card = firstPlayableOfValue(hand, rule, top->value)) return card;
        }
    }
    if (QVCCardInfo* wild = firstPlayableOfValue(hand, rule, kCardValueWild)) {
        return withColorNamed(wild, playerId, gameInfo);
    }
    return nullptr;
}

QVCCardInfo* QVCGameLogic::getNextCardForEasyMode(const QVCString* playerId, const QVCGameInfo* gameInfo) const {
    const QVCHand* hand = handForChoice(playerId, gameInfo);
    if (!hand) return nullptr;
    const QVCCardInfo* top = topCard(gameInfo);
    if (QVCCardInfo* card = followTopCard(hand, top, playerId, gameInfo)) return card;
    const Top rule(top);
    if (QVCCardInfo* twister = firstPlayableOfValue(hand, rule, kCardValueTwister)) return twister;
    // A draw four only as the last resort; anything else playable was taken above.
    return withColorNamed(firstPlayableOfValue(hand, rule, kCardValueDraw4), playerId, gameInfo);
}

QVCCardInfo* QVCGameLogic::getNextCardForMediumMode(const QVCString* playerId, const QVCGameInfo* gameInfo) const {
    const QVCHand* hand = handForChoice(playerId, gameInfo);
    if (!hand) return nullptr;
    const Top rule(topCard(gameInfo));
    std::size_t playable = 0;
    for (const QVCCardInfo* card : *hand) {
        if (rule.takes(card)) ++playable;
    }
    if (playable == 0) return nullptr;
    std::size_t pick = engine::random::arc4random() % playable;
    QVCCardInfo* chosen =
        firstPlayableWhere(hand, rule, [&pick](const QVCCardInfo*) { return pick-- == 0; });
    return withColorNamed(chosen, playerId, gameInfo);
}

QVCCardInfo* QVCGameLogic::getStackAnswer(const QVCString* playerId, const QVCGameInfo* gameInfo,
                                          GameComplexity complexity) const {
    const QVCCardInfo* top = topCard(gameInfo);
    const QVCHand* hand = handOf(playerId, gameInfo);
    if (!top || !hand || !gameInfo->houseRules.stacking) return nullptr;
    QVCCardInfo* answer = firstPlayableOfValue(hand, Top(top), top->value);
    if (!answer) return nullptr;
    switch (complexity) {
        case kGameComplexityEasy:
            return nullptr;
        case kGameComplexityMedium:
            if (engine::random::arc4random() % 2 == 0) return nullptr;
            break;
        case kGameComplexityHard:
        case kGameComplexityExpert: break;
    }
    return withColorNamed(answer, playerId, gameInfo);
}

QVCCardInfo* QVCGameLogic::getNextCardForHardMode(const QVCString* playerId, const QVCGameInfo* gameInfo,
                                                  const QVCString* nextPlayerId) const {
    const QVCHand* hand = handForChoice(playerId, gameInfo);
    const QVCCardInfo* top = topCard(gameInfo);
    const Top rule(top);
    QVCCardInfo* first = firstPlayable(hand, rule);
    if (!first) return nullptr;

    // Attack when the next player is about to go out.
    if (nextPlayerId && gameInfo->cardManager->getTotalNumberOfCardsForPlayer(nextPlayerId) < 3) {
        for (CardValue value : {kCardValueDraw2, kCardValueSkip, kCardValueReverse, kCardValueWild, kCardValueDraw4}) {
            if (QVCCardInfo* card = firstPlayableOfValue(hand, rule, value)) {
                return withColorNamed(card, playerId, gameInfo);
            }
        }
    }

    const QVCPlayerInfo* self = gameInfo->getPlayerInfoForPlayerId(playerId);
    if (!self || self->twisterProtection != 1) {
        if (QVCCardInfo* twister = firstPlayableOfValue(hand, rule, kCardValueTwister)) return twister;
    }

    if (QVCCardInfo* card = followTopCard(hand, top, playerId, gameInfo)) return card;
    if (QVCCardInfo* drawFour = firstPlayableOfValue(hand, rule, kCardValueDraw4)) {
        return withColorNamed(drawFour, playerId, gameInfo);
    }
    return withColorNamed(first, playerId, gameInfo);
}

QVCCardInfo* QVCGameLogic::getNextCardForExpertMode(const QVCString* playerId, const QVCGameInfo* gameInfo,
                                                    const expert::Memory& memory, bool drew) const {
    const QVCHand* hand = handForChoice(playerId, gameInfo);
    const QVCPlayerInfo* self = gameInfo ? gameInfo->getPlayerInfoForPlayerId(playerId) : nullptr;
    if (!hand || !self || !gameInfo->cardManager->getCardData()) return nullptr;
    const int seat = static_cast<int>(self->seqNo);
    const engine::random::State match = engine::random::state();
    expert::Rng mix;
    mix.state =
        match.arc4State ^ (match.lrandState << 17) ^ (match.lrandState >> 47) ^ static_cast<std::uint64_t>(seat + 1);
    const std::uint64_t seed = mix.next() | (std::uint64_t{mix.next()} << 32);
    const expert::Choice choice = expert::choose(expert::viewOf(*gameInfo, seat, memory, drew), seed, expertBudget_);
    if (choice.position < 0) return nullptr;
    QVCCardInfo* card = (*hand)[static_cast<std::size_t>(choice.position)];
    if (namesAColour(card->value)) card->updateColorInfoForSpecialCard(choice.colour);
    return card;
}
