// The table against the match record.
#include "tests/support/TableAgreement.h"

#include "rules/QVCCardManager.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "table/QVUICardLayer.h"
#include "table/QVUIPlayerPlayArea.h"
#include "table/TableLayout.h"

namespace testsupport {

using Table = QVUILSinglePlayerGameLayer;

::testing::AssertionResult tableShowsTheMatch(const Table* table) {
    if (!table->isHumanToMove()) return ::testing::AssertionSuccess();
    const QVCGameInfo* match = table->gameInfo;
    bool protectedPlayer = false;
    for (const engine::Ref* item : *match->players) {
        const auto* player = static_cast<const QVCPlayerInfo*>(item);
        // There is one badge for the whole table, so the flag gathers over all the players. A
        // disagreeing hand returns early, so by the badge check the flag has seen each of them.
        protectedPlayer = protectedPlayer || player->twisterProtection == 1;
        const int shown = table->noOfCardsDisplayedForPlayer(player->playerId.get());
        const int held = match->cardManager->getTotalNumberOfCardsForPlayer(player->playerId.get());
        if (shown != held) {
            return ::testing::AssertionFailure() << player->playerAlias->getString() << " shows " << shown
                                                 << " cards and holds " << held << " in round " << match->roundNumber;
        }
        // Face up and touchable in the human's hand only, however the cards came there.
        const bool human = table->isLocalPlayer(player->playerId.get());
        // A sprite's touch flag stands for both its face and its touchability. The human's cards
        // must have it set and the others' must not, so one card left over from the wrong kind of
        // hand fails the match.
        for (const engine::Ref* sprite : *table->cardLayerDisplayedForPlayer(player->playerId.get())) {
            if (static_cast<const QVUICardLayer*>(sprite)->isTouchEnabled != human) {
                return ::testing::AssertionFailure() << player->playerAlias->getString() << " holds a card shown "
                                                     << (human ? "face down" : "face up") << " in round "
                                                     << match->roundNumber;
            }
        }
    }
    const QVUICardLayer* top = table->topDiscardSprite();
    // The comparison is by pointer: the sprite must hold the very card object the manager has on
    // top, and another card of the same value and colour does not pass. A pile without a top
    // sprite fails first, before it is dereferenced.
    if (!top || top->cardInfo != match->cardManager->getTopDiscardedCard()) {
        return ::testing::AssertionFailure() << "the discard pile does not show the top card in round "
                                             << match->roundNumber;
    }
    if (!table->getChildByTag(Table::kDirectionTag)) return ::testing::AssertionFailure() << "no direction indicator";
    // All three spaces must hold a seat, whatever the number of players in the record. The human
    // is to move here, so another seat showing a turn is out of date.
    for (int space : {kSpaceRight, kSpaceTop, kSpaceLeft}) {
        const auto* area = dynamic_cast<const QVUIPlayerPlayArea*>(table->getChildByTag(space));
        if (!area) return ::testing::AssertionFailure() << "no seat in space " << space;
        if (area->turnState != QVUIPlayerPlayArea::kNotTheirTurn) {
            return ::testing::AssertionFailure() << "space " << space << " shows its turn on the human's";
        }
    }
    // Both ways of disagreeing fail: a badge with no protected player, and a protected player with
    // no badge. With one of four players protected and no badge, false != true gives the failure.
    if ((table->getChildByTag(Table::kTwisterProtectionTag) != nullptr) != protectedPlayer) {
        return ::testing::AssertionFailure() << "the twister badge disagrees with the record in round "
                                             << match->roundNumber;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
