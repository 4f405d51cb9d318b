// The moves open at the table.
#include "drive/TableMoves.h"

#include "rules/QVCCardInfo.h"
#include "rules/QVCGameLogic.h"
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
