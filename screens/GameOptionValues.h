// The six match options a player sets on the options screen, each read from and written to the
// settings store, with its next value in the cycle a tap moves it to and the host's texts of its
// name, value and explanation.
#pragma once

#include <cstdint>
#include <string>

#include "rules/GameVocabulary.h"

// The enumerator's name is also the localisation key of the option's name.
enum GameOptions : std::int32_t {
    kGameOptionComplexity = 0,
    kGameOptionWinCondition = 1,
    kGameOptionWinType = 2,
    kGameOptionDrawMode = 3,
    kGameOptionTwisterMode = 4,
    kGameOptionNoOfPlayers = 5,
};

// "kGameOptionComplexity" and so on; null for a number outside GameOptions.
const char* gameOptionNameKey(GameOptions option);

// The value that follows `current` (complexity easy, medium, hard; the targets of the stored win
// condition; the two values of the others). A value outside the cycle goes to its first one.
std::int32_t nextGameOptionValue(GameOptions option, std::int32_t current, GameWinConditionType condition);

// Through the settings store: the stored value (a never-stored option gets its default first),
// and a new one. The win target is that of the stored win condition.
std::int32_t storedGameOptionValue(GameOptions option);
void storeGameOptionValue(GameOptions option, std::int32_t value);

// The host's texts of the option's name and of its stored value's label and explanation; "" for
// a value without keys.
std::string gameOptionNameText(GameOptions option);
std::string gameOptionValueText(GameOptions option);
std::string gameOptionTipText(GameOptions option);
