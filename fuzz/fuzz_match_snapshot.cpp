// Any bytes as a saved match. A text the reader takes and the game's card data could have made must
// write back to a text that reads as the same snapshot, and a deck restored from it must hold
// every card where the snapshot put it, each in one place.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCCardData.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCMatchSnapshot.h"

namespace {

// Reads each input as a snapshot and, once both the reader and the card data accept it, tests it
// two ways: written out and read again, then restored into a new deck that is compared with it
// place by place. The card data is loaded once and shared by all runs, while the autorelease pool
// is drained at the end of each.
void restoreAndCompare(const QVCMatchSnapshot& snapshot, QVCCardData* data) {
    std::vector<QVCString*> ids;
    for (const QVCMatchSnapshot::Seat& seat : snapshot.seats) ids.push_back(QVCString::create(seat.name));
    engine::RefPtr<QVCCardManager> deck = QVCCardManager::create();
    snapshot.restoreRoundInto(*deck, data, ids);

    const std::span<const CardIndex> pile = deck->getIndexOfCardsInPile();
    // Copied into a vector because std::span has no equality of its own; order counts, so a pile
    // of 3, 7 that came back as 7, 3 would fail.
    ENGINE_ASSERT(std::vector<CardIndex>(pile.begin(), pile.end()) == snapshot.pile, "the pile came back otherwise");
    // Checked before the loop, which indexes the deck's hands by the snapshot's count.
    ENGINE_ASSERT(deck->getHands().size() == snapshot.hands.size(), "a hand was lost or made up");
    for (std::size_t k = 0; k < snapshot.hands.size(); ++k) {
        const QVCHand& hand = deck->getHands()[k];
        ENGINE_ASSERT(hand.size() == snapshot.hands[k].cards.size(), "a hand came back with other cards");
        for (std::size_t c = 0; c < hand.size(); ++c) {
            ENGINE_ASSERT(hand[c]->index == snapshot.hands[k].cards[c].index && deck->isInItsOwnersHand(hand[c]),
                          "a card came back elsewhere");
        }
    }
    const std::span<QVCCardInfo* const> onShow = deck->getCardsDiscarded();
    ENGINE_ASSERT(onShow.size() == snapshot.shown.size(), "the cards on show came back otherwise");
    for (std::size_t k = 0; k < onShow.size(); ++k) {
        // Colour is compared as well as index, while the hands above are matched by index alone.
        ENGINE_ASSERT(onShow[k]->index == snapshot.shown[k].card.index && onShow[k]->color == snapshot.shown[k].card.color,
                      "a card on show came back otherwise");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool silenced = (engine::log::setThreshold(engine::LogLevel::Off), true);
    (void)silenced;
    static QVCCardData* const data = [] {
        QVCCardData* read =
            QVCCardData::forFile(QVCCardManager::kCardDataFile, SPECTRA_ASSETS_DIR "/GameCardsData.plist");
        // The static pointer is used again after the pool is drained, so it needs a reference of
        // its own.
        read->retain();  // the whole run's
        return read;
    }();
    QVCMatchSnapshot snapshot;
    const std::string why = QVCMatchSnapshot::read(std::string_view(reinterpret_cast<const char*>(bytes), size), snapshot);
    ENGINE_ASSERT(why.find('\n') == std::string::npos, "a reason of more than one line");
    // An empty string means acceptance in both tests, and the card data is consulted only about a
    // snapshot that was read successfully.
    if (why.empty() && snapshot.refusalFor(*data).empty()) {
        QVCMatchSnapshot again;
        ENGINE_ASSERT(QVCMatchSnapshot::read(snapshot.write(), again).empty() && again == snapshot,
                      "a snapshot that does not read back as itself");
        restoreAndCompare(snapshot, data);
    }
    engine::AutoreleasePool::shared().drain();
    return 0;
}
