// The card data file as a deck may use it: its entries checked once per version of the file, the
// ones that are cards kept by index, and whether a match that can end is made of them. A player
// or a modder may edit the file: what is not a card is skipped with one log line, and a deck that
// could never finish a match, or whose rounds could not end, is refused with the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"

// A card's index, its entry number in the card data file: small enough for the deck's arrays.
using CardIndex = std::uint16_t;

class QVCCardData : public engine::Ref {
public:
    struct Card {
        int index = 0;  // the entry's own number
        CardValue value = kCardValue0;
        CardColor color = kCardColorBlack;
        bool present = false;  // a card has this index
    };

    // Four opening hands and the starting card: the most a round takes before the first play.
    static constexpr int kMostPlayers = 4;
    static constexpr std::size_t kCardsAMatchNeeds = 7 * kMostPlayers + 1;
    // Entry numbers run from 0 to this; a larger one is skipped rather than sizing every deck by it.
    static constexpr int kLargestEntryNumber = 9999;
    static_assert(kLargestEntryNumber <= UINT16_MAX, "a card index must fit a CardIndex");

    // The checked data of the file named name, found at fullPath ("" when it was not found): the
    // same object while the file is unchanged, so a skipped entry is logged once, not every round.
    static QVCCardData* forFile(const std::string& name, const std::string& fullPath);
    // A new autoreleased check of data already read; source names it in the log and the refusal.
    // repeatedKeys are the keys the file gives twice, as the property-list reader reports them.
    static QVCCardData* create(const engine::Dictionary* data, const std::vector<std::string>& repeatedKeys,
                               std::string source);

    // The card with this index, or null. Inline: the deck asks for every card it deals.
    const Card* cardWithIndex(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= cards_.size()) return nullptr;
        const Card& card = cards_[static_cast<std::size_t>(index)];
        return card.present ? &card : nullptr;
    }
    // Every card index is below this.
    std::size_t indexBound() const { return cards_.size(); }
    // A new round's pile: the card indexes in entry order, twisters only when enabled.
    const std::vector<CardIndex>& pileFor(GameTwisterMode mode) const;
    // Why the deck of this mode cannot make a match that ends, naming the file; "" when it can.
    const std::string& refusalFor(GameTwisterMode mode) const;

protected:
    QVCCardData() = default;

private:
    template <typename T, typename... Args>
    friend T* engine::makeAutoreleased(Args&&... args);

    void read(const engine::Dictionary* data, const std::vector<std::string>& repeatedKeys);
    void skip(const std::string& key, const std::string& why) const;
    void judge(GameTwisterMode mode);

    std::string source_;
    std::vector<Card> cards_;  // by index
    std::string repeatedEntry_;  // a card entry the file gives twice: two cards would share its index
    // [0]: twister mode off, [1]: on.
    std::vector<CardIndex> piles_[2];
    std::string refusals_[2];
};
