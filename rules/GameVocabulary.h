// The words every part of the game shares. The numbers are fixed: option values are stored in
// the settings store, card values and colours come from the card data file, and option
// enumerations start at 1 so that a stored 0 means "never stored".
#pragma once

#include <cstdint>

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

// The stored language choice: the game defines no values and reads none; texts come from the host.
enum LanguageTypes : std::int32_t {};

// The pieces picture names are built from: a colour's card-name prefix ("qv_red_") and its
// colour picture ("qv_colour_red.png"), and the name fragment of a special value ("skip"; number
// values are their own digits). Values outside the tables have none (null).
const char* cardColorPrefix(CardColor color);
const char* cardColorPicture(CardColor color);
const char* specialCardFragment(CardValue value);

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
