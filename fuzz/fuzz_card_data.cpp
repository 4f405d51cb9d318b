// Any bytes as the card data file, through the deck's own loading path: the property-list reader
// with its repeated keys, the card data check and a deck made of it. A refused deck must be empty;
// a usable one must deal, start a round and discard only cards the vocabulary names, each index
// in one place.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/PropertyList.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCCardData.h"
#include "rules/QVCCardManager.h"

namespace {

void checkCard(const QVCCardInfo* card) {
    ENGINE_ASSERT(card->value >= kCardValue0 && card->value <= kCardValueTwister, "a card value outside the vocabulary");
    ENGINE_ASSERT(card->color >= kCardColorBlack && card->color <= kCardColorBlue, "a colour outside the vocabulary");
}

void playOneRound(QVCCardManager* deck) {
    QVCCardInfo* start = deck->getCardToBeginPlay();
    ENGINE_ASSERT(start != nullptr && start->value <= kCardValue9, "a usable deck found no starting number card");
    std::vector<QVCString*> players;
    for (const char* name : {"P0", "P1", "P2", "P3"}) players.push_back(QVCString::create(name));
    for (QVCString* player : players) {
        engine::Array* hand = deck->getDealCardsForPlayer(player);
        ENGINE_ASSERT(hand->count() == QVCCardManager::kOpeningHandSize, "a usable deck dealt a short opening hand");
    }
    // Discard and draw until the pile has been refilled at least once.
    for (int turn = 0; turn < 200; ++turn) {
        QVCString* player = players[static_cast<std::size_t>(turn) % players.size()];
        engine::Array* hand = deck->getAllCardInfoForPlayer(player);
        if (!hand->empty()) deck->discardCardWithCardInfo(hand->objectAtIndexAs<QVCCardInfo>(0));
        for (engine::Ref* object : *deck->getNumberOfCardsForPlayer(2, player)) checkCard(static_cast<QVCCardInfo*>(object));
    }
    std::set<int> seen;
    for (const CardIndex index : deck->getIndexOfCardsInPile()) {
        ENGINE_ASSERT(seen.insert(index).second, "an index twice in the pile");
    }
    for (const QVCHand& hand : deck->getHands()) {
        for (QVCCardInfo* card : hand) {
            checkCard(card);
            ENGINE_ASSERT(seen.insert(card->index).second, "a card in two places");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool silenced = (engine::log::setThreshold(engine::LogLevel::Off), true);
    (void)silenced;
    engine::random::seed(size);
    std::vector<std::string> repeated;
    engine::Dictionary* read =
        engine::plist::readDictionaryFromBuffer(reinterpret_cast<const char*>(data), size, &repeated);
    QVCCardData* checked = QVCCardData::create(read, repeated, "fuzz");
    for (GameTwisterMode mode : {kGameTwisterDisabled, kGameTwisterEnabled}) {
        engine::RefPtr<QVCCardManager> deck = QVCCardManager::create();
        if (deck->initCardManagerWithCardData(checked, mode)) {
            playOneRound(deck);
        } else {
            ENGINE_ASSERT(!deck->getRefusal().empty() && deck->getIndexOfCardsInPile().empty(),
                          "a refused deck without a reason, or with cards");
        }
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}
