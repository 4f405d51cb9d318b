// One player's hand inside the deck: its cards in dealing order and a count of them by colour and
// by value, so that a choice or a colour naming asks the count instead of walking every card.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/RefPtr.h"
#include "rules/GameVocabulary.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCString.h"

class QVCHand {
public:
    static constexpr std::size_t kColours = kCardColorBlue + 1;
    static constexpr std::size_t kValues = kCardValueTwister + 1;

    using const_iterator = std::vector<QVCCardInfo*>::const_iterator;
    const_iterator begin() const { return cards_.begin(); }
    const_iterator end() const { return cards_.end(); }
    std::size_t size() const { return cards_.size(); }
    bool empty() const { return cards_.empty(); }
    QVCCardInfo* front() const { return cards_.front(); }
    QVCCardInfo* operator[](std::size_t k) const { return cards_[k]; }
    const std::vector<QVCCardInfo*>& cards() const { return cards_; }

    // Counted by the colour a card was dealt with: a wild keeps counting as black while its
    // player names a colour for it on the way to the pile.
    int countOfColour(CardColor color) const { return colours_[static_cast<std::size_t>(color)]; }
    int countOfValue(CardValue value) const { return values_[static_cast<std::size_t>(value)]; }
    bool holds(CardValue value) const { return values_[static_cast<std::size_t>(value)] != 0; }

    const QVCString* owner() const { return owner_.get(); }

private:
    friend class QVCCardManager;
    friend struct QVCCardManagerBreaker;  // see QVCCardManager

    void take(QVCCardInfo* card, CardColor dealtColour) {
        cards_.push_back(card);
        ++colours_[static_cast<std::size_t>(dealtColour)];
        ++values_[static_cast<std::size_t>(card->value)];
    }
    // False when the card is not in this hand.
    bool give(const QVCCardInfo* card, CardColor dealtColour);
    void clear() {
        cards_.clear();
        colours_.fill(0);
        values_.fill(0);
    }

    engine::RefPtr<QVCString> owner_;
    std::vector<QVCCardInfo*> cards_;  // the deck's records, which outlive the hand's use of them
    std::array<std::uint16_t, kColours> colours_{};
    std::array<std::uint16_t, kValues> values_{};
};
