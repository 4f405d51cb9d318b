// The settings manager on a settings store in a temporary file: defaults, keys, flushes, the tips
// cursor, the tryout draws, a tryout match that leaves the store alone, and a whole single-player
// match made from the stored options with no host (the default name is the key itself, and the
// analytics event goes nowhere).
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "engine/core/SettingsStore.h"
#include "rules/QVCGameInfo.h"
#include "rules/QVCSinglePlayerGameController.h"
#include "services/QVCHostMatchEvents.h"
#include "services/QVCSettingManager.h"
#include "tests/support/RecordingScreen.h"
#include "tests/support/StoreLockHolder.h"

namespace {

namespace fs = std::filesystem;

// everything() reads exactly these keys, so the tryout tests can notice a stray write only to a
// key listed here. The player name is text and has its own reader, onDiskText.
const char* const kIntegerKeys[] = {
    "SoundSetting",     "GameModeSettings",       "DrawModeSettings",
    "GamewinConditionSettings", "GameTypeDetailSettingsScore", "GameTypeDetailSettingsRounds",
    "GameComplexitySettings",   "TwisterModeSettings",         "TipType",
    "TipStatus",        "LanguageType",
};

// The settings manager and the shared store are one per process, so the tests are kept apart by
// pointing the store at a new file for each of them, not by making new objects. A test writes
// through the manager, or through store() when it wants a value the setters would not give, and
// checks the file through a second store.
class SettingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running side by side apart, and the test name keeps
        // the tests of one process apart. A parameterised test's name holds a slash, such as
        // KeepsEveryStoredOptionOnceTheLockGoes/IMMEDIATE, so the path can be two levels deep and
        // needs create_directories.
        dir = fs::temp_directory_path() /
              (std::string("spectra-settings-") + std::to_string(::getpid()) + "-" + info->name());
        // A process that died before TearDown may have left a directory of the same name. Its
        // stored options would break the tests that count on an empty store.
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.sqlite").string();
        engine::SettingsStore::shared().setPath(path);
    }
    void TearDown() override {
        // The shared store outlives the test, so it is moved off the test's file before the
        // directory goes. The new path lies in the same directory, so whatever the store creates
        // there is removed with the rest.
        engine::SettingsStore::shared().setPath((dir / "closed.sqlite").string());
        engine::SettingsStore::shared().flush();
        engine::AutoreleasePool::shared().drain();
        // Several tests seed the shared generator. Without this the fixed sequence would run on
        // into the next test.
        engine::random::seedFromSystem();
        fs::remove_all(dir);
    }

    engine::SettingsStore& store() { return engine::SettingsStore::shared(); }
    // What another reader of the file sees: only what was flushed.
    std::int32_t onDisk(const char* key) {
        engine::SettingsStore other(path);
        return other.getIntegerForKey(key);
    }
    std::string onDiskText(const char* key) {
        engine::SettingsStore other(path);
        return other.getStringForKey(key);
    }
    // Asks the store and not the manager, because the manager's getters store a default for a key
    // that holds nothing, and a snapshot taken through them would change what it is meant to
    // compare. A key never stored comes out as 0.
    std::map<std::string, std::int32_t> everything() {
        std::map<std::string, std::int32_t> values;
        for (const char* key : kIntegerKeys) values[key] = store().getIntegerForKey(key);
        return values;
    }

    // Fetched when the fixture is built, before SetUp gives the store its path. That works as long
    // as the manager goes to the shared store at each call and keeps no option values of its own
    // from an earlier test.
    QVCSettingManager* settings = QVCSettingManager::getInstance();
    fs::path dir;
    std::string path;
};

// Reading an option that was never stored is itself a write: the getter returns the default, and
// the default must then be in the file without a separate flush by the caller.
TEST_F(SettingManagerTest, FreshInstallReadsAndStoresEveryDefault) {
    struct Case {
        const char* key;
        std::function<std::int32_t()> read;
        std::int32_t expected;  // what the getter returns
        std::int32_t stored;    // what the store then holds
    };
    // The two number columns differ where the getter's answer is not the stored form: a house rule
    // that is off reads as 0 here but is stored as kHouseRuleOff. getTypeDetails picks its key by
    // the win condition, so the target row relies on the score condition that the row above it has
    // just settled.
    const Case cases[] = {
        {"SoundSetting", [&] { return settings->isSoundOn() ? 1 : 0; }, 1, 1},
        {"GameModeSettings", [&] { return settings->getSinglePlayerMode(); }, kGameMode4Players, 1},
        {"DrawModeSettings", [&] { return settings->getDrawMode(); }, kGameDrawModeDrawOnly, 2},
        {"GamewinConditionSettings", [&] { return settings->getWinCondition(); }, kGameWinConditionScore, 1},
        {"GameTypeDetailSettingsScore", [&] { return settings->getTypeDetails(); }, kGameScore250, 250},
        {"GameComplexitySettings", [&] { return settings->getGameComplexity(); }, kGameComplexityEasy, 1},
        {"TwisterModeSettings", [&] { return settings->getTwisterMode(); }, kGameTwisterEnabled, 2},
        {"HouseRuleDrawToPlay", [&] { return settings->getHouseRules().drawToPlay ? 1 : 0; }, 0, kHouseRuleOff},
        {"TipStatus", [&] { return settings->isShowTipsToUser() ? 1 : 0; }, 1, 1},
    };
    for (const Case& c : cases) {
        // A key that already holds something was written by an earlier row's getter, and its own
        // row would then prove nothing about the default, so the test stops here.
        ASSERT_EQ(store().getIntegerForKey(c.key), 0) << c.key;
        EXPECT_EQ(c.read(), c.expected) << c.key;
        EXPECT_EQ(onDisk(c.key), c.stored) << c.key << " default not flushed";
    }
    EXPECT_EQ(settings->getLanguageType(), 0);
    EXPECT_EQ(store().getIntegerForKey("TipType"), 0) << "the tips cursor has no stored default";
    // The target was read under the score condition, which must leave the key of the rounds target
    // unwritten.
    EXPECT_EQ(store().getIntegerForKey("GameTypeDetailSettingsRounds"), 0);
}

// The target is kept under one key per win condition, and the condition in force picks the key for
// both the getter and the setter. Here 1000 goes under the score key, the switch to rounds finds
// nothing and gives the default of 3, and 10 then goes under the rounds key. Switching back and
// forth must bring back 1000 and 10.
TEST_F(SettingManagerTest, EachWinConditionKeepsItsOwnTarget) {
    EXPECT_EQ(settings->getTypeDetails(), kGameScore250);
    settings->setTypeDetails(kGameScore1000);
    settings->setWinCondition(kGameWinConditionRounds);
    EXPECT_EQ(settings->getTypeDetails(), kGameRounds3);
    settings->setTypeDetails(kGameRounds10);
    EXPECT_EQ(store().getIntegerForKey("GameTypeDetailSettingsRounds"), 10);
    EXPECT_EQ(store().getIntegerForKey("GameTypeDetailSettingsScore"), 1000);
    settings->setWinCondition(kGameWinConditionScore);
    EXPECT_EQ(settings->getTypeDetails(), kGameScore1000);
    settings->setWinCondition(kGameWinConditionRounds);
    EXPECT_EQ(settings->getTypeDetails(), kGameRounds10);
}

TEST_F(SettingManagerTest, SettersStoreUnderTheirKeysAndFlush) {
    struct Case {
        const char* key;
        std::function<void()> write;
        std::function<std::int32_t()> read;
        std::int32_t expected;
    };
    // Each value written differs from the option's default, so a getter that fell back to the
    // default would be caught. The yes-or-no options are turned into their stored form, 1 for on
    // and 2 for off in the case of sound and tips, so that one expected number serves both the
    // getter and the file.
    const Case cases[] = {
        {"GameModeSettings", [&] { settings->setSinglePlayerMode(kGameMode2Players); },
         [&] { return settings->getSinglePlayerMode(); }, 2},
        {"DrawModeSettings", [&] { settings->setDrawMode(kGameDrawModeDrawAndPlay); },
         [&] { return settings->getDrawMode(); }, 1},
        {"GamewinConditionSettings", [&] { settings->setWinCondition(kGameWinConditionRounds); },
         [&] { return settings->getWinCondition(); }, 2},
        {"GameComplexitySettings", [&] { settings->setGameComplexity(kGameComplexityHard); },
         [&] { return settings->getGameComplexity(); }, 3},
        {"TwisterModeSettings", [&] { settings->setTwisterMode(kGameTwisterDisabled); },
         [&] { return settings->getTwisterMode(); }, 1},
        {"HouseRuleDrawToPlay", [&] { settings->setHouseRules({.drawToPlay = true}); },
         [&] { return settings->getHouseRules().drawToPlay ? kHouseRuleOn : kHouseRuleOff; }, kHouseRuleOn},
        {"SoundSetting", [&] { settings->setSound(false); }, [&] { return settings->isSoundOn() ? 1 : 2; }, 2},
        {"TipStatus", [&] { settings->storeTipsStatus(false); }, [&] { return settings->isShowTipsToUser() ? 1 : 2; }, 2},
        {"LanguageType", [&] { settings->setLanguageType(static_cast<LanguageTypes>(7)); },
         [&] { return settings->getLanguageType(); }, 7},
    };
    for (const Case& c : cases) {
        c.write();
        EXPECT_EQ(c.read(), c.expected) << c.key;
        EXPECT_EQ(onDisk(c.key), c.expected) << c.key;
    }
}

TEST_F(SettingManagerTest, UserNameIsStoredAndFlushed) {
    // The first check may be met from the shared store's memory; the second store has only the
    // file, so it shows that the setter flushed.
    settings->setUserName("Robin");
    EXPECT_EQ(store().getStringForKey("Playername"), "Robin");
    engine::SettingsStore other(path);
    EXPECT_EQ(other.getStringForKey("Playername"), "Robin");
}

TEST_F(SettingManagerTest, ToggleSoundReturnsTheNewState) {
    // Nothing is stored yet, which counts as sound on, so the first toggle turns it off and stores
    // 2, not 0.
    EXPECT_FALSE(settings->toggleSound());
    EXPECT_EQ(onDisk("SoundSetting"), 2);
    EXPECT_TRUE(settings->toggleSound());
    EXPECT_EQ(onDisk("SoundSetting"), 1);
    // 9 is neither on nor off. The getter takes the default, on, and writes 1 over the 9.
    store().setIntegerForKey("SoundSetting", 9);
    EXPECT_TRUE(settings->isSoundOn());
    EXPECT_EQ(store().getIntegerForKey("SoundSetting"), 1);
}

TEST_F(SettingManagerTest, TipCursorWrapsBothWays) {
    struct Case {
        std::int32_t stored;
        bool next;
        int expected;
    };
    // There are thirteen tips, 0 to 12, and no house rule is on here. A cursor past the end is
    // wrapped after the step: 20 forward is 21 % 13 = 8, and 20 back is 19 % 13 = 6. A negative
    // one goes to 0 forward and 12 back. The largest int must be stepped in a wider type, since
    // adding 1 would overflow; 2147483648 % 13 is 11.
    const Case cases[] = {
        {0, true, 1},    {11, true, 12},  {12, true, 0},  {0, false, 12}, {1, false, 0}, {12, false, 11},
        // Out of range in the store: wrapped or sent back to the first tip, never handed on.
        {20, true, 8},   {20, false, 6},  {-5, true, 0},  {-5, false, 12},
        {2147483647, true, static_cast<int>((2147483647LL + 1) % 13)},
        {-2147483647 - 1, false, 12},
    };
    for (const Case& c : cases) {
        store().setIntegerForKey("TipType", c.stored);
        const int got = c.next ? settings->getAndUpdateNextTip() : settings->getAndUpdatePrevTip();
        EXPECT_EQ(got, c.expected) << c.stored << (c.next ? " next" : " prev");
        // Each step is flushed at once, so the cursor survives a game that ends without a clean
        // exit.
        EXPECT_EQ(onDisk("TipType"), c.expected);
    }
    store().setIntegerForKey("TipType", 0);
    // Thirteen steps from 0 visit 1 to 12 and end on 0 again, one full round.
    for (int step = 1; step <= 13; ++step) EXPECT_EQ(settings->getAndUpdateNextTip(), step % 13);
}

// After the thirteen, each house rule's page (13 to 17 in the rules' order) is walked only while
// the rule is on; a cursor left on a page whose rule went off moves on from where it is.
TEST_F(SettingManagerTest, TipCursorWalksTheHouseRulesPagesOfTheRulesThatAreOn) {
    struct Case {
        HouseRules rules;
        std::int32_t stored;
        bool next;
        int expected;
    };
    const HouseRules none;
    const HouseRules every{.drawToPlay = true, .stacking = true, .jumpIn = true, .sevenZero = true, .challenge = true};
    const HouseRules sevenZero{.sevenZero = true};
    const HouseRules challenge{.challenge = true};
    // Page numbers do not follow the order of the initialiser above: sevenZero stands fourth there
    // but its page is 15. With only that rule on, a step from 12 jumps over 13 and 14 to 15, the
    // next one passes 16 and 17 and wraps to 0, and a step back from 15 lands on 12. With every
    // rule on, 20 still gives 21 % 13 = 8, so a cursor past the last page is not wrapped over all
    // eighteen.
    const Case cases[] = {
        {every, 12, true, 13},     {every, 13, true, 14},     {every, 17, true, 0},  {every, 0, false, 17},
        {every, 14, false, 13},    {every, 13, false, 12},    {sevenZero, 12, true, 15}, {sevenZero, 15, true, 0},
        {sevenZero, 0, false, 15}, {sevenZero, 15, false, 12}, {sevenZero, 14, true, 15}, {challenge, 15, false, 12},
        {none, 15, true, 0},       {none, 15, false, 12},
        // Out of range stays on the thirteen, as it always did.
        {every, 20, true, 8},      {every, -5, false, 12},
    };
    for (const Case& c : cases) {
        settings->setHouseRules(c.rules);
        store().setIntegerForKey("TipType", c.stored);
        const int got = c.next ? settings->getAndUpdateNextTip() : settings->getAndUpdatePrevTip();
        EXPECT_EQ(got, c.expected) << c.stored << (c.next ? " next" : " prev");
        EXPECT_EQ(onDisk("TipType"), c.expected);
    }
    settings->setHouseRules(sevenZero);
    store().setIntegerForKey("TipType", 0);
    std::vector<int> tour;
    // Fifteen steps from 0 cover the twelve other tips, the one rule page that is on, the wrap to
    // 0 and one step more.
    for (int step = 0; step < 15; ++step) tour.push_back(settings->getAndUpdateNextTip());
    EXPECT_EQ(tour, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 0, 1}));
}

// The expert is no value of the strength option: while the expert computers option is on, matches
// are played by the expert, and the strength chosen on its row waits for the option to go off.
TEST_F(SettingManagerTest, TheExpertComputersOptionMakesTheComputersExpert) {
    settings->setGameComplexity(kGameComplexityMedium);
    // Choosing the expert turns on the ExpertComputers key and must not overwrite the medium
    // stored under the strength key, since that is what the getter returns to once the option is
    // off.
    settings->setGameComplexity(kGameComplexityExpert);
    EXPECT_EQ(settings->getGameComplexity(), kGameComplexityExpert);
    EXPECT_EQ(onDisk("ExpertComputers"), kHouseRuleOn);
    EXPECT_EQ(onDisk("GameComplexitySettings"), kGameComplexityMedium);
    settings->setExpertComputers(false);
    EXPECT_EQ(settings->getGameComplexity(), kGameComplexityMedium);
}

// An edited or damaged file: a value outside the option's values is taken as never stored.
TEST_F(SettingManagerTest, AStoredOptionOutsideItsValuesBecomesItsDefault) {
    struct Case {
        const char* key;
        std::int32_t stored;
        std::function<std::int32_t()> read;
        std::int32_t expected;
    };
    const auto complexity = [&] { return settings->getGameComplexity(); };
    const auto target = [&] { return settings->getTypeDetails(); };
    // A number that is legal elsewhere is still refused: kGameRounds10 is a proper rounds target
    // but not a score target. The target rows need the score condition in force, and the row
    // before them leaves it so, its stored 3 having been replaced by score.
    const Case cases[] = {
        {"GameComplexitySettings", -5, complexity, kGameComplexityEasy},
        {"GameComplexitySettings", 4, complexity, kGameComplexityEasy},
        {"GameComplexitySettings", 2147483647, complexity, kGameComplexityEasy},
        {"GamewinConditionSettings", 3, [&] { return settings->getWinCondition(); }, kGameWinConditionScore},
        {"GameTypeDetailSettingsScore", 7, target, kGameScore250},
        {"GameTypeDetailSettingsScore", kGameRounds10, target, kGameScore250},
        {"DrawModeSettings", 7, [&] { return settings->getDrawMode(); }, kGameDrawModeDrawOnly},
        {"GameModeSettings", -3, [&] { return settings->getSinglePlayerMode(); }, kGameMode4Players},
        {"TwisterModeSettings", 3, [&] { return settings->getTwisterMode(); }, kGameTwisterEnabled},
        {"HouseRuleDrawToPlay", 3, [&] { return settings->getHouseRules().drawToPlay ? kHouseRuleOn : kHouseRuleOff; },
         kHouseRuleOff},
    };
    for (const Case& c : cases) {
        // Made anew for each row, so the comparison below covers this row's messages alone. It
        // asks for exactly one message, which means reading one option must not report another.
        engine::LogCapture capture;
        store().setIntegerForKey(c.key, c.stored);
        EXPECT_EQ(c.read(), c.expected) << c.key << " = " << c.stored;
        EXPECT_EQ(onDisk(c.key), c.expected) << c.key << " = " << c.stored << ": the default is not stored back";
        EXPECT_EQ(capture.messages(),
                  std::vector<std::string>{"settings: " + std::string(c.key) + " holds " + std::to_string(c.stored) +
                                           ", not one of its values; its default " + std::to_string(c.expected) +
                                           " takes its place"});
        EXPECT_EQ(c.read(), c.expected);
        EXPECT_EQ(capture.messages().size(), 1u) << "a value put right is told once";
    }
    // The rounds condition keeps its own target, and is held to its own values.
    settings->setWinCondition(kGameWinConditionRounds);
    // A million is no target at all, while 250 is one only under the score condition. Both must
    // give the rounds default of 3.
    store().setIntegerForKey("GameTypeDetailSettingsRounds", 1000000);
    EXPECT_EQ(settings->getTypeDetails(), kGameRounds3);
    store().setIntegerForKey("GameTypeDetailSettingsRounds", kGameScore250);
    EXPECT_EQ(settings->getTypeDetails(), kGameRounds3);
    EXPECT_EQ(onDisk("GameTypeDetailSettingsRounds"), kGameRounds3);
}

TEST_F(SettingManagerTest, TryoutDrawsGiveEveryOptionOfEachKind) {
    // The fixed seed makes the draws the same on each run. 400 rounds are ample: an option drawn
    // one time in seven would be missed by all of them with a chance of about 10 to the power of
    // -27.
    engine::random::seed(5);
    std::set<int> conditions, drawModes, twisterModes, scoreTargets, roundTargets;
    for (int k = 0; k < 400; ++k) {
        conditions.insert(settings->getRandomWinCondition());
        drawModes.insert(settings->getRandomDrawMode());
        twisterModes.insert(settings->getRandomTwisterMode());
        scoreTargets.insert(settings->getRandomTypeDetailsWithWinCondition(kGameWinConditionScore));
        roundTargets.insert(settings->getRandomTypeDetailsWithWinCondition(kGameWinConditionRounds));
    }
    EXPECT_EQ(conditions, (std::set<int>{kGameWinConditionScore, kGameWinConditionRounds}));
    EXPECT_EQ(drawModes, (std::set<int>{kGameDrawModeDrawAndPlay, kGameDrawModeDrawOnly}));
    EXPECT_EQ(twisterModes, (std::set<int>{kGameTwisterDisabled, kGameTwisterEnabled}));
    EXPECT_EQ(scoreTargets, (std::set<int>{kGameScore250, kGameScore500, kGameScore1000}));
    EXPECT_EQ(roundTargets, (std::set<int>{kGameRounds3, kGameRounds5, kGameRounds10}));
    // The store started empty, so any value other than 0 means that a draw went through a setter
    // or through a getter that stores its default.
    for (const auto& [key, value] : everything()) EXPECT_EQ(value, 0) << key << " written by a random draw";
}

TEST_F(SettingManagerTest, TryoutDrawsFollowTheirOddsUnderASeed) {
    // Seven residues: the first option takes five of them, the other two one each.
    engine::random::seed(11);
    int score250 = 0, rounds3 = 0, rounds = 0;
    const int draws = 7000;
    for (int k = 0; k < draws; ++k) {
        if (settings->getRandomTypeDetailsWithWinCondition(kGameWinConditionScore) == kGameScore250) ++score250;
        if (settings->getRandomTypeDetailsWithWinCondition(kGameWinConditionRounds) == kGameRounds3) ++rounds3;
        if (settings->getRandomWinCondition() == kGameWinConditionRounds) ++rounds;
    }
    // 7000 * 5 / 7 is exactly 5000, with a standard deviation of about 38, so 200 leaves more than
    // five deviations. The even draw expects 3500 with a deviation of about 42. The three draws
    // share one sequence, so adding or reordering a draw changes the counts, and the margins leave
    // room for that.
    EXPECT_NEAR(score250, draws * 5 / 7, 200);
    EXPECT_NEAR(rounds3, draws * 5 / 7, 200);
    EXPECT_NEAR(rounds, draws / 2, 250);
}

TEST_F(SettingManagerTest, NormalMatchTakesTheStoredOptions) {
    engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
    settings->setGameComplexity(kGameComplexityMedium);
    // The condition has to be set before the target, because setTypeDetails stores under the key
    // of the condition in force. In the other order the 5 would go to the score key.
    settings->setWinCondition(kGameWinConditionRounds);
    settings->setTypeDetails(kGameRounds5);
    settings->setDrawMode(kGameDrawModeDrawAndPlay);
    settings->setTwisterMode(kGameTwisterDisabled);
    engine::RefPtr<QVCGameInfo> game = QVCGameInfo::create();
    // With false the match takes its options from the settings. None of the five set above is a
    // default, so a match made from defaults would fail the checks.
    game->initNewSinglePlayerGameWithTryoutGame(false, *settings);
    EXPECT_EQ(game->complexity, kGameComplexityMedium);
    EXPECT_EQ(game->winCondition, kGameWinConditionRounds);
    EXPECT_EQ(game->typeDetails, kGameRounds5);
    EXPECT_EQ(game->drawMode, kGameDrawModeDrawAndPlay);
    EXPECT_EQ(game->twisterMode, kGameTwisterDisabled);
}

TEST_F(SettingManagerTest, OutOfRangeStoredOptionsMakeAMatchOfTheDefaults) {
    engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
    // Written straight to the store, as the setters take only the options' own types. The match
    // must come out the same as one made from an empty store.
    store().setIntegerForKey("TwisterModeSettings", 7);
    store().setIntegerForKey("GamewinConditionSettings", 9);
    store().setIntegerForKey("GameTypeDetailSettingsScore", 7);
    store().setIntegerForKey("GameComplexitySettings", 12);
    engine::RefPtr<QVCGameInfo> game = QVCGameInfo::create();
    game->initNewSinglePlayerGameWithTryoutGame(false, *settings);
    EXPECT_EQ(game->twisterMode, kGameTwisterEnabled);
    // No hand has been dealt yet, so the pile is the whole deck: 112 cards with the twisters, 108
    // without.
    EXPECT_EQ(game->cardManager->getIndexOfCardsInPile().size(), 112u) << "twisters are in by default";
    EXPECT_EQ(game->winCondition, kGameWinConditionScore);
    EXPECT_EQ(game->typeDetails, kGameScore250);
    EXPECT_EQ(game->complexity, kGameComplexityEasy);
}

TEST_F(SettingManagerTest, TryoutMatchLeavesTheStoredSettingsUntouched) {
    engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
    settings->setWinCondition(kGameWinConditionScore);
    settings->setTypeDetails(kGameScore500);
    settings->setDrawMode(kGameDrawModeDrawOnly);
    // Taken after the three setters and before the first match. The options not set here, such as
    // the twister mode, read 0, and they must still do so afterwards, so a tryout may not even
    // call their getters, which would store a default.
    const auto before = everything();
    engine::random::seed(3);
    std::set<int> conditions;
    for (int k = 0; k < 20; ++k) {
        engine::RefPtr<QVCGameInfo> game = QVCGameInfo::create();
        game->initNewSinglePlayerGameWithTryoutGame(true, *settings);
        conditions.insert(game->winCondition);
        const bool score = game->winCondition == kGameWinConditionScore;
        // The smallest score target is 250 and the largest rounds target is 10, so a bound is
        // enough to tell that the target belongs to the condition drawn with it.
        EXPECT_TRUE(score ? game->typeDetails >= kGameScore250 : game->typeDetails <= kGameRounds10)
            << "target " << game->typeDetails << " for condition " << game->winCondition;
        EXPECT_EQ(game->cardManager->getIndexOfCardsInPile().size(),
                  game->twisterMode == kGameTwisterEnabled ? 112u : 108u);
    }
    // Twenty even draws would all agree about twice in a million, and the seed fixes the outcome.
    EXPECT_EQ(conditions.size(), 2u);
    // The complexity of a new match is read (and so given its default); nothing else moves.
    auto after = everything();
    // The strength was not stored before, so the snapshot has 0 for it while the store now has its
    // default. Copying the old value over removes that one allowed difference before the maps are
    // compared.
    after["GameComplexitySettings"] = before.at("GameComplexitySettings");
    EXPECT_EQ(after, before);
}

TEST_F(SettingManagerTest, AnEmptyNameBecomesTheStoredDefaultAndAStoredNameStays) {
    std::string out;
    // No name has been stored, so the getter has to supply one, store it and flush it. The text
    // comes back both as the result and through the pointer, which is optional: the later call
    // goes without it.
    EXPECT_EQ(settings->getUserName(&out), "DefaultPlayerName") << "without a host the key is the text";
    EXPECT_EQ(out, "DefaultPlayerName");
    EXPECT_EQ(onDiskText("Playername"), "DefaultPlayerName") << "the default is stored and flushed";

    settings->setUserName("Morgan");
    EXPECT_EQ(settings->getUserName(), "Morgan");
    EXPECT_EQ(onDiskText("Playername"), "Morgan");
}

TEST_F(SettingManagerTest, AMatchIsMadeFromTheStoredOptions) {
    engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
    settings->setSinglePlayerMode(kGameMode2Players);
    settings->setGameComplexity(kGameComplexityMedium);
    settings->setDrawMode(kGameDrawModeDrawAndPlay);
    settings->setTwisterMode(kGameTwisterDisabled);
    settings->setWinCondition(kGameWinConditionRounds);
    settings->setTypeDetails(kGameRounds10);
    settings->setUserName("Morgan");

    // Declared before the controller, which is given a bare pointer to it as its delegate; locals
    // are destroyed in reverse order, so the screen outlasts this reference to the controller.
    testsupport::RecordingScreen screen;
    engine::RefPtr<QVCSinglePlayerGameController> controller =
        QVCSinglePlayerGameController::create(*settings, QVCHostMatchEvents::getInstance());
    // Set before the init, because the reports checked below arrive while initWithDelegate is
    // still running.
    screen.controller = controller;
    ASSERT_TRUE(controller->initWithDelegate(&screen, false));
    QVCGameInfo* game = controller->getGameInfo();
    EXPECT_EQ(screen.reports, (std::vector<std::string>{"state 0", "state 3"})) << "init, then the first round";
    EXPECT_EQ(game->getTotalPlayerCount(), 2);
    EXPECT_EQ(game->getPlayerInfoForSeqNo(kPlayerSequenceFirst)->playerId->getString(), "Morgan");
    EXPECT_EQ(game->complexity, kGameComplexityMedium);
    EXPECT_EQ(game->drawMode, kGameDrawModeDrawAndPlay);
    EXPECT_EQ(game->twisterMode, kGameTwisterDisabled);
    EXPECT_EQ(game->winCondition, kGameWinConditionRounds);
    EXPECT_EQ(game->typeDetails, kGameRounds10);
    // Two hands of seven are all that has left the pile at this point: 108 - 14 = 94.
    EXPECT_EQ(game->cardManager->getIndexOfCardsInPile().size(), 108u - 2 * 7u) << "no twisters, two hands";
}

// Another program holds a write transaction on the file while the game starts and lets go a while
// later. Whatever the game could not read must come back as it was: the defaults it played with
// meanwhile never reach the file, and a choice the player made meanwhile does.
class SettingManagerLockedAtStart : public SettingManagerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SettingManagerLockedAtStart, KeepsEveryStoredOptionOnceTheLockGoes) {
    engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
    // The player's own choices, none of them a default.
    const std::map<std::string, std::int32_t> chosen = {
        {"SoundSetting", 2},        {"GameModeSettings", 2},          {"DrawModeSettings", 1},
        {"GamewinConditionSettings", 2}, {"GameTypeDetailSettingsScore", 1000}, {"GameTypeDetailSettingsRounds", 10},
        {"GameComplexitySettings", 3}, {"TwisterModeSettings", 1},     {"TipType", 7},
        {"TipStatus", 2},           {"LanguageType", 4},
    };
    {
        // A store of its own, gone at the end of the block: the values must be in the file before
        // the lock is taken, and the shared store must not have seen them.
        engine::SettingsStore before(path);
        for (const auto& [key, value] : chosen) before.setIntegerForKey(key, value);
        before.setStringForKey("Playername", "Robin");
    }
    engine::LogCapture capture;
    testsupport::StoreLockHolder lock(path, GetParam());
    // Without the lock the test would pass and prove nothing.
    ASSERT_TRUE(lock.holding());

    // The start: the menu asks for the sound, quick play makes a match of the stored options.
    settings->isSoundOn();
    settings->isShowTipsToUser();
    // The tips open: a step from a cursor the file has not given is no progress of the player's.
    settings->getAndUpdateNextTip();
    testsupport::RecordingScreen screen;
    engine::RefPtr<QVCSinglePlayerGameController> controller =
        QVCSinglePlayerGameController::create(*settings, QVCHostMatchEvents::getInstance());
    screen.controller = controller;
    ASSERT_TRUE(controller->initWithDelegate(&screen, false));
    // A choice made while the file is locked is the player's latest.
    settings->setGameComplexity(kGameComplexityMedium);
    // The lock goes before the flush, so that what is still waiting can be written now. That has
    // to include the medium strength and must not include a default that stood in for an unread
    // value.
    lock.release();
    store().flush();  // as at exit

    const bool readable = std::string(GetParam()) == "BEGIN IMMEDIATE";  // readers may still read
    auto expected = chosen;
    expected["GameComplexitySettings"] = kGameComplexityMedium;
    if (readable) expected["TipType"] = 8;
    for (const auto& [key, value] : expected) EXPECT_EQ(onDisk(key.c_str()), value) << key;
    EXPECT_EQ(onDiskText("Playername"), "Robin");
    // Read again before it was written: the game now sees what the file holds.
    for (const auto& [key, value] : expected) EXPECT_EQ(store().getIntegerForKey(key), value) << key;
    EXPECT_EQ(settings->getUserName(), "Robin");
    const std::string stoodIn = "SettingsStore: defaults stand in for what " + path +
                                " holds until it can be read; none is written to it";
    if (!readable) {
        EXPECT_TRUE(capture.contains(stoodIn)) << "the log says nothing of it";
    }
}

// Test names may not contain spaces, so the six characters of "BEGIN " are cut off, which leaves
// IMMEDIATE and EXCLUSIVE.
INSTANTIATE_TEST_SUITE_P(Locks, SettingManagerLockedAtStart, ::testing::Values("BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"),
                         [](const auto& param) { return std::string(param.param).substr(6); });

TEST_F(SettingManagerTest, TheSingletonIsOne) { EXPECT_EQ(QVCSettingManager::getInstance(), settings); }

}  // namespace
