// Localisation keys of the messages and option values, and the pieces of card picture names.
#include "rules/GameVocabulary.h"

#include <cstddef>

namespace {

// The label or explanation key of a value among one or two options' values.
const char* keyOf(std::int32_t value, bool tip, const StoredOption& option,
                  const StoredOption* other = nullptr) {
    const OptionValue* entry = option.find(value);
    // The second option is asked only when the first lacks the value. Looking up 10 among the
    // score targets 250, 500 and 1000 finds nothing, so the rounds targets are searched and yield
    // its entry.
    if (!entry && other) entry = other->find(value);
    if (!entry) return nullptr;
    return tip ? entry->tipKey : entry->labelKey;
}

struct Piece {
    std::int32_t value;
    const char* text;
};

// Taking the table by reference to an array keeps its length in the type, so the loop covers a row
// added to a table without a count to update. A value with no row gives null, which callers must
// expect.
template <std::size_t N>
const char* pieceOf(const Piece (&table)[N], std::int32_t value) {
    for (const Piece& entry : table) {
        if (entry.value == value) return entry.text;
    }
    return nullptr;
}

constexpr Piece kMessages[] = {
    {kInfoMessageDraw2, "Draw2"}, {kInfoMessageDraw4, "Draw4"},     {kInfoMessageSkip, "Skip"},
    {kInfoMessageReverse, "Reverse"}, {kInfoMessagePass, "Pass"},
};
// The trailing underscore lets the next piece follow directly: "qv_red_" and "skip" join to
// "qv_red_skip". Black adds no colour word, so a wild's pieces join to "qv_wild".
constexpr Piece kColorPrefixes[] = {
    {kCardColorBlack, "qv_"},         {kCardColorGreen, "qv_green_"}, {kCardColorRed, "qv_red_"},
    {kCardColorYellow, "qv_yellow_"}, {kCardColorBlue, "qv_blue_"},
};
constexpr Piece kColorPictures[] = {
    {kCardColorBlack, "qv_colour_black.png"}, {kCardColorGreen, "qv_colour_green.png"},
    {kCardColorRed, "qv_colour_red.png"},     {kCardColorYellow, "qv_colour_yellow.png"},
    {kCardColorBlue, "qv_colour_blue.png"},
};
// The number values 0 to 9 have no row here, so looking one up gives null.
constexpr Piece kSpecialFragments[] = {
    {kCardValueSkip, "skip"}, {kCardValueReverse, "reverse"}, {kCardValueDraw2, "draw2"},
    {kCardValueWild, "wild"}, {kCardValueDraw4, "draw4"},     {kCardValueTwister, "twister"},
};

}  // namespace

const char* cardColorPrefix(CardColor color) { return pieceOf(kColorPrefixes, color); }
const char* cardColorPicture(CardColor color) { return pieceOf(kColorPictures, color); }
const char* specialCardFragment(CardValue value) { return pieceOf(kSpecialFragments, value); }

const char* infoMessageKey(InfoMessageType type) { return pieceOf(kMessages, type); }

const char* optionWord(GameComplexity value) {
    // The range is checked before the subtraction is used as an index: 1 to 4 become 0 to 3, while
    // a stored 0 would index before the first word.
    if (value < kGameComplexityEasy || value > kGameComplexityExpert) return "?";
    return kComplexityWords[value - kGameComplexityEasy];
}
// The word's index is chosen by comparison because the list's order is not the enumeration's: draw
// only is 2 but its word comes first. A value outside the enumeration reads as "play".
const char* optionWord(GameDrawMode value) { return kDrawModeWords[value == kGameDrawModeDrawOnly ? 0 : 1]; }
// Enabled is 2 in the enumeration but its word comes first, so subtracting 1 from the value would
// swap the words.
const char* optionWord(GameTwisterMode value) { return kTwisterModeWords[value == kGameTwisterEnabled ? 0 : 1]; }
const char* optionWord(GameWinConditionType value) {
    return kWinConditionWords[value == kGameWinConditionScore ? 0 : 1];
}

const char* optionLabelKey(GameComplexity value) {
    // The expert is no value of the strength option, but the records and the host name it too.
    if (value == kGameComplexityExpert) return "kGameComplexityExpert";
    return keyOf(value, false, kComplexityOption);
}
const char* optionLabelKey(GameDrawMode value) { return keyOf(value, false, kDrawModeOption); }
const char* optionLabelKey(GameTwisterMode value) { return keyOf(value, false, kTwisterModeOption); }
const char* optionLabelKey(GameWinConditionType value) { return keyOf(value, false, kWinConditionOption); }
const char* optionLabelKey(GameTypeDetails value) {
    // One enumeration covers both kinds of target. The two lists share no number, so the value
    // alone finds its entry: 500 among the scores, 5 among the rounds. A number added to both
    // would take the score's text.
    return keyOf(value, false, kScoreTargetOption, &kRoundsTargetOption);
}
const char* optionLabelKey(GameSinglePlayerMode value) { return keyOf(value, false, kPlayerModeOption); }
// The option holds easy, medium and hard, so the expert has no tip here and gives null, though it
// does have a label.
const char* optionTipKey(GameComplexity value) { return keyOf(value, true, kComplexityOption); }
const char* optionTipKey(GameDrawMode value) { return keyOf(value, true, kDrawModeOption); }
const char* optionTipKey(GameTwisterMode value) { return keyOf(value, true, kTwisterModeOption); }
const char* optionTipKey(GameWinConditionType value) { return keyOf(value, true, kWinConditionOption); }
const char* optionTipKey(GameTypeDetails value) { return keyOf(value, true, kScoreTargetOption, &kRoundsTargetOption); }
const char* optionTipKey(GameSinglePlayerMode value) { return keyOf(value, true, kPlayerModeOption); }
