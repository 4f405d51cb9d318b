// The player's comfort settings: how the table plays and reads, not the match's rules. Each is a
// stored option like the match options (its key, its values with their texts' keys, its default),
// and each default is the game as it always played: drag to play, no question before giving up,
// the usual text size and speed, no move log, the usual dimming of unplayable cards.
#pragma once

#include <cstdint>
#include <iterator>

#include "rules/GameVocabulary.h"

enum ComfortGameSpeed : std::int32_t {  // in percent of the usual pace
    kComfortSpeed100 = 100,
    kComfortSpeed150 = 150,
    kComfortSpeed200 = 200,
    kComfortSpeed300 = 300,
};

enum ComfortPlayGesture : std::int32_t {
    kComfortPlayByDrag = 0,       // onto the arrow, as always
    kComfortPlayByTap = 1,        // a tap on a card plays it
    kComfortPlayByDoubleTap = 2,  // a second tap within a moment plays it
};

// For the settings that are off or on.
enum ComfortSwitch : std::int32_t {
    kComfortOff = 0,
    kComfortOn = 1,
};

namespace comfortvalues {
inline constexpr OptionValue kSpeed[] = {
    {kComfortSpeed100, "ComfortSpeed100", "ComfortTipSpeed100"},
    {kComfortSpeed150, "ComfortSpeed150", "ComfortTipSpeed150"},
    {kComfortSpeed200, "ComfortSpeed200", "ComfortTipSpeed200"},
    {kComfortSpeed300, "ComfortSpeed300", "ComfortTipSpeed300"},
};
inline constexpr OptionValue kPlayGesture[] = {
    {kComfortPlayByDrag, "ComfortPlayByDrag", "ComfortTipPlayByDrag"},
    {kComfortPlayByTap, "ComfortPlayByTap", "ComfortTipPlayByTap"},
    {kComfortPlayByDoubleTap, "ComfortPlayByDoubleTap", "ComfortTipPlayByDoubleTap"},
};
inline constexpr OptionValue kAskBeforeLeaving[] = {
    {kComfortOff, "ComfortOff", "ComfortTipAskOff"},
    {kComfortOn, "ComfortOn", "ComfortTipAskOn"},
};
inline constexpr OptionValue kLargerText[] = {
    {kComfortOff, "ComfortOff", "ComfortTipLargerTextOff"},
    {kComfortOn, "ComfortOn", "ComfortTipLargerTextOn"},
};
inline constexpr OptionValue kMoveLog[] = {
    {kComfortOff, "ComfortOff", "ComfortTipMoveLogOff"},
    {kComfortOn, "ComfortOn", "ComfortTipMoveLogOn"},
};
inline constexpr OptionValue kStrongMarking[] = {
    {kComfortOff, "ComfortOff", "ComfortTipStrongMarkingOff"},
    {kComfortOn, "ComfortOn", "ComfortTipStrongMarkingOn"},
};
}  // namespace comfortvalues

inline constexpr StoredOption kGameSpeedOption{"ComfortGameSpeed", comfortvalues::kSpeed, kComfortSpeed100};
inline constexpr StoredOption kPlayGestureOption{"ComfortPlayGesture", comfortvalues::kPlayGesture, kComfortPlayByDrag};
inline constexpr StoredOption kAskBeforeLeavingOption{"ComfortAskBeforeLeaving", comfortvalues::kAskBeforeLeaving,
                                                      kComfortOff};
inline constexpr StoredOption kLargerTextOption{"ComfortLargerText", comfortvalues::kLargerText, kComfortOff};
inline constexpr StoredOption kMoveLogOption{"ComfortMoveLog", comfortvalues::kMoveLog, kComfortOff};
inline constexpr StoredOption kStrongMarkingOption{"ComfortStrongMarking", comfortvalues::kStrongMarking,
                                                   kComfortOff};

// Top to bottom on the comfort screen; each row's name is the key "<option key>Name".
inline constexpr const StoredOption* kComfortOptions[] = {
    &kGameSpeedOption, &kPlayGestureOption, &kAskBeforeLeavingOption,
    &kLargerTextOption, &kMoveLogOption, &kStrongMarkingOption,
};
inline constexpr int kComfortOptionCount = static_cast<int>(std::size(kComfortOptions));

// The stored settings, read anew each time (the store answers from memory).
namespace comfort {
// How many times the usual pace the deal, the cards' flights and the computers' thinking go.
float gameSpeed();
// Durations of those, divided by the speed.
float paced(float seconds);
ComfortPlayGesture playGesture();
bool asksBeforeLeaving();
bool largerText();
bool showsMoveLog();
bool marksPlayableStrongly();
}  // namespace comfort
