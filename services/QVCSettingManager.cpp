// The store's keys of the choices that are not match options, the options read and written
// through their StoredOption, and the random options of a tryout match.
#include "services/QVCSettingManager.h"

#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "services/QVCLocalizabaleString.h"

namespace {

constexpr const char* kSoundKey = "SoundSetting";
constexpr const char* kPlayerNameKey = "Playername";
constexpr const char* kTipKey = "TipType";
constexpr const char* kTipStatusKey = "TipStatus";
constexpr const char* kPlayHintKey = "PlayHintStatus";
constexpr const char* kLanguageKey = "LanguageType";

// On and off are 1 and 2, which leaves 0 free to mean that nothing was stored.
constexpr std::int32_t kOn = 1;
constexpr std::int32_t kOff = 2;

engine::SettingsStore& store() { return engine::SettingsStore::shared(); }

}  // namespace

QVCSettingManager* QVCSettingManager::getInstance() {
    // Lives until the process ends, as every service does.
    static QVCSettingManager* instance = new QVCSettingManager();
    return instance;
}

std::int32_t QVCSettingManager::readOption(const StoredOption& option) {
    const std::int32_t value = store().getIntegerForKey(option.key);
    if (option.holds(value)) return value;
    // An edited or damaged file: what no option value means is taken as never stored, as a match
    // made of it might never end.
    if (value != 0) {
        ENGINE_LOG_WARNING("settings: %s holds %d, not one of its values; its default %d takes its place", option.key,
                           value, option.fallback);
    }
    storeDefault(option.key, option.fallback);
    return option.fallback;
}

void QVCSettingManager::writeOption(const StoredOption& option, std::int32_t value) {
    writeAndFlush(option.key, value);
}

void QVCSettingManager::storeDefault(std::string_view key, std::int32_t value) {
    // A default, not a choice: the store never writes it over a file it could not read.
    store().setIntegerDefaultForKey(key, value);
    store().flush();
}

void QVCSettingManager::writeAndFlush(std::string_view key, std::int32_t value) {
    store().setIntegerForKey(key, value);
    store().flush();
}

bool QVCSettingManager::isSoundOn() {
    switch (store().getIntegerForKey(kSoundKey)) {
        case kOn: return true;
        case kOff: return false;
        default: storeDefault(kSoundKey, kOn); return true;
    }
}

void QVCSettingManager::setSound(bool on) { writeAndFlush(kSoundKey, on ? kOn : kOff); }

bool QVCSettingManager::toggleSound() {
    // On an empty store isSoundOn() first saves on, then off is saved here, so the very first
    // toggle returns false.
    const bool on = !isSoundOn();
    setSound(on);
    return on;
}

std::string QVCSettingManager::getUserName(std::string* out) {
    std::string name = store().getStringForKey(kPlayerNameKey);
    if (name.empty()) {
        // The host's text; without a host, the key itself.
        name = QVCLocalizabaleString::create()->getStringForKey("DefaultPlayerName");
        store().setStringDefaultForKey(kPlayerNameKey, name);
        store().flush();
    }
    if (out) *out = name;
    return name;
}

void QVCSettingManager::setUserName(std::string_view name) {
    store().setStringForKey(kPlayerNameKey, name);
    store().flush();
}

GameSinglePlayerMode QVCSettingManager::getSinglePlayerMode() {
    return static_cast<GameSinglePlayerMode>(readOption(kPlayerModeOption));
}
void QVCSettingManager::setSinglePlayerMode(GameSinglePlayerMode mode) { writeOption(kPlayerModeOption, mode); }

GameDrawMode QVCSettingManager::getDrawMode() { return static_cast<GameDrawMode>(readOption(kDrawModeOption)); }
void QVCSettingManager::setDrawMode(GameDrawMode mode) { writeOption(kDrawModeOption, mode); }

HouseRules QVCSettingManager::getHouseRules() {
    HouseRules rules;
    for (const HouseRuleEntry& entry : kHouseRuleEntries) rules.*entry.rule = readOption(entry.option) == kHouseRuleOn;
    return rules;
}
void QVCSettingManager::setHouseRules(const HouseRules& rules) {
    for (const HouseRuleEntry& entry : kHouseRuleEntries)
        writeOption(entry.option, rules.*entry.rule ? kHouseRuleOn : kHouseRuleOff);
}

GameWinConditionType QVCSettingManager::getWinCondition() {
    return static_cast<GameWinConditionType>(readOption(kWinConditionOption));
}
void QVCSettingManager::setWinCondition(GameWinConditionType condition) {
    writeOption(kWinConditionOption, condition);
}

GameTypeDetails QVCSettingManager::getTypeDetails() {
    return static_cast<GameTypeDetails>(readOption(winTargetOption(getWinCondition())));
}

void QVCSettingManager::setTypeDetails(GameTypeDetails target) {
    // Written without a flush of its own; the next flushed write carries it.
    store().setIntegerForKey(winTargetOption(getWinCondition()).key, target);
}

GameComplexity QVCSettingManager::getGameComplexity() {
    if (readOption(kExpertComputersOption) == kHouseRuleOn) return kGameComplexityExpert;
    return static_cast<GameComplexity>(readOption(kComplexityOption));
}
void QVCSettingManager::setGameComplexity(GameComplexity complexity) {
    if (complexity == kGameComplexityExpert) {
        setExpertComputers(true);
        return;
    }
    writeOption(kComplexityOption, complexity);
}
void QVCSettingManager::setExpertComputers(bool on) {
    writeOption(kExpertComputersOption, on ? kHouseRuleOn : kHouseRuleOff);
}

GameTwisterMode QVCSettingManager::getTwisterMode() { return static_cast<GameTwisterMode>(readOption(kTwisterModeOption)); }
void QVCSettingManager::setTwisterMode(GameTwisterMode mode) { writeOption(kTwisterModeOption, mode); }

namespace {

constexpr int kTipCursorEnd = QVCSettingManager::kNumberOfTips + QVCSettingManager::kNumberOfHouseRuleTips;

bool isTipCursor(std::int64_t stored) { return stored >= 0 && stored < kTipCursorEnd; }

}  // namespace

bool QVCSettingManager::isTipInTour(int tip) {
    if (tip < kNumberOfTips) return true;
    return readOption(kHouseRuleEntries[tip - kNumberOfTips].option) == kHouseRuleOn;
}

int QVCSettingManager::getAndUpdateNextTip() {
    const std::int64_t stored = store().getIntegerForKey(kTipKey);
    int next = 0;
    if (isTipCursor(stored)) {
        // The first tip is always in the tour, so this ends at it at the latest.
        next = static_cast<int>(stored);
        do next = (next + 1) % kTipCursorEnd;
        while (!isTipInTour(next));
    } else {
        // A damaged cursor is wrapped over the thirteen; a negative one starts again at the first
        // tip rather than reaching the screen.
        next = static_cast<int>((stored + 1) % kNumberOfTips);
        if (next < 0) next = 0;
    }
    // A step from a cursor the file has not given yet is stored as a default, so it stands in
    // while the file cannot be read and never lands on the player's real place in the tips.
    storeDefault(kTipKey, next);
    return next;
}

int QVCSettingManager::getAndUpdatePrevTip() {
    const std::int64_t stored = store().getIntegerForKey(kTipKey);
    int previous = 0;
    if (isTipCursor(stored)) {
        previous = static_cast<int>(stored);
        do previous = (previous + kTipCursorEnd - 1) % kTipCursorEnd;
        while (!isTipInTour(previous));
    } else {
        previous = static_cast<int>((stored - 1) % kNumberOfTips);
        if (previous < 0) previous = kNumberOfTips - 1;
    }
    storeDefault(kTipKey, previous);
    return previous;
}

bool QVCSettingManager::isShowTipsToUser() {
    switch (store().getIntegerForKey(kTipStatusKey)) {
        case kOn: return true;
        case kOff: return false;
        default: storeDefault(kTipStatusKey, kOn); return true;
    }
}

void QVCSettingManager::storeTipsStatus(bool show) { writeAndFlush(kTipStatusKey, show ? kOn : kOff); }

// Never stored reads as due: a player who never had a turn has not seen it.
bool QVCSettingManager::isPlayHintDue() { return store().getIntegerForKey(kPlayHintKey) != kOff; }

void QVCSettingManager::storePlayHintShown() { writeAndFlush(kPlayHintKey, kOff); }

// Unlike the match options this has no fallback: an unset language comes back as 0 and nothing is
// written, so the caller has to deal with that value.
LanguageTypes QVCSettingManager::getLanguageType() {
    return static_cast<LanguageTypes>(store().getIntegerForKey(kLanguageKey));
}
void QVCSettingManager::setLanguageType(LanguageTypes language) { writeAndFlush(kLanguageKey, language); }

// The tryout draws use the 31-bit stream, never the one that deals cards.
GameWinConditionType QVCSettingManager::getRandomWinCondition() {
    return engine::random::lrand48() % 2 == 0 ? kGameWinConditionScore : kGameWinConditionRounds;
}

GameTypeDetails QVCSettingManager::getRandomTypeDetailsWithWinCondition(GameWinConditionType condition) {
    // The stream gives no negative numbers, so b runs from 0 to 6. Two of these values pick the
    // larger targets and the other five the smallest: with score, 2 gives 500, 3 gives 1000 and
    // the rest 250. One number is drawn whichever condition is passed.
    const std::int32_t b = engine::random::lrand48() % 7;
    if (condition == kGameWinConditionScore) {
        if (b == 2) return kGameScore500;
        if (b == 3) return kGameScore1000;
        return kGameScore250;
    }
    if (b == 5) return kGameRounds5;
    if (b == 6) return kGameRounds10;
    return kGameRounds3;
}

GameDrawMode QVCSettingManager::getRandomDrawMode() {
    return engine::random::lrand48() % 2 == 0 ? kGameDrawModeDrawAndPlay : kGameDrawModeDrawOnly;
}

// Like the other pickers this takes one number from the stream, so with a given seed the order of
// the calls decides which option gets which number.
GameTwisterMode QVCSettingManager::getRandomTwisterMode() {
    return engine::random::lrand48() % 2 == 0 ? kGameTwisterEnabled : kGameTwisterDisabled;
}
