// The deck of one round: the card data, the draw pile of card indexes, the cards in players'
// hands, the discard record and the last four cards on the discard pile.
//
// Inside, a card is its index: the pile and the discard record are arrays of indexes, each index
// has one record for the whole match (dealt again, it is the same record made new) and knows the
// hand it is in. The records, the hands and the lists the table reads are what the deck shows.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Assert.h"
#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCCardData.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCHand.h"
#include "rules/QVCObject.h"
#include "rules/QVCString.h"

class QVCCardManager : public QVCObject {
public:
    static constexpr const char* kCardDataFile = "GameCardsData.plist";
    // The owner text of a round's starting card, which no player may share.
    static constexpr const char* kStartingCardOwner = "specialFirstCardDraw";
    static constexpr int kOpeningHandSize = 7;
    // Discards that stay out of a refill: the top card and those just under it are still on show.
    static constexpr std::size_t kDiscardsKeptOnRefill = 5;
    static constexpr std::size_t kLastDiscardedShown = 4;

    // A new autoreleased deck, not yet initialised.
    static QVCCardManager* create();
    ~QVCCardManager() override;
    QVCCardManager(const QVCCardManager&) = delete;
    QVCCardManager& operator=(const QVCCardManager&) = delete;

    // Reads the card data and fills the pile in entry order; twister entries join only when the
    // mode is kGameTwisterEnabled. Entries that are not cards are skipped (logged). False, with an
    // empty deck and getRefusal() saying why, when the file is missing or its deck could never
    // finish a match.
    bool initCardManagerWithTwisterMode(GameTwisterMode mode);
    // The same from card data already checked.
    bool initCardManagerWithCardData(QVCCardData* data, GameTwisterMode mode);
    // The next round of the same card data (a deck never initialised reads the file): the whole
    // pile back in entry order, no hands, nothing discarded, the card records kept.
    void startNewRound(GameTwisterMode mode);
    // Why the last initialisation refused the deck, naming the file; "" when it did not.
    const std::string& getRefusal() const { return refusal_; }
    // The checked card data the deck was made of; null before initialisation.
    QVCCardData* getCardData() const { return cardData_.get(); }

    // A round as a saved match left it, already checked against the data: a card of a hand keeps
    // the colour it was saved with; a card on show is the starting card (owner null) or the record
    // of the card discarded there.
    struct HeldCard {
        CardIndex index = 0;
        CardColor color = kCardColorBlack;
    };
    struct SavedHand {
        QVCString* owner = nullptr;
        std::vector<HeldCard> cards;  // in dealing order
    };
    struct CardOnShow {
        CardIndex index = 0;
        CardColor color = kCardColorBlack;
        QVCString* owner = nullptr;  // who discarded it; null for the starting card
    };
    void restoreRound(QVCCardData* data, GameTwisterMode mode, std::vector<CardIndex> pile,
                      std::span<const SavedHand> hands, std::vector<CardIndex> discarded,
                      std::span<const CardOnShow> shownTopFirst);
    // Whether the card is this round's starting card rather than a dealt card's record.
    bool isStartingCard(const QVCCardInfo* card) const;

    // Deals up to n cards at random to the player, refilling the pile from the older discards
    // first when it runs short. Never fails: when even the refilled pile holds fewer than n, the
    // deal holds what there was, possibly nothing. The cards in the order drawn, into dealt
    // (emptied first), which the caller keeps for the next deal.
    void dealCardsToPlayer(int n, QVCString* playerId, std::vector<QVCCardInfo*>& dealt);
    // The same as a new array.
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

    // Read-only views, valid until the deck changes.
    std::span<const CardIndex> getIndexOfCardsInPile() const { return pile_; }
    std::span<const CardIndex> getIndexOfCardsDiscarded() const { return discarded_; }
    // The last four discarded, top first, without the copy that getLastFourDiscardedCards makes.
    std::span<QVCCardInfo* const> getCardsDiscarded() const { return {shown_.data(), shownCount_}; }
    // The card on top of the discard pile, or null before the first one.
    QVCCardInfo* getTopDiscardedCard() const { return shownCount_ == 0 ? nullptr : shown_[0]; }
    // Every hand that has held a card in this deck, in the order of their first card; some may
    // be empty.
    std::span<const QVCHand> getHands() const { return hands_; }
    // The cards in all hands together.
    std::size_t getNumberOfCardsUnderPlay() const;
    // Every card index is below this.
    std::size_t getNumberOfCardEntries() const { return cardData_ ? cardData_->indexBound() : 0; }

    // Lets go of every card in the players' hands.
    void removeAllCardsUnderPlay();
    // Each player's hand goes whole to the next player of the list, the last one's to the first
    // (two players: they swap); every card's owner changes with it. The players must differ.
    void passHandsAround(std::span<QVCString* const> players);

    // The player's hand, in dealing order; null when the player holds no card.
    const QVCHand* getHandOfPlayer(const QVCString* playerId) const;
    // Whether the card is in the hand of its owner, without looking through the hand.
    bool isInItsOwnersHand(const QVCCardInfo* card) const;

protected:
    QVCCardManager() = default;

private:
    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);
    // The simulator's tests break the deck on purpose to see its checks report it.
    friend struct QVCCardManagerBreaker;

    static constexpr std::uint8_t kInNoHand = UINT8_MAX;
    static constexpr std::size_t kMostHands = kInNoHand;

    const QVCCardData::Card& cardWithIndex(int index) const {
        const QVCCardData::Card* card = cardData_ ? cardData_->cardWithIndex(index) : nullptr;
        // The pile and the discard record hold only indexes the data gave.
        ENGINE_ASSERT(card != nullptr, "a card index without card data");
        return *card;
    }
    void emptyRound();
    QVCCardInfo* beginPlayWith(const QVCCardData::Card& entry);
    QVCCardInfo* recordFor(const QVCCardData::Card& entry, CardColor color, QVCString* playerId);
    void refillPileFromDiscards();
    int slotOf(const QVCString* owner) const {  // -1 when the owner has no hand
        // The players' own id objects come back almost every time; the text is the fallback.
        for (std::size_t k = 0; k < owners_.size(); ++k) {
            if (owners_[k] == owner) return static_cast<int>(k);
        }
        return slotOfText(owner);
    }
    int slotOfText(const QVCString* owner) const;
    int slotFor(QVCString* owner);             // made when the owner has no hand yet
    QVCCardInfo* dealCardAtPilePosition(std::size_t position, QVCString* playerId, int slot);

    engine::RefPtr<QVCCardData> cardData_;  // shared with every deck of the same file; null until initialised
    std::string refusal_;
    std::vector<CardIndex> pile_;       // never in the discard record
    std::vector<CardIndex> discarded_;  // oldest first
    // Top first, at most four after a discard: the records or startCards_.
    std::array<QVCCardInfo*, kLastDiscardedShown + 1> shown_{};
    std::size_t shownCount_ = 0;
    std::vector<engine::RefPtr<QVCCardInfo>> startCards_;  // this round's, made apart: their indexes may still be dealt
    // By card index: the index's record, made the first time it is dealt, and one reference of it
    // is the deck's; the hand slot it is in, or kInNoHand.
    std::vector<QVCCardInfo*> records_;
    std::vector<std::uint8_t> handOf_;
    std::vector<QVCHand> hands_;
    std::vector<const QVCString*> owners_;  // each hand's owner, for a lookup that reads no hand
};

// Inline: the rules, the computers and the table ask for a hand several times every turn.
inline const QVCHand* QVCCardManager::getHandOfPlayer(const QVCString* playerId) const {
    const int slot = slotOf(playerId);
    if (slot < 0) return nullptr;
    const QVCHand& hand = hands_[static_cast<std::size_t>(slot)];
    return hand.empty() ? nullptr : &hand;
}

inline bool QVCCardManager::isInItsOwnersHand(const QVCCardInfo* card) const {
    const auto index = static_cast<std::size_t>(card->index);
    if (index >= records_.size() || records_[index] != card || handOf_[index] == kInNoHand) return false;
    const QVCString* owner = owners_[handOf_[index]];
    return owner == card->playerId.get() || sameText(owner, card->playerId);
}
