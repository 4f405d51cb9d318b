// The screens that are a column of stored options under a heading, reached from the options
// screen: the comfort settings and the house rules. Each is its scene number, the key of its
// heading and its options top to bottom; a row's name is the key "<option's key>Name".
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <span>

#include "rules/GameVocabulary.h"
#include "services/ComfortOptions.h"
#include "services/QVCGameManager.h"

struct StoredOptionsScreen {
    SceneTypes scene;
    const char* headingKey;
    std::span<const StoredOption* const> options;
};

// The house rules in their order, then the expert computers, which are offered beside them.
inline constexpr auto kHouseRulesScreenOptions = [] {
    std::array<const StoredOption*, std::size(kHouseRuleEntries) + 1> options{};
    for (std::size_t rule = 0; rule < std::size(kHouseRuleEntries); ++rule)
        options[rule] = &kHouseRuleEntries[rule].option;
    options.back() = &kExpertComputersOption;
    return options;
}();

inline constexpr StoredOptionsScreen kComfortScreen{kSceneComfort, "ComfortHeading", kComfortOptions};
inline constexpr StoredOptionsScreen kHouseRulesScreen{kSceneHouseRules, "HouseRulesHeading", kHouseRulesScreenOptions};
