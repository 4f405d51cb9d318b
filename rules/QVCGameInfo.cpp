// Setting up a match record, its players and the deck of each round.
#include "rules/QVCGameInfo.h"

#include <vector>

// Prepares a match record and finds players in it by seat or by id. Initialising comes first,
// because it builds the deck and replaces the player list; players are added next, and then the
// cards are dealt. A later round goes through startNewGameRound, which renews the deck but deals
// nothing, so dealing is a separate call.
QVCGameInfo* QVCGameInfo::create() { return engine::makeAutoreleased<QVCGameInfo>(); }

// Starts with an empty list because the lookups and the player count use players without a null
// check.
QVCGameInfo::QVCGameInfo() : players(engine::Array::create()) {}

bool QVCGameInfo::initNewSinglePlayerGameWithTryoutGame(bool tryout, QVCMatchSettings& settings) {
    // Set only on this path; initGameWithTryoutGame leaves the complexity as it was.
    complexity = settings.getGameComplexity();
    initGameWithTryoutGame(tryout, settings);
    return cardManager->getRefusal().empty();
}

void QVCGameInfo::initGameWithTryoutGame(bool tryout, QVCMatchSettings& settings) {
    if (tryout) {
        // Drawn first because the random target is chosen to suit this condition.
        winCondition = settings.getRandomWinCondition();
        typeDetails = settings.getRandomTypeDetailsWithWinCondition(winCondition);
        drawMode = settings.getRandomDrawMode();
        twisterMode = settings.getRandomTwisterMode();
    } else {
        // The target is read first; the store keeps it under the stored condition's own key.
        typeDetails = settings.getTypeDetails();
        drawMode = settings.getDrawMode();
        twisterMode = settings.getTwisterMode();
        winCondition = settings.getWinCondition();
    }
    // A tryout shows the game as it comes, and leaves the store alone.
    houseRules = tryout ? HouseRules{} : settings.getHouseRules();
    cardManager = QVCCardManager::create();
    cardManager->initCardManagerWithTwisterMode(twisterMode);
    players = engine::Array::create();
    // It points at an id owned by a player of the list just replaced, so it must not outlive that
    // list.
    lastRoundWinnerId = nullptr;
    roundNumber = 1;
}

// Add players in seat order, so that positionOfSeat finds them directly without a search. Null is
// ignored.
void QVCGameInfo::addPlayerInfo(QVCPlayerInfo* player) {
    if (player) players->addObject(player);
}

int QVCGameInfo::positionOfSeatInList(PlayerSequence seq) const {
    for (std::size_t k = 0; k < players->count(); ++k) {
        if (players->objectAtIndexAs<QVCPlayerInfo>(k)->seqNo == seq) return static_cast<int>(k);
    }
    return -1;
}

QVCPlayerInfo* QVCGameInfo::getPlayerInfoForSeqNo(PlayerSequence seq) const {
    const int at = positionOfSeat(seq);
    // The test comes before the cast, which would turn -1 into a huge index.
    return at < 0 ? nullptr : players->objectAtIndexAs<QVCPlayerInfo>(static_cast<std::size_t>(at));
}

QVCPlayerInfo* QVCGameInfo::getPlayerInfoForPlayerId(const QVCString* playerId) const {
    // The players' own id objects come back almost every time; the text is the fallback.
    for (engine::Ref* object : *players) {
        auto* player = static_cast<QVCPlayerInfo*>(object);
        if (player->playerId.get() == playerId) return player;
    }
    for (engine::Ref* object : *players) {
        auto* player = static_cast<QVCPlayerInfo*>(object);
        if (sameText(player->playerId, playerId)) return player;
    }
    return nullptr;
}

void QVCGameInfo::dealCardsToAllPlayers() {
    if (!cardManager) return;
    cardManager->getCardToBeginPlay();
    std::vector<QVCCardInfo*> hand;
    hand.reserve(QVCCardManager::kOpeningHandSize);
    for (engine::Ref* object : *players) {
        cardManager->dealCardsToPlayer(QVCCardManager::kOpeningHandSize, static_cast<QVCPlayerInfo*>(object)->playerId,
                                       hand);
    }
}

void QVCGameInfo::updateCardToDicardPile(QVCCardInfo* card) {
    if (cardManager) cardManager->discardCardWithCardInfo(card);
}

// A leftover stackedDraw or swapAsked would make QVCGameLogic hold back cards in the next round.
void QVCGameInfo::clearHouseRuleMoments() {
    stackedDraw = 0;
    drawFourChallengeable = false;
    drawFourBluffed = false;
    jumpInOpen = false;
    jumpingIn = false;
    swapAsked = false;
}

// Direction, current seat and last winner carry over unchanged; a caller wanting others must set
// them.
bool QVCGameInfo::startNewGameRound() {
    ++roundNumber;
    clearHouseRuleMoments();
    if (!cardManager) cardManager = QVCCardManager::create();
    cardManager->startNewRound(twisterMode);
    return true;
}
