// Localisation keys of the messages and option values, and the pieces of card picture names.
#include "rules/GameVocabulary.h"

#include <cstddef>

namespace {

// Maps the game's numeric values to fixed strings through small constant tables, searched from the
// front by two templates: one for rows with a label and a tip, one for rows with a single text.
// The public functions only choose the table and the column. The strings are literals, so the
// returned pointers stay valid for the whole run and must not be freed.
struct KeyPair {
    std::int32_t value;
    const char* label;
    const char* tip;
};

// The table's length is deduced from the array, so a new row needs no other change. The tip flag
// picks the column, and a value without a row gives null.
template <std::size_t N>
const char* find(const KeyPair (&table)[N], std::int32_t value, bool tip) {
    for (const KeyPair& entry : table) {
        if (entry.value == value) return tip ? entry.tip : entry.label;
    }
    return nullptr;
}

constexpr KeyPair kComplexity[] = {
    {kGameComplexityEasy, "kGameComplexityEasy", "kGameTipComplexityEasy"},
    {kGameComplexityMedium, "kGameComplexityMedium", "kGameTipComplexityMedium"},
    {kGameComplexityHard, "kGameComplexityHard", "kGameTipComplexityHard"},
};
constexpr KeyPair kDrawMode[] = {
    {kGameDrawModeDrawAndPlay, "kGameDrawModeDrawAndPlay", "kGameTipDrawModeDrawAndPlay"},
    {kGameDrawModeDrawOnly, "kGameDrawModeDrawOnly", "kGameTipDrawModeDrawOnly"},
};
constexpr KeyPair kTwister[] = {
    {kGameTwisterDisabled, "kGameTwisterDisabled", "kGameTipTwisterDisabled"},
    {kGameTwisterEnabled, "kGameTwisterEnabled", "kGameTipTwisterEnabled"},
};
constexpr KeyPair kWinCondition[] = {
    {kGameWinConditionScore, "kGameWinConditionScore", "kGameTipWinConditionScore"},
    {kGameWinConditionRounds, "kGameWinConditionRounds", "kGameTipWinConditionRounds"},
};
// Rounds and points share one table, which works because their numbers never coincide. The values
// run from 3 to 1000 with gaps, so they are searched for and not used as an index.
constexpr KeyPair kWinTarget[] = {
    {kGameRounds3, "kGameRounds3", "kGameTipRounds3"},
    {kGameRounds5, "kGameRounds5", "kGameTipRounds5"},
    {kGameRounds10, "kGameRounds10", "kGameTipRounds10"},
    {kGameScore250, "kGameScore250", "kGameTipScore250"},
    {kGameScore500, "kGameScore500", "kGameTipScore500"},
    {kGameScore1000, "kGameScore1000", "kGameTipScore1000"},
};
constexpr KeyPair kPlayerMode[] = {
    {kGameMode4Players, "kGameMode4Players", "kGameTipMode4Players"},
    {kGameMode2Players, "kGameMode2Players", "kGameTipMode2Players"},
};
struct Piece {
    std::int32_t value;
    const char* text;
};

template <std::size_t N>
const char* pieceOf(const Piece (&table)[N], std::int32_t value) {
    for (const Piece& entry : table) {
        if (entry.value == value) return entry.text;
    }
    return nullptr;
}

// Messages count from 0, so 0 is a real value here and gives "Draw2", unlike in the option tables.
constexpr Piece kMessages[] = {
    {kInfoMessageDraw2, "Draw2"}, {kInfoMessageDraw4, "Draw4"},     {kInfoMessageSkip, "Skip"},
    {kInfoMessageReverse, "Reverse"}, {kInfoMessagePass, "Pass"},
};
// Black alone has no colour word in its prefix: a black wild begins "qv_wild", a red skip
// "qv_red_skip".
constexpr Piece kColorPrefixes[] = {
    {kCardColorBlack, "qv_"},         {kCardColorGreen, "qv_green_"}, {kCardColorRed, "qv_red_"},
    {kCardColorYellow, "qv_yellow_"}, {kCardColorBlue, "qv_blue_"},
};
// These are complete file names, so nothing is to be appended, and here black does have its colour
// word.
constexpr Piece kColorPictures[] = {
    {kCardColorBlack, "qv_colour_black.png"}, {kCardColorGreen, "qv_colour_green.png"},
    {kCardColorRed, "qv_colour_red.png"},     {kCardColorYellow, "qv_colour_yellow.png"},
    {kCardColorBlue, "qv_colour_blue.png"},
};
// Number cards, 0 to 9, have no row and give null, so a caller must handle them before joining
// strings.
constexpr Piece kSpecialFragments[] = {
    {kCardValueSkip, "skip"}, {kCardValueReverse, "reverse"}, {kCardValueDraw2, "draw2"},
    {kCardValueWild, "wild"}, {kCardValueDraw4, "draw4"},     {kCardValueTwister, "twister"},
};

}  // namespace

const char* cardColorPrefix(CardColor color) { return pieceOf(kColorPrefixes, color); }
const char* cardColorPicture(CardColor color) { return pieceOf(kColorPictures, color); }
const char* specialCardFragment(CardValue value) { return pieceOf(kSpecialFragments, value); }

const char* infoMessageKey(InfoMessageType type) { return pieceOf(kMessages, type); }

// The argument's enumeration type selects the overload and with it the table. A stored number must
// first be cast to the right type, since 1 alone could mean easy, draw and play, or four players.
const char* optionLabelKey(GameComplexity value) { return find(kComplexity, value, false); }
const char* optionLabelKey(GameDrawMode value) { return find(kDrawMode, value, false); }
const char* optionLabelKey(GameTwisterMode value) { return find(kTwister, value, false); }
const char* optionLabelKey(GameWinConditionType value) { return find(kWinCondition, value, false); }
const char* optionLabelKey(GameTypeDetails value) { return find(kWinTarget, value, false); }
const char* optionLabelKey(GameSinglePlayerMode value) { return find(kPlayerMode, value, false); }
// The tips use the same rows as the labels, so an option value has both or neither.
const char* optionTipKey(GameComplexity value) { return find(kComplexity, value, true); }
const char* optionTipKey(GameDrawMode value) { return find(kDrawMode, value, true); }
const char* optionTipKey(GameTwisterMode value) { return find(kTwister, value, true); }
const char* optionTipKey(GameWinConditionType value) { return find(kWinCondition, value, true); }
const char* optionTipKey(GameTypeDetails value) { return find(kWinTarget, value, true); }
const char* optionTipKey(GameSinglePlayerMode value) { return find(kPlayerMode, value, true); }
