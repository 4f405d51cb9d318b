// The moves open at the table.
#include "drive/TableMoves.h"

#include "rules/QVCCardInfo.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "ui/QVUIGameButton.h"

TableMoves movesOn(QVUILSinglePlayerGameLayer* table) {
    using Table = QVUILSinglePlayerGameLayer;
    TableMoves moves;
    moves.board = table->getChildByTag(Table::kScoreBoardTag);
    moves.chooser = table->getChildByTag(Table::kColourChooserTag);
    auto* pass = dynamic_cast<QVUIGameButton*>(table->getChildByTag(Table::kPassButtonTag));
    if (pass && pass->isRegisteredForTouches()) moves.pass = pass;
    auto* pile = dynamic_cast<QVUICardPile*>(table->getChildByTag(Table::kDrawPileTag));
    if (pile && pile->isEnabled()) moves.pile = pile;
    if (!table->isHumanToMove()) return moves;
    const engine::Array* hand = table->cardLayerDisplayedForPlayer(table->localPlayerId());
    if (!hand) return moves;
    for (engine::Ref* item : *hand) {
        auto* card = static_cast<QVUICardLayer*>(item);
        if (card->isRegisteredForTouches() && QVCGameLogic::getInstance()->canBePlayed(card->cardInfo, table->gameInfo))
            moves.playable.push_back(card);
    }
    return moves;
}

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
    QVCCardInfo* choice = QVCGameLogic::getInstance()->getNextCardForHardMode(self, match, next ? next->playerId.get() : nullptr);
    for (const auto& [card, colour] : colours) card->color = colour;
    return choice;
}
