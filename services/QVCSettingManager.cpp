// Settings keys, defaults and the random options of a tryout match.
#include "services/QVCSettingManager.h"

#include <cstdint>

#include "engine/core/Random.h"
#include "engine/core/SettingsStore.h"
#include "services/QVCLocalizabaleString.h"

namespace {

// Reads and writes the player's settings in the shared settings store, without keeping a copy
// here. For the match options a stored 0 counts as not chosen yet, and the first read writes the
// default back, so a getter can change the store. The win condition selects which of two keys
// holds the match target, so it has to be settled before the target is read or set. The random
// pickers for a tryout match leave the stored settings alone.
constexpr const char* kSoundKey = "SoundSetting";
constexpr const char* kPlayerNameKey = "Playername";
constexpr const char* kPlayerModeKey = "GameModeSettings";
constexpr const char* kDrawModeKey = "DrawModeSettings";
constexpr const char* kWinConditionKey = "GamewinConditionSettings";
// Score and rounds targets have separate keys, so changing the win condition and back again finds
// the earlier target.
constexpr const char* kScoreTargetKey = "GameTypeDetailSettingsScore";
constexpr const char* kRoundsTargetKey = "GameTypeDetailSettingsRounds";
constexpr const char* kComplexityKey = "GameComplexitySettings";
constexpr const char* kTwisterModeKey = "TwisterModeSettings";
constexpr const char* kTipKey = "TipType";
constexpr const char* kTipStatusKey = "TipStatus";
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

// Any number but 0 is returned as stored, without a range check. No option may therefore use 0 as
// a real value: it would be replaced by the fallback on the next read.
std::int32_t QVCSettingManager::readOption(std::string_view key, std::int32_t fallback) {
    std::int32_t value = store().getIntegerForKey(key);
    if (value != 0) return value;
    writeAndFlush(key, fallback);
    return fallback;
}

void QVCSettingManager::writeAndFlush(std::string_view key, std::int32_t value) {
    store().setIntegerForKey(key, value);
    store().flush();
}

bool QVCSettingManager::isSoundOn() {
    switch (store().getIntegerForKey(kSoundKey)) {
        case kOn: return true;
        case kOff: return false;
        // Any number other than on or off, the unset 0 included, is overwritten with on.
        default: setSound(true); return true;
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
    // An empty name counts as unset, so storing "" brings the default back on the next read. The
    // default is saved as text and does not follow a later change of language.
    if (name.empty()) {
        // The host's text; without a host, the key itself.
        name = QVCLocalizabaleString::create()->getStringForKey("DefaultPlayerName");
        setUserName(name);
    }
    if (out) *out = name;
    return name;
}

void QVCSettingManager::setUserName(std::string_view name) {
    store().setStringForKey(kPlayerNameKey, name);
    store().flush();
}

GameSinglePlayerMode QVCSettingManager::getSinglePlayerMode() {
    return static_cast<GameSinglePlayerMode>(readOption(kPlayerModeKey, kGameMode4Players));
}
void QVCSettingManager::setSinglePlayerMode(GameSinglePlayerMode mode) { writeAndFlush(kPlayerModeKey, mode); }

GameDrawMode QVCSettingManager::getDrawMode() {
    return static_cast<GameDrawMode>(readOption(kDrawModeKey, kGameDrawModeDrawOnly));
}
void QVCSettingManager::setDrawMode(GameDrawMode mode) { writeAndFlush(kDrawModeKey, mode); }

GameWinConditionType QVCSettingManager::getWinCondition() {
    return static_cast<GameWinConditionType>(readOption(kWinConditionKey, kGameWinConditionScore));
}
void QVCSettingManager::setWinCondition(GameWinConditionType condition) {
    writeAndFlush(kWinConditionKey, condition);
}

GameTypeDetails QVCSettingManager::getTypeDetails() {
    // This read can itself store the default condition: on an empty store it saves score, and the
    // next line then saves 250 as its target.
    if (getWinCondition() == kGameWinConditionScore) {
        return static_cast<GameTypeDetails>(readOption(kScoreTargetKey, kGameScore250));
    }
    return static_cast<GameTypeDetails>(readOption(kRoundsTargetKey, kGameRounds3));
}

// Files the target under the condition stored at this moment, so call setWinCondition() first; a
// rounds target set while score still holds would land under the score key.
void QVCSettingManager::setTypeDetails(GameTypeDetails target) {
    // Written without a flush of its own; the next flushed write carries it.
    store().setIntegerForKey(getWinCondition() == kGameWinConditionScore ? kScoreTargetKey : kRoundsTargetKey,
                             target);
}

GameComplexity QVCSettingManager::getGameComplexity() {
    return static_cast<GameComplexity>(readOption(kComplexityKey, kGameComplexityEasy));
}
void QVCSettingManager::setGameComplexity(GameComplexity complexity) { writeAndFlush(kComplexityKey, complexity); }

GameTwisterMode QVCSettingManager::getTwisterMode() {
    return static_cast<GameTwisterMode>(readOption(kTwisterModeKey, kGameTwisterEnabled));
}
void QVCSettingManager::setTwisterMode(GameTwisterMode mode) { writeAndFlush(kTwisterModeKey, mode); }

int QVCSettingManager::getAndUpdateNextTip() {
    // The sum is made in 64 bits because adding 1 to the largest 32-bit value would overflow. The
    // remainder wraps the last tip, kNumberOfTips - 1, round to 0. It keeps the sign of a negative
    // cursor, hence the check that follows.
    auto next = static_cast<int>((std::int64_t{store().getIntegerForKey(kTipKey)} + 1) % kNumberOfTips);
    // A corrupt negative cursor starts again at the first tip rather than reaching the screen.
    if (next < 0) next = 0;
    writeAndFlush(kTipKey, next);
    return next;
}

int QVCSettingManager::getAndUpdatePrevTip() {
    auto previous = static_cast<int>((std::int64_t{store().getIntegerForKey(kTipKey)} - 1) % kNumberOfTips);
    // Stepping back from tip 0 gives -1 and wraps to the last tip; a negative stored cursor ends
    // there too.
    if (previous < 0) previous = kNumberOfTips - 1;
    writeAndFlush(kTipKey, previous);
    return previous;
}

bool QVCSettingManager::isShowTipsToUser() {
    switch (store().getIntegerForKey(kTipStatusKey)) {
        case kOn: return true;
        case kOff: return false;
        // A missing or unknown status is saved as on, so tips show until they are switched off.
        default: writeAndFlush(kTipStatusKey, kOn); return true;
    }
}

void QVCSettingManager::storeTipsStatus(bool show) { writeAndFlush(kTipStatusKey, show ? kOn : kOff); }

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
