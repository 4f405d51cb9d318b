// The options' cycles, storage and texts, each read from the option's row.
#include "screens/GameOptionValues.h"

// Answers each question about an option by finding its row in the table and calling through that
// row, so adding an option needs no new case here. A number without a row gives null, zero, the
// unchanged value or no write. The row model wraps these functions in closures, and the three text
// functions build a fresh model for each call.
const char* gameOptionNameKey(GameOptions option) {
    const GameOptionRow* row = gameOptionRow(option);
    return row ? row->nameKey : nullptr;
}

std::int32_t nextGameOptionValue(GameOptions option, std::int32_t current, GameWinConditionType condition) {
    const GameOptionRow* row = gameOptionRow(option);
    return row ? row->stored(condition).next(current) : current;
}

std::int32_t storedGameOptionValue(GameOptions option) {
    const GameOptionRow* row = gameOptionRow(option);
    return row ? row->get() : 0;
}

void storeGameOptionValue(GameOptions option, std::int32_t value) {
    if (const GameOptionRow* row = gameOptionRow(option)) row->set(value);
}

const OptionValue* gameOptionValue(GameOptions option, std::int32_t value) {
    const GameOptionRow* row = gameOptionRow(option);
    if (!row) return nullptr;
    // The win condition's own cycle serves as the list of conditions to search. For the win target
    // each turn looks in another set of values; for the other options each turn searches the same
    // one, so a hit comes on the first turn or not at all.
    for (const OptionValue& condition : kWinConditionOption.cycle) {
        if (const OptionValue* found = row->stored(static_cast<GameWinConditionType>(condition.value)).find(value))
            return found;
    }
    return nullptr;
}

OptionRowModel gameOptionRowModel(GameOptions option) {
    const char* nameKey = gameOptionNameKey(option);
    // The closures capture only the option's number, so the model holds no value that could go
    // stale. The win condition is read inside the call, when the value moves on, not when the
    // model is built.
    return {nameKey ? nameKey : "", [option] { return storedGameOptionValue(option); },
            [option](std::int32_t value) { storeGameOptionValue(option, value); },
            [option](std::int32_t current) {
                return nextGameOptionValue(option, current, QVCSettingManager::getInstance()->getWinCondition());
            },
            [option](std::int32_t value) { return gameOptionValue(option, value); }};
}

std::string gameOptionNameText(GameOptions option) { return optionRowNameText(gameOptionRowModel(option)); }
std::string gameOptionValueText(GameOptions option) { return optionRowValueText(gameOptionRowModel(option)); }
std::string gameOptionTipText(GameOptions option) { return optionRowTipText(gameOptionRowModel(option)); }
