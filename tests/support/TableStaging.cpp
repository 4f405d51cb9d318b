// The staged table.
#include "tests/support/TableStaging.h"

#include <string>

#include "engine/core/Random.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCPlayerInfo.h"
#include "rules/QVCString.h"
#include "table/QVUICardLayer.h"
#include "table/QVUILGameLayer.h"
#include "table/TableLayout.h"

namespace testsupport {

// The seed is set before the match is made, so that the same seed, settings and player count give
// the same deal. The players join before the deal, which hands cards to those already in the
// match.
QVCGameInfo* dealtMatch(int playerCount, rules_test::FixedSettings& settings, unsigned seed) {
    engine::random::seed(seed);
    QVCGameInfo* match = QVCGameInfo::create();
    match->initNewSinglePlayerGameWithTryoutGame(false, settings);
    for (int seat = 0; seat < playerCount; ++seat) {
        // The id is 'P' and one digit, so seat 2 becomes "P2"; this holds for seats 0 to 9. Seats
        // other than the human's use the id as their alias too.
        QVCString* id = QVCString::create(std::string(1, 'P') + static_cast<char>('0' + seat));
        QVCPlayerInfo* player = QVCPlayerInfo::create(id, seat == 0 ? QVCString::create("Robin") : id);
        player->seqNo = static_cast<PlayerSequence>(seat);
        player->isComputer = seat == 0 ? 0 : 1;
        match->addPlayerInfo(player);
    }
    match->roundNumber = 1;
    match->dealCardsToAllPlayers();
    match->gameState = kGameStateNewRound;  // dealt: the round is under way
    return match;
}

// Gives null when the table cannot be made. The match must already be dealt and its localPlayerSeq
// must belong to one of its players, because that player's id is read without a check.
QVUILGameLayer* stagedTable(QVCGameInfo* match) {
    QVUILGameLayer* table = QVUILGameLayer::create();
    if (!table) return nullptr;
    table->gameInfo = match;
    table->showAllPlayerDetails();
    const QVCString* local = match->getPlayerInfoForSeqNo(match->localPlayerSeq)->playerId.get();
    for (const engine::Ref* item : *match->players) {
        QVCString* id = static_cast<const QVCPlayerInfo*>(item)->playerId.get();
        const engine::Array* hand = table->sortedCardes(match->cardManager->getAllCardInfoForPlayer(id));
        for (engine::Ref* card : *hand) {
            auto* info = static_cast<QVCCardInfo*>(card);
            // The human's hand is recognised by the text of the id, so the two strings need not be
            // the same object.
            QVUICardLayer* sprite = sameText(id, local) ? QVUICardLayer::create(info, true, table)
                                                        : QVUICardLayer::createFaceDown(info, table);
            // Each sprite goes into two places: the table's list of hand sprites and its children,
            // which are what is drawn.
            table->handCardSprites()->addObject(sprite);
            table->addChild(sprite, 100);
        }
        // The loop sets no positions, so the hand is laid out once, when its last sprite is in.
        table->rearrangeCardsForPlayer(id);
    }
    table->addGameDirection();
    const engine::Array* discards = match->cardManager->getLastFourDiscardedCards();
    for (std::size_t i = 0; i < discards->count(); ++i) {
        // Discards are face up but made without touch. The index i picks both the rotation and the
        // drawing order, so the list's order decides how the pile looks.
        QVUICardLayer* sprite = QVUICardLayer::create(discards->objectAtIndexAs<QVCCardInfo>(i), false, table);
        sprite->setRotation(rebuiltDiscardRotation(i));
        sprite->setPosition(table->windowSize().width / 2, table->windowSize().height / 2);
        table->discardCardSprites()->addObject(sprite);
        table->addChild(sprite, unsettledDiscardZOrder(i));
    }
    table->rearrangeDicardPile();
    return table;
}

void playOntoDiscardPile(QVUILGameLayer* table, QVUICardLayer* sprite) {
    sprite->retain();  // the discard pile may let the oldest go, never this one
    sprite->flipCardViewToCardValue();
    sprite->setPosition(table->windowSize().width / 2, table->windowSize().height / 2);
    // The record takes the card before the sprite moves, so that table and rules agree again when
    // the function ends.
    table->gameInfo->updateCardToDicardPile(sprite->cardInfo);
    table->moveCardToDiscardPile(sprite);
    // Closes the gap in the hand the card left. The id is read after the discard, so the card must
    // still carry its player's id by then.
    table->rearrangeCardsForPlayer(sprite->cardInfo->playerId.get());
    table->rearrangeDicardPile();
    sprite->release();
}

}  // namespace testsupport
