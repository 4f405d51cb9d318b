// The hard computer's choice for the human's hand.
#include "screens/HintedCard.h"

#include <utility>
#include <vector>

#include "rules/QVCCardInfo.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "table/QVUICardLayer.h"

// Runs the hard computer's choice on the human's hand without leaving a trace on the cards. It
// notes the colour of each displayed card, asks the game logic with the human as the player, then
// puts the colours back.
QVCCardInfo* hardComputersCard(QVUILSinglePlayerGameLayer* table) {
    QVCGameInfo* match = table->gameInfo;
    QVCString* self = table->localPlayerId();
    QVCSinglePlayerGameController* controller = table->getController();
    if (!match || !self || !controller) return nullptr;
    engine::Array* sprites = table->cardLayerDisplayedForPlayer(self);
    if (!sprites) return nullptr;

    std::vector<std::pair<QVCCardInfo*, CardColor>> colours;
    for (engine::Ref* item : *sprites) {
        QVCCardInfo* card = static_cast<QVUICardLayer*>(item)->cardInfo;
        colours.emplace_back(card, card->color);
    }
    const QVCPlayerInfo* next = match->getPlayerInfoForSeqNo(controller->getNextPlayerSequenceForCardInfo(nullptr));
    // A missing next player is passed on as a null id instead of giving up the hint.
    QVCCardInfo* choice = QVCGameLogic::getInstance()->getNextCardForHardMode(self, match, next ? next->playerId.get() : nullptr);
    // Restored before returning, so a chosen wild reaches the caller with its earlier colour, not
    // the one the logic named.
    for (const auto& [card, colour] : colours) card->color = colour;
    return choice;
}
