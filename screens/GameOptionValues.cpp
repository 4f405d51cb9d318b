// The options' cycles, storage and texts, each read from the option's row.
#include "screens/GameOptionValues.h"

#include "services/QVCLocalizabaleString.h"

namespace {

// The label or explanation key of the option's stored value, or null. A value has the same keys
// under every win condition that holds it, so showing one asks for no other option.
const char* valueKey(GameOptions option, bool tip) {
    const GameOptionRow* row = gameOptionRow(option);
    if (!row) return nullptr;
    const std::int32_t stored = row->get();
    for (const OptionValue& condition : kWinConditionOption.cycle) {
        const auto* value = row->stored(static_cast<GameWinConditionType>(condition.value)).find(stored);
        if (value) return tip ? value->tipKey : value->labelKey;
    }
    return nullptr;
}

std::string hostText(const char* key) { return key ? QVCLocalizabaleString::create()->getStringForKey(key) : ""; }

}  // namespace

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

std::string gameOptionNameText(GameOptions option) { return hostText(gameOptionNameKey(option)); }
std::string gameOptionValueText(GameOptions option) { return hostText(valueKey(option, false)); }
std::string gameOptionTipText(GameOptions option) { return hostText(valueKey(option, true)); }
