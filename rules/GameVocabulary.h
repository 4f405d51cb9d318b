// The words every part of the game shares. The numbers are fixed: option values are stored in
// the settings store, card values and colours come from the card data file, and option
// enumerations start at 1 so that a stored 0 means "never stored". Each player's option is one
// StoredOption: its key in the store, its values with their texts' keys, and its default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

enum CardValue : std::int32_t {
    kCardValue0 = 0,
    kCardValue1 = 1,
    kCardValue2 = 2,
    kCardValue3 = 3,
    kCardValue4 = 4,
    kCardValue5 = 5,
    kCardValue6 = 6,
    kCardValue7 = 7,
    kCardValue8 = 8,
    kCardValue9 = 9,
    kCardValueSkip = 10,
    kCardValueReverse = 11,
    kCardValueDraw2 = 12,
    kCardValueWild = 13,
    kCardValueDraw4 = 14,
    kCardValueTwister = 15,
};

// The wild and the draw four: whoever plays one names the colour that follows it.
constexpr bool namesAColour(CardValue value) { return value == kCardValueWild || value == kCardValueDraw4; }

// With jump-in, the cards a twin may be played on out of turn: numbers, skips and reverses. A draw
// two's draw is under way at once, and a black card's colour is its player's choice.
constexpr bool canBeJumpedOn(CardValue value) {
    return value <= kCardValue9 || value == kCardValueSkip || value == kCardValueReverse;
}

// Green, red, yellow, blue (1 to 4) is also the order wherever colours are counted or ranked.
enum CardColor : std::int32_t {
    kCardColorBlack = 0,
    kCardColorGreen = 1,
    kCardColorRed = 2,
    kCardColorYellow = 3,
    kCardColorBlue = 4,
};

// A seat: the player's place in the turn order and in the match's player list.
enum PlayerSequence : std::int32_t {
    kPlayerSequenceFirst = 0,  // the human
    kPlayerSequenceSecond = 1,
    kPlayerSequenceThird = 2,
    kPlayerSequenceFourth = 3,
};

// 1, 2, 4 and 5 are reserved; nothing enters them.
enum GameState : std::int32_t {
    kGameStateInit = 0,
    kGameStateNewRound = 3,
    kGameStateActive = 6,
    kGameStateEnded = 7,
    kGameStateRoundEnded = 8,
};

enum InfoMessageType : std::int32_t {
    kInfoMessageDraw2 = 0,
    kInfoMessageDraw4 = 1,
    kInfoMessageSkip = 2,
    kInfoMessageReverse = 3,
    kInfoMessagePass = 4,
};

enum ComputerTurnState : std::int32_t {
    kComputerIdle = 0,
    kComputerTurn = 1,
    kComputerThinking = 2,
    kComputerPlaying = 3,
    kComputerTurnPassApplicable = 4,
};

enum GameComplexity : std::int32_t {
    kGameComplexityEasy = 1,
    kGameComplexityMedium = 2,
    kGameComplexityHard = 3,
    // Not a value of the strength option: the match's computers search for their moves when the
    // expert computers option is on.
    kGameComplexityExpert = 4,
};

enum GameDrawMode : std::int32_t {
    kGameDrawModeDrawAndPlay = 1,
    kGameDrawModeDrawOnly = 2,
};

enum GameTwisterMode : std::int32_t {
    kGameTwisterDisabled = 1,
    kGameTwisterEnabled = 2,
};

enum GameWinConditionType : std::int32_t {
    kGameWinConditionScore = 1,
    kGameWinConditionRounds = 2,
};

// The win target is the number itself: rounds won, or points.
enum GameTypeDetails : std::int32_t {
    kGameRounds3 = 3,
    kGameRounds5 = 5,
    kGameRounds10 = 10,
    kGameScore250 = 250,
    kGameScore500 = 500,
    kGameScore1000 = 1000,
};

// Note the order: 1 is the four-player match.
enum GameSinglePlayerMode : std::int32_t {
    kGameMode4Players = 1,
    kGameMode2Players = 2,
};

// A house rule's stored value: each is off until the player turns it on.
enum HouseRuleSetting : std::int32_t {
    kHouseRuleOff = 1,
    kHouseRuleOn = 2,
};

// The house rules a match plays with, fixed when it starts.
struct HouseRules {
    // A draw from the pile goes on until a playable card comes (or the pile runs dry).
    bool drawToPlay = false;
    // A player made to draw by a draw two may answer with a draw two (a draw four with a draw
    // four), passing the summed draw on.
    bool stacking = false;
    // A player holding a card identical to the one just played (a number, skip or reverse: the
    // same colour and value) may play it at once, out of turn; play goes on from that player.
    bool jumpIn = false;
    // A seven swaps hands with a player its player chooses; a zero passes every hand on in the
    // direction of play.
    bool sevenZero = false;
    // The victim of a draw four may challenge it: if its player held a card of the colour it was
    // played on, that player draws four instead; else the challenger draws six.
    bool challenge = false;

    bool operator==(const HouseRules&) const = default;
};

// The stored language choice: the game defines no values and reads none; texts come from the host.
enum LanguageTypes : std::int32_t {};

// One value of a player's option: the number stored, and the localisation keys of its label on the
// option's row and of the explanation beside it.
struct OptionValue {
    std::int32_t value;
    const char* labelKey;
    const char* tipKey;
};

// What the settings store keeps under one key for a player's option: its values in the order a
// tap on the option's row moves through them, and the one it has until the player chooses.
struct StoredOption {
    const char* key;
    std::span<const OptionValue> cycle;
    std::int32_t fallback;

    // Null for a value outside the option's values.
    constexpr const OptionValue* find(std::int32_t value) const {
        for (const OptionValue& entry : cycle)
            if (entry.value == value) return &entry;
        return nullptr;
    }
    constexpr bool holds(std::int32_t value) const { return find(value) != nullptr; }
    // The value after `current`, round the cycle; its first for a value outside it.
    constexpr std::int32_t next(std::int32_t current) const {
        for (std::size_t i = 0; i < cycle.size(); ++i)
            if (cycle[i].value == current) return cycle[(i + 1) % cycle.size()].value;
        return cycle.front().value;
    }
};

namespace optionvalues {
inline constexpr OptionValue kComplexity[] = {
    {kGameComplexityEasy, "kGameComplexityEasy", "kGameTipComplexityEasy"},
    {kGameComplexityMedium, "kGameComplexityMedium", "kGameTipComplexityMedium"},
    {kGameComplexityHard, "kGameComplexityHard", "kGameTipComplexityHard"},
};
inline constexpr OptionValue kWinCondition[] = {
    {kGameWinConditionScore, "kGameWinConditionScore", "kGameTipWinConditionScore"},
    {kGameWinConditionRounds, "kGameWinConditionRounds", "kGameTipWinConditionRounds"},
};
inline constexpr OptionValue kScoreTarget[] = {
    {kGameScore250, "kGameScore250", "kGameTipScore250"},
    {kGameScore500, "kGameScore500", "kGameTipScore500"},
    {kGameScore1000, "kGameScore1000", "kGameTipScore1000"},
};
inline constexpr OptionValue kRoundsTarget[] = {
    {kGameRounds3, "kGameRounds3", "kGameTipRounds3"},
    {kGameRounds5, "kGameRounds5", "kGameTipRounds5"},
    {kGameRounds10, "kGameRounds10", "kGameTipRounds10"},
};
inline constexpr OptionValue kDrawMode[] = {
    {kGameDrawModeDrawOnly, "kGameDrawModeDrawOnly", "kGameTipDrawModeDrawOnly"},
    {kGameDrawModeDrawAndPlay, "kGameDrawModeDrawAndPlay", "kGameTipDrawModeDrawAndPlay"},
};
inline constexpr OptionValue kTwisterMode[] = {
    {kGameTwisterEnabled, "kGameTwisterEnabled", "kGameTipTwisterEnabled"},
    {kGameTwisterDisabled, "kGameTwisterDisabled", "kGameTipTwisterDisabled"},
};
inline constexpr OptionValue kPlayerMode[] = {
    {kGameMode2Players, "kGameMode2Players", "kGameTipMode2Players"},
    {kGameMode4Players, "kGameMode4Players", "kGameTipMode4Players"},
};
inline constexpr OptionValue kHouseRuleDrawToPlay[] = {
    {kHouseRuleOff, "kHouseRuleDrawToPlayOff", "kHouseRuleTipDrawToPlayOff"},
    {kHouseRuleOn, "kHouseRuleDrawToPlayOn", "kHouseRuleTipDrawToPlayOn"},
};
inline constexpr OptionValue kHouseRuleStacking[] = {
    {kHouseRuleOff, "kHouseRuleStackingOff", "kHouseRuleTipStackingOff"},
    {kHouseRuleOn, "kHouseRuleStackingOn", "kHouseRuleTipStackingOn"},
};
inline constexpr OptionValue kHouseRuleJumpIn[] = {
    {kHouseRuleOff, "kHouseRuleJumpInOff", "kHouseRuleTipJumpInOff"},
    {kHouseRuleOn, "kHouseRuleJumpInOn", "kHouseRuleTipJumpInOn"},
};
inline constexpr OptionValue kHouseRuleSevenZero[] = {
    {kHouseRuleOff, "kHouseRuleSevenZeroOff", "kHouseRuleTipSevenZeroOff"},
    {kHouseRuleOn, "kHouseRuleSevenZeroOn", "kHouseRuleTipSevenZeroOn"},
};
inline constexpr OptionValue kHouseRuleChallenge[] = {
    {kHouseRuleOff, "kHouseRuleChallengeOff", "kHouseRuleTipChallengeOff"},
    {kHouseRuleOn, "kHouseRuleChallengeOn", "kHouseRuleTipChallengeOn"},
};
inline constexpr OptionValue kExpertComputers[] = {
    {kHouseRuleOff, "kExpertComputersOff", "kExpertComputersTipOff"},
    {kHouseRuleOn, "kExpertComputersOn", "kExpertComputersTipOn"},
};
}  // namespace optionvalues

inline constexpr StoredOption kComplexityOption{"GameComplexitySettings", optionvalues::kComplexity,
                                                kGameComplexityEasy};
inline constexpr StoredOption kWinConditionOption{"GamewinConditionSettings", optionvalues::kWinCondition,
                                                  kGameWinConditionScore};
// Each win condition keeps a target of its own.
inline constexpr StoredOption kScoreTargetOption{"GameTypeDetailSettingsScore", optionvalues::kScoreTarget,
                                                 kGameScore250};
inline constexpr StoredOption kRoundsTargetOption{"GameTypeDetailSettingsRounds", optionvalues::kRoundsTarget,
                                                  kGameRounds3};
inline constexpr StoredOption kDrawModeOption{"DrawModeSettings", optionvalues::kDrawMode, kGameDrawModeDrawOnly};
inline constexpr StoredOption kTwisterModeOption{"TwisterModeSettings", optionvalues::kTwisterMode,
                                                 kGameTwisterEnabled};
inline constexpr StoredOption kPlayerModeOption{"GameModeSettings", optionvalues::kPlayerMode, kGameMode4Players};
inline constexpr StoredOption kHouseRuleDrawToPlayOption{"HouseRuleDrawToPlay", optionvalues::kHouseRuleDrawToPlay,
                                                         kHouseRuleOff};
inline constexpr StoredOption kHouseRuleStackingOption{"HouseRuleStacking", optionvalues::kHouseRuleStacking,
                                                       kHouseRuleOff};
inline constexpr StoredOption kHouseRuleJumpInOption{"HouseRuleJumpIn", optionvalues::kHouseRuleJumpIn, kHouseRuleOff};
inline constexpr StoredOption kHouseRuleSevenZeroOption{"HouseRuleSevenZero", optionvalues::kHouseRuleSevenZero,
                                                        kHouseRuleOff};
inline constexpr StoredOption kHouseRuleChallengeOption{"HouseRuleChallenge", optionvalues::kHouseRuleChallenge,
                                                        kHouseRuleOff};
// The computers search for their moves instead of playing at the chosen strength; offered beside
// the house rules, off until a player turns it on.
inline constexpr StoredOption kExpertComputersOption{"ExpertComputers", optionvalues::kExpertComputers,
                                                     kHouseRuleOff};

// Each house rule: its stored option, its place in HouseRules, and its one word on the
// simulator's command line and in its summaries. In this order wherever the rules are listed.
struct HouseRuleEntry {
    const StoredOption& option;
    bool HouseRules::*rule;
    const char* word;
};
inline constexpr HouseRuleEntry kHouseRuleEntries[] = {
    {kHouseRuleStackingOption, &HouseRules::stacking, "stacking"},
    {kHouseRuleJumpInOption, &HouseRules::jumpIn, "jump-in"},
    {kHouseRuleSevenZeroOption, &HouseRules::sevenZero, "seven-zero"},
    {kHouseRuleDrawToPlayOption, &HouseRules::drawToPlay, "draw-to-play"},
    {kHouseRuleChallengeOption, &HouseRules::challenge, "challenge"},
};

// The target kept for a win condition: any but the score condition counts rounds.
constexpr const StoredOption& winTargetOption(GameWinConditionType condition) {
    return condition == kGameWinConditionScore ? kScoreTargetOption : kRoundsTargetOption;
}

// The pieces picture names are built from: a colour's card-name prefix ("qv_red_") and its
// colour picture ("qv_colour_red.png"), and the name fragment of a special value ("skip"; number
// values are their own digits). Values outside the tables have none (null).
const char* cardColorPrefix(CardColor color);
const char* cardColorPicture(CardColor color);
const char* specialCardFragment(CardValue value);

// The options as one word each, as the simulator's command line and summaries and the saved
// match's JSON write them: each list in its words' order, which readers match against.
inline constexpr const char* kComplexityWords[] = {"easy", "medium", "hard", "expert"};  // from kGameComplexityEasy
inline constexpr const char* kDrawModeWords[] = {"only", "play"};              // draw only, draw and play
inline constexpr const char* kTwisterModeWords[] = {"on", "off"};              // enabled, disabled
inline constexpr const char* kWinConditionWords[] = {"score", "rounds"};
const char* optionWord(GameComplexity value);  // "?" for a value outside the enumeration
const char* optionWord(GameDrawMode value);
const char* optionWord(GameTwisterMode value);
const char* optionWord(GameWinConditionType value);

// The localisation keys of a message and of each option value: the label shown on an option
// button and the tip shown under it. Values outside an enumeration have no key (null).
const char* infoMessageKey(InfoMessageType type);
const char* optionLabelKey(GameComplexity value);
const char* optionLabelKey(GameDrawMode value);
const char* optionLabelKey(GameTwisterMode value);
const char* optionLabelKey(GameWinConditionType value);
const char* optionLabelKey(GameTypeDetails value);
const char* optionLabelKey(GameSinglePlayerMode value);
const char* optionTipKey(GameComplexity value);
const char* optionTipKey(GameDrawMode value);
const char* optionTipKey(GameTwisterMode value);
const char* optionTipKey(GameWinConditionType value);
const char* optionTipKey(GameTypeDetails value);
const char* optionTipKey(GameSinglePlayerMode value);
