// Options, their cycles, their storage and their texts.
#include "screens/GameOptionValues.h"

#include <initializer_list>
#include <iterator>

#include "services/QVCLocalizabaleString.h"
#include "services/QVCSettingManager.h"

namespace {

// Maps each game option to its name, its cycle of values, its place in the settings and its texts.
// A change takes two calls: nextGameOptionValue() works out the following value without saving it,
// and storeGameOptionValue() saves it. The text functions read the stored value each time, so they
// show a change after it has been stored. Switches over the option keep the cases together, and a
// new option needs a case in each of them.
std::int32_t nextOf(std::int32_t current, std::initializer_list<std::int32_t> cycle) {
    for (auto it = cycle.begin(); it != cycle.end(); ++it)
        if (*it == current) return std::next(it) == cycle.end() ? *cycle.begin() : *std::next(it);
    return *cycle.begin();
}

// The label or explanation key of one option's value, or null.
template <typename Enum>
const char* keyOf(std::int32_t value, bool tip) {
    // The enum type picks the overload of the key functions, which is why the plain integer is
    // cast before the call.
    const auto typed = static_cast<Enum>(value);
    return tip ? optionTipKey(typed) : optionLabelKey(typed);
}

// The same integer can mean different things for different options, so the option decides which
// enum it is read as. An option outside the list gives null, which hostText() turns into an empty
// text.
const char* valueKey(GameOptions option, std::int32_t value, bool tip) {
    switch (option) {
    case kGameOptionComplexity: return keyOf<GameComplexity>(value, tip);
    case kGameOptionWinCondition: return keyOf<GameWinConditionType>(value, tip);
    case kGameOptionWinType: return keyOf<GameTypeDetails>(value, tip);
    case kGameOptionDrawMode: return keyOf<GameDrawMode>(value, tip);
    case kGameOptionTwisterMode: return keyOf<GameTwisterMode>(value, tip);
    case kGameOptionNoOfPlayers: return keyOf<GameSinglePlayerMode>(value, tip);
    }
    return nullptr;
}

// Looks the key up in the localised strings; a null key gives "" without a lookup.
std::string hostText(const char* key) { return key ? QVCLocalizabaleString::create()->getStringForKey(key) : ""; }

}  // namespace

// Returns string literals, so the pointer stays valid and the caller frees nothing.
const char* gameOptionNameKey(GameOptions option) {
    switch (option) {
    case kGameOptionComplexity: return "kGameOptionComplexity";
    case kGameOptionWinCondition: return "kGameOptionWinCondition";
    case kGameOptionWinType: return "kGameOptionWinType";
    case kGameOptionDrawMode: return "kGameOptionDrawMode";
    case kGameOptionTwisterMode: return "kGameOptionTwisterMode";
    case kGameOptionNoOfPlayers: return "kGameOptionNoOfPlayers";
    }
    return nullptr;
}

// Steps forward and wraps at the end: kGameComplexityHard is followed by kGameComplexityEasy. A
// value outside the cycle starts it from the first entry.
std::int32_t nextGameOptionValue(GameOptions option, std::int32_t current, GameWinConditionType condition) {
    switch (option) {
    case kGameOptionComplexity: return nextOf(current, {kGameComplexityEasy, kGameComplexityMedium, kGameComplexityHard});
    case kGameOptionWinCondition: return nextOf(current, {kGameWinConditionScore, kGameWinConditionRounds});
    case kGameOptionWinType:
        // The win condition chooses between two cycles. After a switch from score to rounds, a
        // stored kGameScore500 is not in the rounds cycle, so the next value is kGameRounds3. The
        // other options ignore condition.
        if (condition == kGameWinConditionScore) return nextOf(current, {kGameScore250, kGameScore500, kGameScore1000});
        return nextOf(current, {kGameRounds3, kGameRounds5, kGameRounds10});
    case kGameOptionDrawMode: return nextOf(current, {kGameDrawModeDrawOnly, kGameDrawModeDrawAndPlay});
    case kGameOptionTwisterMode: return nextOf(current, {kGameTwisterEnabled, kGameTwisterDisabled});
    case kGameOptionNoOfPlayers: return nextOf(current, {kGameMode2Players, kGameMode4Players});
    }
    return current;
}

// Widens each setting to a plain integer so that one function serves all options; 0 is the answer
// for an option outside the list.
std::int32_t storedGameOptionValue(GameOptions option) {
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    switch (option) {
    case kGameOptionComplexity: return settings->getGameComplexity();
    case kGameOptionWinCondition: return settings->getWinCondition();
    case kGameOptionWinType: return settings->getTypeDetails();
    case kGameOptionDrawMode: return settings->getDrawMode();
    case kGameOptionTwisterMode: return settings->getTwisterMode();
    case kGameOptionNoOfPlayers: return settings->getSinglePlayerMode();
    }
    return 0;
}

// The counterpart of storedGameOptionValue(). The value must belong to the enum of this very
// option, since the cast takes it as it is. An option outside the list stores nothing.
void storeGameOptionValue(GameOptions option, std::int32_t value) {
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    switch (option) {
    case kGameOptionComplexity: settings->setGameComplexity(static_cast<GameComplexity>(value)); break;
    case kGameOptionWinCondition: settings->setWinCondition(static_cast<GameWinConditionType>(value)); break;
    case kGameOptionWinType: settings->setTypeDetails(static_cast<GameTypeDetails>(value)); break;
    case kGameOptionDrawMode: settings->setDrawMode(static_cast<GameDrawMode>(value)); break;
    case kGameOptionTwisterMode: settings->setTwisterMode(static_cast<GameTwisterMode>(value)); break;
    case kGameOptionNoOfPlayers: settings->setSinglePlayerMode(static_cast<GameSinglePlayerMode>(value)); break;
    }
}

std::string gameOptionNameText(GameOptions option) { return hostText(gameOptionNameKey(option)); }
std::string gameOptionValueText(GameOptions option) {
    // The final flag chooses between the short label (false) and the longer explanation (true) of
    // the same stored value.
    return hostText(valueKey(option, storedGameOptionValue(option), false));
}
std::string gameOptionTipText(GameOptions option) {
    return hostText(valueKey(option, storedGameOptionValue(option), true));
}
