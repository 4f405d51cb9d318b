// The deck of one round: the card data, the draw pile of card indexes, the cards in players'
// hands, the discard record and the last four cards on the discard pile.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCCardData.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCObject.h"
#include "rules/QVCString.h"

class QVCCardManager : public QVCObject {
public:
    static constexpr const char* kCardDataFile = "GameCardsData.plist";
    static constexpr int kOpeningHandSize = 7;
    // Discards that stay out of a refill: the top card and those just under it are still on show.
    static constexpr std::size_t kDiscardsKeptOnRefill = 5;
    static constexpr std::size_t kLastDiscardedShown = 4;

    // A new autoreleased deck, not yet initialised.
    static QVCCardManager* create();

    // Reads the card data and fills the pile in entry order; twister entries join only when the
    // mode is kGameTwisterEnabled. Entries that are not cards are skipped (logged). False, with an
    // empty deck and getRefusal() saying why, when the file is missing or its deck could never
    // finish a match.
    bool initCardManagerWithTwisterMode(GameTwisterMode mode);
    // The same from card data already checked.
    bool initCardManagerWithCardData(QVCCardData* data, GameTwisterMode mode);
    // Why the last initialisation refused the deck, naming the file; "" when it did not.
    const std::string& getRefusal() const { return refusal_; }
    // The checked card data the deck was made of; null before initialisation.
    QVCCardData* getCardData() const { return cardData_.get(); }

    // Deals up to n cards at random to the player, refilling the pile from the older discards
    // first when it runs short. Never fails: when even the refilled pile holds fewer than n, the
    // result holds what there was, possibly nothing. New array, cards in the order drawn.
    engine::Array* getNumberOfCardsForPlayer(int n, QVCString* playerId);
    engine::Array* getDealCardsForPlayer(QVCString* playerId);
    // Deals the card with this index, for set-ups and replays; null when it is not in the pile.
    QVCCardInfo* dealCardWithIndex(int index, QVCString* playerId);
    // A random number card on the discard pile, or null. Its index stays in the pile.
    QVCCardInfo* getCardToBeginPlay();
    void discardCardWithCardInfo(QVCCardInfo* card);

    // New arrays sharing the deck's card records.
    engine::Array* getLastFourDiscardedCards() const;
    engine::Array* getAllCardInfoForPlayer(const QVCString* playerId) const;
    int getTotalNumberOfCardsForPlayer(const QVCString* playerId) const;

    // Read-only views for the table, the rules and tests; elements are QVNumber or QVCCardInfo.
    const engine::Array* getIndexOfCardsInPile() const { return indexOfCardsInPile_.get(); }
    const engine::Array* getIndexOfCardsDiscarded() const { return indexOfCardsDiscarded_.get(); }
    const engine::Array* getCardsUnderPlay() const { return cardsUnderPlay_.get(); }
    // The last four discarded, top first, without the copy that getLastFourDiscardedCards makes.
    const engine::Array* getCardsDiscarded() const { return cardsDiscarded_.get(); }
    // The card on top of the discard pile, or null before the first one.
    QVCCardInfo* getTopDiscardedCard() const {
        return cardsDiscarded_->empty() ? nullptr : cardsDiscarded_->objectAtIndexAs<QVCCardInfo>(0);
    }
    // Every card index is below this.
    std::size_t getNumberOfCardEntries() const { return cardData_ ? cardData_->indexBound() : 0; }

    // Lets go of every card in the players' hands.
    void removeAllCardsUnderPlay();

    // The player's hand without a new list: the cards of getCardsUnderPlay() that the player
    // owns, in dealing order; null when the player holds none. Valid until the deck changes.
    const std::vector<QVCCardInfo*>* getHandOfPlayer(const QVCString* playerId) const;

protected:
    QVCCardManager();

private:
    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    const QVCCardData::Card& cardWithIndex(int index) const;
    QVCCardInfo* beginPlayWith(const QVCCardData::Card& entry);
    void refillPileFromDiscards();
    struct Hand;
    Hand* handOf(const QVCString* owner);
    Hand& handFor(QVCString* owner);  // made empty when the owner holds no card yet
    QVCCardInfo* dealCardAtPilePosition(std::size_t position, QVCString* playerId, Hand& hand);

    engine::RefPtr<QVCCardData> cardData_;  // shared with every deck of the same file; null until initialised
    std::string refusal_;
    engine::RefPtr<engine::Array> indexOfCardsInPile_;     // QVNumber; never in the discard record
    engine::RefPtr<engine::Array> cardsUnderPlay_;         // QVCCardInfo in hands, in dealing order
    engine::RefPtr<engine::Array> indexOfCardsDiscarded_;  // QVNumber, oldest first
    engine::RefPtr<engine::Array> cardsDiscarded_;         // QVCCardInfo, top first, at most four
    // cardsUnderPlay_ split by owner text, each hand in dealing order: hands are read and counted
    // on every play, far more often than they change. The cards are those of cardsUnderPlay_,
    // which keeps them alive.
    struct Hand {
        engine::RefPtr<QVCString> owner;
        std::vector<QVCCardInfo*> cards;
    };
    std::vector<Hand> hands_;
};

// Inline: the rules, the computers and the table ask for a hand several times every turn.
inline const std::vector<QVCCardInfo*>* QVCCardManager::getHandOfPlayer(const QVCString* playerId) const {
    for (const Hand& hand : hands_) {
        if (sameText(hand.owner, playerId)) return &hand.cards;
    }
    return nullptr;
}
