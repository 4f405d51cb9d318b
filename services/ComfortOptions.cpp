// The comfort settings, read through the settings manager like every player's option.
#include "services/ComfortOptions.h"

#include "services/QVCSettingManager.h"

namespace comfort {
namespace {
// Turns the stored comfort options into typed answers and keeps no copy, so a changed setting
// counts from the next call.
bool isOn(const StoredOption& option) { return QVCSettingManager::readOption(option) == kComfortOn; }
}  // namespace

// The stored percentage becomes a factor: 150 gives 1.5.
float gameSpeed() { return static_cast<float>(QVCSettingManager::readOption(kGameSpeedOption)) / 100.0f; }
// At 150 per cent, 3 seconds become 2. The division needs a speed above zero, which each of the
// option's values gives.
float paced(float seconds) { return seconds / gameSpeed(); }
ComfortPlayGesture playGesture() {
    return static_cast<ComfortPlayGesture>(QVCSettingManager::readOption(kPlayGestureOption));
}
bool asksBeforeLeaving() { return isOn(kAskBeforeLeavingOption); }
bool largerText() { return isOn(kLargerTextOption); }
bool showsMoveLog() { return isOn(kMoveLogOption); }
bool marksPlayableStrongly() { return isOn(kStrongMarkingOption); }
}  // namespace comfort
