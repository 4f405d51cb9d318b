// What a new match reads from the player's stored options, and the random options of a tryout
// match. The settings manager above the rules answers it; the rules never reach the store.
#pragma once

#include "rules/GameVocabulary.h"

class QVCMatchSettings {
public:
    virtual ~QVCMatchSettings() = default;

    virtual GameComplexity getGameComplexity() = 0;
    virtual GameTypeDetails getTypeDetails() = 0;
    virtual GameDrawMode getDrawMode() = 0;
    virtual GameTwisterMode getTwisterMode() = 0;
    virtual GameWinConditionType getWinCondition() = 0;

    virtual GameWinConditionType getRandomWinCondition() = 0;
    virtual GameTypeDetails getRandomTypeDetailsWithWinCondition(GameWinConditionType condition) = 0;
    virtual GameDrawMode getRandomDrawMode() = 0;
    virtual GameTwisterMode getRandomTwisterMode() = 0;

    // The house rules of the next match (a tryout plays none); a store that keeps none plays without.
    virtual HouseRules getHouseRules() { return {}; }
};
