// Setting up a match record, its players and the deck of each round.
#include "rules/QVCGameInfo.h"

QVCGameInfo* QVCGameInfo::create() { return engine::makeAutoreleased<QVCGameInfo>(); }

// The list exists from construction on, because the lookups and the player count use it without a
// null check.
QVCGameInfo::QVCGameInfo() : players(engine::Array::create()) {}

// The complexity comes from the stored settings even for a tryout match; only the other options
// are random.
bool QVCGameInfo::initNewSinglePlayerGameWithTryoutGame(bool tryout, QVCMatchSettings& settings) {
    complexity = settings.getGameComplexity();
    initGameWithTryoutGame(tryout, settings);
    return true;
}

// Replaces the player list, so add the players after this call. Turn, direction and gameState are
// not touched.
void QVCGameInfo::initGameWithTryoutGame(bool tryout, QVCMatchSettings& settings) {
    if (tryout) {
        // Drawn first, because the random target is chosen to fit this condition.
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
    cardManager = QVCCardManager::create();
    cardManager->initCardManagerWithTwisterMode(twisterMode);
    players = engine::Array::create();
    // This bare pointer refers to an id kept by the old players, so it must not outlive the list
    // replaced above.
    lastRoundWinnerId = nullptr;
    roundNumber = 1;
}

// No seat is assigned here: set seqNo on the player and add players in seat order.
void QVCGameInfo::addPlayerInfo(QVCPlayerInfo* player) {
    if (player) players->addObject(player);
}

// Compares seqNo rather than using it as an index; null when nobody has that seat.
QVCPlayerInfo* QVCGameInfo::getPlayerInfoForSeqNo(PlayerSequence seq) const {
    for (engine::Ref* object : *players) {
        auto* player = static_cast<QVCPlayerInfo*>(object);
        if (player->seqNo == seq) return player;
    }
    return nullptr;
}

QVCPlayerInfo* QVCGameInfo::getPlayerInfoForPlayerId(const QVCString* playerId) const {
    for (engine::Ref* object : *players) {
        auto* player = static_cast<QVCPlayerInfo*>(object);
        if (sameText(player->playerId, playerId)) return player;
    }
    return nullptr;
}

// Needs the players added first, as one added later gets no hand from this call.
void QVCGameInfo::dealCardsToAllPlayers() {
    if (!cardManager) return;
    cardManager->getCardToBeginPlay();
    for (engine::Ref* object : *players) {
        cardManager->getDealCardsForPlayer(static_cast<QVCPlayerInfo*>(object)->playerId);
    }
}

void QVCGameInfo::updateCardToDicardPile(QVCCardInfo* card) {
    if (cardManager) cardManager->discardCardWithCardInfo(card);
}

// Only prepares the deck; dealCardsToAllPlayers still has to be called for the new round.
bool QVCGameInfo::startNewGameRound() {
    ++roundNumber;
    // The next round deals from the data the match started with: a changed file is read at the
    // next match.
    engine::RefPtr<engine::Dictionary> cardData = cardManager ? cardManager->getCardData() : nullptr;
    if (cardManager) cardManager->removeAllCardsUnderPlay();
    // Drops this record's hold on the old deck. The card data survives because cardData keeps its
    // own reference.
    cardManager = QVCCardManager::create();
    if (cardData) {
        cardManager->initCardManagerWithTwisterMode(twisterMode, cardData);
    } else {
        cardManager->initCardManagerWithTwisterMode(twisterMode);
    }
    return true;
}
