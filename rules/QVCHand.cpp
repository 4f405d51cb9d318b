// A hand's cards and their counts, kept together.
#include "rules/QVCHand.h"

#include <algorithm>

bool QVCHand::give(const QVCCardInfo* card, CardColor dealtColour) {
    const auto found = std::find(cards_.begin(), cards_.end(), card);
    if (found == cards_.end()) return false;
    cards_.erase(found);
    --colours_[static_cast<std::size_t>(dealtColour)];
    --values_[static_cast<std::size_t>(card->value)];
    return true;
}
