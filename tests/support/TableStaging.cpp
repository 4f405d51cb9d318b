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

QVCGameInfo* dealtMatch(int playerCount, rules_test::FixedSettings& settings, unsigned seed) {
    engine::random::seed(seed);
    QVCGameInfo* match = QVCGameInfo::create();
    match->initNewSinglePlayerGameWithTryoutGame(false, settings);
    for (int seat = 0; seat < playerCount; ++seat) {
        QVCString* id = QVCString::create(std::string(1, 'P') + static_cast<char>('0' + seat));
        QVCPlayerInfo* player = QVCPlayerInfo::create(id, seat == 0 ? QVCString::create("Robin") : id);
        player->seqNo = static_cast<PlayerSequence>(seat);
        player->isComputer = seat == 0 ? 0 : 1;
        match->addPlayerInfo(player);
    }
    match->roundNumber = 1;
    match->dealCardsToAllPlayers();
    return match;
}

QVUILGameLayer* stagedTable(QVCGameInfo* match) {
    QVUILGameLayer* table = QVUILGameLayer::create();
    if (!table->init()) return nullptr;
    table->gameInfo = match;
    table->showAllPlayerDetails();
    const QVCString* local = match->getPlayerInfoForSeqNo(match->localPlayerSeq)->playerId.get();
    for (const engine::Ref* item : *match->players) {
        QVCString* id = static_cast<const QVCPlayerInfo*>(item)->playerId.get();
        const engine::Array* hand = table->sortedCardes(match->cardManager->getAllCardInfoForPlayer(id));
        for (engine::Ref* card : *hand) {
            QVUICardLayer* sprite = QVUICardLayer::create();
            auto* info = static_cast<QVCCardInfo*>(card);
            if (sameText(id, local))
                sprite->initWithCardInfo(info, true, table);
            else
                sprite->initWithCardInfoforOtherPlayers(info, table);
            table->handCardSprites()->addObject(sprite);
            table->addChild(sprite, 100);
        }
        table->rearrangeCardsForPlayer(id);
    }
    table->addGameDirection();
    const engine::Array* discards = match->cardManager->getLastFourDiscardedCards();
    for (std::size_t i = 0; i < discards->count(); ++i) {
        QVUICardLayer* sprite = QVUICardLayer::create();
        sprite->initWithCardInfo(discards->objectAtIndexAs<QVCCardInfo>(i), false, table);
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
    table->gameInfo->updateCardToDicardPile(sprite->cardInfo);
    table->moveCardToDiscardPile(sprite);
    table->rearrangeCardsForPlayer(sprite->cardInfo->playerId.get());
    table->rearrangeDicardPile();
    sprite->release();
}

engine::Vec2 visiblePointOf(const QVUICardLayer* card) {
    const engine::Node* parent = card->getParent();
    const auto covered = [&](engine::Vec2 point) {
        bool above = false;
        for (const engine::RefPtr<engine::Node>& child : parent->getChildren()) {
            if (child.get() == card) {
                above = true;
                continue;
            }
            const auto* other = dynamic_cast<const QVUICardLayer*>(child.get());
            if (above && other && other->isTouchEnabled && other->showsPoint(point)) return true;
        }
        return false;
    };
    // Over the card's own picture, from its middle row outwards.
    const engine::Size size = card->getContentSize();
    const engine::AffineTransform toParent = card->nodeToParentTransform();
    for (float fy : {0.5f, 0.6f, 0.4f, 0.7f, 0.3f, 0.8f, 0.2f}) {
        for (float fx = 0.04f; fx < 0.97f; fx += 0.04f) {
            const engine::Vec2 point = toParent.apply({fx * size.width, fy * size.height});
            if (card->boundingBox().containsPoint(point) && !covered(point)) return parent->convertToWorldSpace(point);
        }
    }
    return parent->convertToWorldSpace(toParent.apply({size.width / 2.0f, size.height / 2.0f}));
}

}  // namespace testsupport
