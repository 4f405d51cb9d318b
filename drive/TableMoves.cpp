// The moves open at the table.
#include "drive/TableMoves.h"

#include "rules/QVCCardInfo.h"
#include "rules/QVCGameLogic.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "table/SeatChoice.h"
#include "ui/QVUIGameButton.h"

// Looks up the table's children by tag and keeps those that can be pressed now, leaving the rest
// null or their lists empty. Nothing is remembered between calls, so ask again after each change
// of the table.
TableMoves movesOn(QVUILSinglePlayerGameLayer* table) {
    using Table = QVUILSinglePlayerGameLayer;
    TableMoves moves;
    moves.board = table->getChildByTag(Table::kScoreBoardTag);
    moves.chooser = table->getChildByTag(Table::kColourChooserTag);
    auto* pass = dynamic_cast<QVUIGameButton*>(table->getChildByTag(Table::kPassButtonTag));
    // Being on the table is not enough: a button that is there but not registered for touches
    // stays null.
    if (pass && pass->isRegisteredForTouches()) moves.pass = pass;
    auto* pile = dynamic_cast<QVUICardPile*>(table->getChildByTag(Table::kDrawPileTag));
    if (pile && pile->isEnabled()) moves.pile = pile;
    const auto takingTouches = [table](int tag) {
        auto* button = dynamic_cast<QVUIGameButton*>(table->getChildByTag(tag));
        return button && button->isRegisteredForTouches() ? button : nullptr;
    };
    moves.take = takingTouches(Table::kTakeDrawTag);
    moves.challenge = takingTouches(Table::kChallengeTag);
    // Walking the seat numbers upwards is what gives the list its seat order.
    for (int seat = kPlayerSequenceFirst; seat <= kPlayerSequenceFourth; ++seat) {
        auto* choice = dynamic_cast<SeatChoice*>(table->getChildByTag(Table::kSeatChoiceTagBase + seat));
        if (choice && choice->isRegisteredForTouches()) moves.seats.push_back(choice);
    }
    const engine::Array* hand = table->cardLayerDisplayedForPlayer(table->localPlayerId());
    // Without a displayed hand, the buttons and seats found so far are still returned.
    if (!hand) return moves;
    for (engine::Ref* item : *hand) {
        auto* card = static_cast<QVUICardLayer*>(item);
        // Gathered before the turn test below, since a jump-in does not wait for the human's turn.
        if (card->isRegisteredForTouches() && table->mayJumpIn(card->cardInfo)) moves.jumpIns.push_back(card);
    }
    if (!table->isHumanToMove()) return moves;
    for (engine::Ref* item : *hand) {
        auto* card = static_cast<QVUICardLayer*>(item);
        if (card->isRegisteredForTouches() && QVCGameLogic::getInstance()->canBePlayed(card->cardInfo, table->gameInfo))
            moves.playable.push_back(card);
    }
    return moves;
}
