// Building the pile, dealing, the starting card and the discard record.
#include "rules/QVCCardManager.h"

#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"
#include "engine/Random.h"
#include "engine/Value.h"
#include "rules/QVNumber.h"

namespace {

std::string itemKey(int entryNumber) { return "Item" + std::to_string(entryNumber); }

std::int32_t intForKey(const engine::Dictionary* entry, const char* key) {
    const engine::String* text = entry ? entry->stringForKey(key) : nullptr;
    return text ? text->intValue() : 0;
}

}  // namespace

QVCCardManager* QVCCardManager::create() { return engine::makeAutoreleased<QVCCardManager>(); }

QVCCardManager::QVCCardManager()
    : cardData_(engine::Dictionary::create()),
      indexOfCardsInPile_(engine::Array::create()),
      cardsUnderPlay_(engine::Array::create()),
      indexOfCardsDiscarded_(engine::Array::create()),
      cardsDiscarded_(engine::Array::create()) {}

bool QVCCardManager::initCardManagerWithTwisterMode(GameTwisterMode mode) {
    std::string path = engine::FileUtils::shared().fullPathForFilename(kCardDataFile);
    if (path.empty()) {
        ENGINE_LOG_ERROR("Card data file %s not found", kCardDataFile);
        cardData_ = engine::Dictionary::create();
    } else {
        cardData_ = engine::plist::readDictionaryFromFile(path);
    }

    indexOfCardsInPile_ = engine::Array::create();
    const int entries = static_cast<int>(cardData_->count());
    for (int k = 0; k < entries; ++k) {
        Entry entry = readEntry(k);
        if (entry.value == kCardValueTwister && mode != kGameTwisterEnabled) continue;
        indexOfCardsInPile_->addObject(QVNumber::create(entry.index));
    }
    ENGINE_LOG("indexOfCardsInPile.count:%d\n", static_cast<int>(indexOfCardsInPile_->count()));

    cardsUnderPlay_ = engine::Array::create();
    indexOfCardsDiscarded_ = engine::Array::create();
    cardsDiscarded_ = engine::Array::create();
    return true;
}

QVCCardManager::Entry QVCCardManager::readEntry(int entryNumber) const {
    const engine::Dictionary* entry = cardData_->dictionaryForKey(itemKey(entryNumber));
    if (!entry) ENGINE_LOG_ERROR("Card data has no entry %s", itemKey(entryNumber).c_str());
    return Entry{intForKey(entry, "index"), static_cast<CardValue>(intForKey(entry, "cardvalue")),
                 static_cast<CardColor>(intForKey(entry, "cardcolor"))};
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
    if (indexOfCardsInPile_->count() < wanted) refillPileFromDiscards();
    if (indexOfCardsInPile_->count() < wanted) {
        ENGINE_LOG_WARNING("Pile holds %d cards, %d asked: dealing what there is",
                           static_cast<int>(indexOfCardsInPile_->count()), n);
    }

    while (dealt->count() < wanted && !indexOfCardsInPile_->empty()) {
        const std::size_t position = engine::random::arc4random() % indexOfCardsInPile_->count();
        ENGINE_LOG("Random Index: %d", indexOfCardsInPile_->objectAtIndexAs<QVNumber>(position)->getValue());
        dealt->addObject(dealCardAtPilePosition(position, playerId));
    }
    return dealt;
}

QVCCardInfo* QVCCardManager::dealCardAtPilePosition(std::size_t position, QVCString* playerId) {
    Entry entry = readEntry(indexOfCardsInPile_->objectAtIndexAs<QVNumber>(position)->getValue());
    QVCCardInfo* card = QVCCardInfo::create(entry.index, entry.value, entry.color, playerId);
    cardsUnderPlay_->addObject(card);
    indexOfCardsInPile_->removeObjectAtIndex(position);
    return card;
}

QVCCardInfo* QVCCardManager::dealCardWithIndex(int index, QVCString* playerId) {
    for (std::size_t position = 0; position < indexOfCardsInPile_->count(); ++position) {
        if (indexOfCardsInPile_->objectAtIndexAs<QVNumber>(position)->getValue() == index) {
            return dealCardAtPilePosition(position, playerId);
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
        Entry entry = readEntry(entryNumber);
        if (entry.value > kCardValue9) continue;
        QVCCardInfo* card =
            QVCCardInfo::create(entry.index, entry.value, entry.color, QVCString::create("specialFirstCardDraw"));
        cardsDiscarded_->addObject(card);
        return card;
    }
    ENGINE_LOG_ERROR("No starting card found in %d tries", static_cast<int>(tries));
    return nullptr;
}

void QVCCardManager::discardCardWithCardInfo(QVCCardInfo* card) {
    if (!card) return;
    card->updateCardLocationToDiscardPile();
    ENGINE_LOG("\n Added the card info to Cards Discarded");
    cardsDiscarded_->insertObjectAtFront(card);
    ENGINE_LOG("\n Removed card info from Cards under play");
    cardsUnderPlay_->removeObject(card);
    ENGINE_LOG("\n Added the card index to indexOfCardsDiscarded");
    indexOfCardsDiscarded_->addObject(QVNumber::create(card->index));
    if (cardsDiscarded_->count() > kLastDiscardedShown) cardsDiscarded_->removeLastObject();
}

engine::Array* QVCCardManager::getLastFourDiscardedCards() const { return cardsDiscarded_->copy(); }

engine::Array* QVCCardManager::getAllCardInfoForPlayer(const QVCString* playerId) const {
    engine::Array* hand = engine::Array::create();
    for (engine::Ref* object : *cardsUnderPlay_) {
        auto* card = static_cast<QVCCardInfo*>(object);
        if (sameText(card->playerId, playerId)) hand->addObject(card);
    }
    return hand;
}

int QVCCardManager::getTotalNumberOfCardsForPlayer(const QVCString* playerId) const {
    int total = 0;
    for (engine::Ref* object : *cardsUnderPlay_) {
        if (sameText(static_cast<QVCCardInfo*>(object)->playerId, playerId)) ++total;
    }
    return total;
}
