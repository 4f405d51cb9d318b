// The pages of tips, in the order the settings store's tip cursor walks them, each with its heading
// and body keys and the picture beside the text: thirteen, then one per house rule in the rules'
// order, which the cursor walks only while the rule is on.
#pragma once

#include <cstdint>
#include <string>

#include "rules/GameVocabulary.h"

enum TipType : std::int32_t {
    kTipTypeDraw2 = 0,
    kTipTypeDraw4 = 1,
    kTipTypeReverse = 2,
    kTipTypeSkip = 3,
    kTipTypeTwister = 4,
    kTipTypeWild = 5,
    kTipTypePickingUpCard = 6,
    kTipTypePlayingACard = 7,
    kTipTypeScoring = 8,
    kTipTypeDrawAndPlay = 9,
    kTipTypeDrawAndSkip = 10,
    kTipTypeScoreGame = 11,
    kTipTypeRoundGame = 12,
    kTipTypeStacking = 13,
    kTipTypeJumpIn = 14,
    kTipTypeSevenZero = 15,
    kTipTypeDrawToPlay = 16,
    kTipTypeChallenge = 17,
};

inline constexpr int kTipPageCount = 18;

enum class TipPicture {
    None,         // the text runs across the page
    Card,         // a card, the text beside it
    TwisterCard,  // the twister card with the twister-protection badge below it
    DrawPile,     // the draw pile, moving but not to be tapped
};

struct TipPage {
    const char* headingKey = nullptr;
    const char* bodyKey = nullptr;
    TipPicture picture = TipPicture::None;
    CardValue cardValue = kCardValue0;  // Card and TwisterCard
    CardColor cardColor = kCardColorBlack;
};

// The page of a tip; null for a number outside 0 to 17.
const TipPage* tipPageFor(TipType type);

// The host's heading and body of a tip; "" for a number outside 0 to 17.
std::string getHeadingForTipType(TipType type);
std::string getTextForTipType(TipType type);
