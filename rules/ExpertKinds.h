// A card as the expert computer counts it: its kind, the colour and value alone (two cards of one
// kind play alike), and sets of kinds as one 64-bit mask.
#pragma once

#include <cstdint>

#include "rules/GameVocabulary.h"

namespace expert {

// 0 to 51: the coloured cards, thirteen values per colour; 52 to 54: wild, draw four, twister.
using Kind = std::uint8_t;
using KindMask = std::uint64_t;
inline constexpr int kKinds = 55;
inline constexpr KindMask kAnyKind = (KindMask{1} << kKinds) - 1;

constexpr Kind kindOf(CardValue value, CardColor colour) {
    if (value >= kCardValueWild) return static_cast<Kind>(52 + (value - kCardValueWild));
    return static_cast<Kind>((colour - kCardColorGreen) * 13 + value);
}
constexpr CardValue valueOf(Kind kind) {
    return static_cast<CardValue>(kind >= 52 ? kCardValueWild + (kind - 52) : kind % 13);
}
constexpr CardColor colourOf(Kind kind) {
    return kind >= 52 ? kCardColorBlack : static_cast<CardColor>(kCardColorGreen + kind / 13);
}
// The colour a top card asks for: a special card that never got a colour plays as red.
constexpr CardColor inForce(CardColor stored) { return stored == kCardColorBlack ? kCardColorRed : stored; }

constexpr KindMask bit(Kind kind) { return KindMask{1} << kind; }

// Whether a card of this kind may go on a top card of this value with this colour in force.
constexpr bool fits(Kind kind, CardValue topValue, CardColor colour) {
    return kind >= 52 || colourOf(kind) == colour || valueOf(kind) == topValue;
}
// Every kind that may go on such a top card.
constexpr KindMask fittingKinds(CardValue topValue, CardColor colour) {
    KindMask mask = 0;
    for (int k = 0; k < kKinds; ++k) {
        if (fits(static_cast<Kind>(k), topValue, colour)) mask |= bit(static_cast<Kind>(k));
    }
    return mask;
}

constexpr int pointsOf(Kind kind) {
    const CardValue value = valueOf(kind);
    if (value <= kCardValue9) return value;
    if (value <= kCardValueDraw2) return 20;
    return value == kCardValueTwister ? 50 : 30;
}

}  // namespace expert
