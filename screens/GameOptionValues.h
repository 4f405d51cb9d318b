// The six match options a player sets on the options screen, as one table with a row per option:
// its tag on the screen, the localisation key of its name, its values (with their cycle and their
// texts' keys), and how the settings read and write it. The screen's rows, tags, touch tags and
// row count come from it; the texts of a row are its value's label and explanation, in both modes.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>

#include "rules/GameVocabulary.h"
#include "screens/OptionRowModel.h"
#include "services/QVCSettingManager.h"

// The enumerator's name is also the localisation key of the option's name.
enum GameOptions : std::int32_t {
    kGameOptionComplexity = 0,
    kGameOptionWinCondition = 1,
    kGameOptionWinType = 2,
    kGameOptionDrawMode = 3,
    kGameOptionTwisterMode = 4,
    kGameOptionNoOfPlayers = 5,
};

struct GameOptionRow {
    GameOptions option;
    int tag;  // of the row on the options screen
    const char* nameKey;
    // What is stored for the option under a win condition: only the win target depends on it.
    const StoredOption& (*stored)(GameWinConditionType condition);
    std::int32_t (*get)();
    void (*set)(std::int32_t value);
};

namespace gameoptions {
template <const StoredOption& option>
constexpr const StoredOption& always(GameWinConditionType) {
    return option;
}
// An option stored under one key reads and writes through its StoredOption.
template <const StoredOption& option>
std::int32_t read() {
    return QVCSettingManager::readOption(option);
}
template <const StoredOption& option>
void write(std::int32_t value) {
    QVCSettingManager::writeOption(option, value);
}
}  // namespace gameoptions

// Top to bottom on the options screen.
inline constexpr GameOptionRow kGameOptionRows[] = {
    {kGameOptionComplexity, 10, "kGameOptionComplexity", gameoptions::always<kComplexityOption>,
     gameoptions::read<kComplexityOption>, gameoptions::write<kComplexityOption>},
    {kGameOptionNoOfPlayers, 15, "kGameOptionNoOfPlayers", gameoptions::always<kPlayerModeOption>,
     gameoptions::read<kPlayerModeOption>, gameoptions::write<kPlayerModeOption>},
    {kGameOptionDrawMode, 14, "kGameOptionDrawMode", gameoptions::always<kDrawModeOption>,
     gameoptions::read<kDrawModeOption>, gameoptions::write<kDrawModeOption>},
    {kGameOptionWinCondition, 11, "kGameOptionWinCondition", gameoptions::always<kWinConditionOption>,
     gameoptions::read<kWinConditionOption>, gameoptions::write<kWinConditionOption>},
    // The target is kept per win condition, and written without a flush of its own.
    {kGameOptionWinType, 12, "kGameOptionWinType", winTargetOption,
     [] { return std::int32_t{QVCSettingManager::getInstance()->getTypeDetails()}; },
     [](std::int32_t value) { QVCSettingManager::getInstance()->setTypeDetails(static_cast<GameTypeDetails>(value)); }},
    {kGameOptionTwisterMode, 13, "kGameOptionTwisterMode", gameoptions::always<kTwisterModeOption>,
     gameoptions::read<kTwisterModeOption>, gameoptions::write<kTwisterModeOption>},
};
inline constexpr int kGameOptionCount = static_cast<int>(std::size(kGameOptionRows));

// The option's row; null for a number outside GameOptions.
constexpr const GameOptionRow* gameOptionRow(GameOptions option) {
    for (const GameOptionRow& row : kGameOptionRows)
        if (row.option == option) return &row;
    return nullptr;
}

// "kGameOptionComplexity" and so on; null for a number outside GameOptions.
const char* gameOptionNameKey(GameOptions option);

// The value that follows `current` (complexity easy, medium, hard; the targets of the stored win
// condition; the two values of the others). A value outside the cycle goes to its first one.
std::int32_t nextGameOptionValue(GameOptions option, std::int32_t current, GameWinConditionType condition);

// Through the settings store: the stored value (a never-stored option gets its default first),
// and a new one. The win target is that of the stored win condition.
std::int32_t storedGameOptionValue(GameOptions option);
void storeGameOptionValue(GameOptions option, std::int32_t value);

// The value's label and explanation keys, or null. A value has the same keys under every win
// condition that holds it, so finding one asks for no other option.
const OptionValue* gameOptionValue(GameOptions option, std::int32_t value);

// The option's row on the options screen, through the functions above; the cycle of the win
// target is that of the win condition stored when a tap moves it.
OptionRowModel gameOptionRowModel(GameOptions option);

// The host's texts of the option's name and of its stored value's label and explanation; "" for
// a value without keys.
std::string gameOptionNameText(GameOptions option);
std::string gameOptionValueText(GameOptions option);
std::string gameOptionTipText(GameOptions option);
