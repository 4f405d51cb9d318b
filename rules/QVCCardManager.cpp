// Building the pile, dealing, the starting card and the discard record.
#include "rules/QVCCardManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/QVNumber.h"

namespace {

// Card indexes live in the pile and the discard record as numbers that never change, so every
// deck shares one number per index instead of making a new one for every card of every round.
QVNumber* numberFor(std::int32_t value) {
    static auto* numbers = new std::vector<engine::RefPtr<QVNumber>>();
    constexpr std::int32_t kShared = 1024;
    if (value < 0 || value >= kShared) return QVNumber::create(value);
    const auto at = static_cast<std::size_t>(value);
    if (numbers->size() <= at) numbers->resize(at + 1);
    if (!(*numbers)[at]) (*numbers)[at] = QVNumber::create(value);
    return (*numbers)[at];
}

// Room for a hand that has drawn a few cards, so that most hands never grow.
constexpr std::size_t kHandCapacity = 16;

}  // namespace

QVCCardManager* QVCCardManager::create() { return engine::makeAutoreleased<QVCCardManager>(); }

QVCCardManager::QVCCardManager()
    : indexOfCardsInPile_(engine::Array::create()),
      cardsUnderPlay_(engine::Array::create()),
      indexOfCardsDiscarded_(engine::Array::create()),
      cardsDiscarded_(engine::Array::create()) {}

bool QVCCardManager::initCardManagerWithTwisterMode(GameTwisterMode mode) {
    const std::string path = engine::FileUtils::shared().fullPathForFilename(kCardDataFile);
    return initCardManagerWithCardData(QVCCardData::forFile(kCardDataFile, path), mode);
}

bool QVCCardManager::initCardManagerWithCardData(QVCCardData* data, GameTwisterMode mode) {
    cardData_ = data;
    refusal_ = data->refusalFor(mode);
    if (refusal_.empty()) {
        // Every round of a file starts from the same pile: it is built once per mode and copied.
        indexOfCardsInPile_ = data->pileFor(mode)->copy();
    } else {
        ENGINE_LOG_ERROR("%s", refusal_.c_str());
        indexOfCardsInPile_ = engine::Array::create();
    }
    ENGINE_LOG("indexOfCardsInPile.count:%d\n", static_cast<int>(indexOfCardsInPile_->count()));

    const std::size_t deckSize = indexOfCardsInPile_->count();
    cardsUnderPlay_ = engine::Array::create();
    hands_.clear();
    cardsUnderPlay_->reserve(deckSize);
    indexOfCardsDiscarded_ = engine::Array::create();
    indexOfCardsDiscarded_->reserve(deckSize);
    cardsDiscarded_ = engine::Array::create();
    cardsDiscarded_->reserve(kLastDiscardedShown + 1);
    return refusal_.empty();
}

const QVCCardData::Card& QVCCardManager::cardWithIndex(int index) const {
    const QVCCardData::Card* card = cardData_ ? cardData_->cardWithIndex(index) : nullptr;
    // The pile and the discard record hold only indexes the data gave.
    ENGINE_ASSERT(card != nullptr, "a card index without card data");
    return *card;
}

void QVCCardManager::refillPileFromDiscards() {
    while (indexOfCardsDiscarded_->count() > kDiscardsKeptOnRefill) {
        indexOfCardsInPile_->addObject(indexOfCardsDiscarded_->objectAtIndex(0));
        indexOfCardsDiscarded_->removeObjectAtIndex(0);
    }
}

engine::Array* QVCCardManager::getNumberOfCardsForPlayer(int n, QVCString* playerId) {
    engine::Array* dealt = engine::Array::create();
    if (n <= 0) return dealt;
    const auto wanted = static_cast<std::size_t>(n);
    dealt->reserve(wanted);
    if (indexOfCardsInPile_->count() < wanted) refillPileFromDiscards();
    if (indexOfCardsInPile_->count() < wanted) {
        ENGINE_LOG_WARNING("Pile holds %d cards, %d asked: dealing what there is",
                           static_cast<int>(indexOfCardsInPile_->count()), n);
    }

    Hand* hand = nullptr;  // found once for the whole deal
    while (dealt->count() < wanted && !indexOfCardsInPile_->empty()) {
        const std::size_t position = engine::random::arc4random() % indexOfCardsInPile_->count();
        ENGINE_LOG("Random Index: %d", indexOfCardsInPile_->objectAtIndexAs<QVNumber>(position)->getValue());
        if (!hand) hand = &handFor(playerId);
        dealt->addObject(dealCardAtPilePosition(position, playerId, *hand));
    }
    return dealt;
}

QVCCardInfo* QVCCardManager::dealCardAtPilePosition(std::size_t position, QVCString* playerId, Hand& hand) {
    const QVCCardData::Card& entry = cardWithIndex(indexOfCardsInPile_->objectAtIndexAs<QVNumber>(position)->getValue());
    // Kept by the cards in play from the start: no trip through the autorelease pool.
    QVCCardInfo* card = QVCCardInfo::createOwned(entry.index, entry.value, entry.color, playerId);
    cardsUnderPlay_->addObject(card);
    card->release();
    hand.cards.push_back(card);
    indexOfCardsInPile_->removeObjectAtIndex(position);
    return card;
}

QVCCardManager::Hand* QVCCardManager::handOf(const QVCString* owner) {
    for (Hand& hand : hands_) {
        if (sameText(hand.owner, owner)) return &hand;
    }
    return nullptr;
}

QVCCardManager::Hand& QVCCardManager::handFor(QVCString* owner) {
    if (Hand* hand = handOf(owner)) return *hand;
    Hand& hand = hands_.emplace_back();
    hand.owner = owner;
    hand.cards.reserve(kHandCapacity);
    return hand;
}

void QVCCardManager::removeAllCardsUnderPlay() {
    hands_.clear();
    cardsUnderPlay_->removeAllObjects();
}

QVCCardInfo* QVCCardManager::dealCardWithIndex(int index, QVCString* playerId) {
    for (std::size_t position = 0; position < indexOfCardsInPile_->count(); ++position) {
        if (indexOfCardsInPile_->objectAtIndexAs<QVNumber>(position)->getValue() == index) {
            return dealCardAtPilePosition(position, playerId, handFor(playerId));
        }
    }
    return nullptr;
}

engine::Array* QVCCardManager::getDealCardsForPlayer(QVCString* playerId) {
    return getNumberOfCardsForPlayer(kOpeningHandSize, playerId);
}

QVCCardInfo* QVCCardManager::getCardToBeginPlay() {
    const std::size_t tries = indexOfCardsInPile_->count();
    for (std::size_t attempt = 0; attempt < tries; ++attempt) {
        // The entry number is the random position itself, not the index stored there.
        const auto entryNumber = static_cast<int>(engine::random::arc4random() % tries);
        const QVCCardData::Card* entry = cardData_->cardWithIndex(entryNumber);
        if (entry && entry->value <= kCardValue9) return beginPlayWith(*entry);
    }
    // Few number cards (or a numbering with gaps) can miss every try; the data check promised a
    // number card in the pile, and a round must not start without a top card.
    for (engine::Ref* object : *indexOfCardsInPile_) {
        const QVCCardData::Card& entry = cardWithIndex(static_cast<QVNumber*>(object)->getValue());
        if (entry.value <= kCardValue9) return beginPlayWith(entry);
    }
    ENGINE_LOG_ERROR("No starting card found in %d tries", static_cast<int>(tries));
    return nullptr;
}

QVCCardInfo* QVCCardManager::beginPlayWith(const QVCCardData::Card& entry) {
    QVCCardInfo* card =
        QVCCardInfo::create(entry.index, entry.value, entry.color, QVCString::create("specialFirstCardDraw"));
    cardsDiscarded_->addObject(card);
    return card;
}

void QVCCardManager::discardCardWithCardInfo(QVCCardInfo* card) {
    if (!card) return;
    card->updateCardLocationToDiscardPile();
    ENGINE_LOG("\n Added the card info to Cards Discarded");
    cardsDiscarded_->insertObjectAtFront(card);
    ENGINE_LOG("\n Removed card info from Cards under play");
    if (cardsUnderPlay_->removeObject(card)) {
        if (Hand* hand = handOf(card->playerId)) {
            auto& cards = hand->cards;
            auto found = std::find(cards.begin(), cards.end(), card);
            if (found != cards.end()) cards.erase(found);
            if (cards.empty()) hands_.erase(hands_.begin() + (hand - hands_.data()));
        }
    }
    ENGINE_LOG("\n Added the card index to indexOfCardsDiscarded");
    indexOfCardsDiscarded_->addObject(numberFor(card->index));
    if (cardsDiscarded_->count() > kLastDiscardedShown) cardsDiscarded_->removeLastObject();
}

engine::Array* QVCCardManager::getLastFourDiscardedCards() const { return cardsDiscarded_->copy(); }

engine::Array* QVCCardManager::getAllCardInfoForPlayer(const QVCString* playerId) const {
    engine::Array* result = engine::Array::create();
    if (const std::vector<QVCCardInfo*>* hand = getHandOfPlayer(playerId)) {
        result->reserve(hand->size());
        for (QVCCardInfo* card : *hand) result->addObject(card);
    }
    return result;
}

int QVCCardManager::getTotalNumberOfCardsForPlayer(const QVCString* playerId) const {
    const std::vector<QVCCardInfo*>* hand = getHandOfPlayer(playerId);
    return hand ? static_cast<int>(hand->size()) : 0;
}
