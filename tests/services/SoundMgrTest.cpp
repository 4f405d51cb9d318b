// The sound manager on the recording audio player, with the sound setting in a temporary store:
// effects behind the setting, the file of every number, themes restarted from the beginning.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "tests/support/RecordingAudioPlayer.h"
#include "engine/core/SettingsStore.h"
#include "services/QVCSettingManager.h"
#include "services/QVCSoundMgr.h"

namespace {

namespace fs = std::filesystem;
using testsupport::AudioCall;
using testsupport::MusicState;

// Expected both for the basic theme itself and for every number that has no theme of its own.
constexpr const char* kBasicTheme = "BasicThemeBackgroundSound.mp3";

// Each test drives the shared sound manager and then reads what reached the recording player,
// either as a list of calls or as the resulting music state. The sound setting lives in a store of
// the test's own, so a value set in one test is not seen by the next.
class SoundMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("spectra-sound-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::SettingsStore::shared().setPath((dir / "settings.sqlite").string());
        // The player is a member of the fixture and is installed by address, so it must be taken
        // out again before the fixture is destroyed.
        engine::AudioPlayer::install(&player);
    }
    void TearDown() override {
        // Uninstalled first, so nothing that runs later in the teardown or in another test can
        // reach a player that no longer exists.
        engine::AudioPlayer::install(nullptr);
        engine::SettingsStore::shared().setPath((dir / "closed.sqlite").string());
        engine::AutoreleasePool::shared().drain();
        fs::remove_all(dir);
    }

    QVCSoundMgr* sound = QVCSoundMgr::getInstance();
    testsupport::RecordingAudioPlayer player;
    fs::path dir;
};

TEST_F(SoundMgrTest, EachEffectPlaysItsFileOnceWhileSoundIsOn) {
    // The type is a plain int so that the table can also hold numbers outside the enum, here -1
    // and 3, which must play nothing and not fall back to some other effect.
    const struct {
        int type;
        const char* file;  // null: plays nothing
    } cases[] = {
        {kSoundGameWin, "game_win.wav"}, {kSoundButtonPress, "beep.wav"}, {kSoundCardFlip, "card_flip.mp3"},
        {-1, nullptr},                   {3, nullptr},
    };
    QVCSettingManager::getInstance()->setSound(true);
    for (const auto& c : cases) {
        // Drops the calls of the previous row, so the comparison below covers this row alone and
        // also catches an effect played twice.
        player.clearCalls();
        sound->playSoundType(static_cast<SoundType>(c.type));
        // A null file turns into an empty list, which makes "plays nothing" the same kind of
        // comparison as "plays this file".
        const std::vector<AudioCall> expected =
            c.file ? std::vector<AudioCall>{AudioCall::effect(c.file)} : std::vector<AudioCall>{};
        EXPECT_EQ(player.calls(), expected) << "sound type " << c.type;
    }
    EXPECT_EQ(player.musicState(), MusicState::None) << "an effect is not music";
}

TEST_F(SoundMgrTest, WithSoundOffEveryEffectLogsAndPlaysNothing) {
    QVCSettingManager::getInstance()->setSound(false);
    engine::LogCapture log;
    // 7 is here to show that the setting is checked before the number: it logs the same line as
    // the others, which makes four lines for four calls.
    for (int type : {0, 1, 2, 7}) {
        sound->playSoundType(static_cast<SoundType>(type));
    }
    EXPECT_TRUE(player.calls().empty());
    EXPECT_EQ(log.countOf("Sound Disabled baling out"), 4u);
}

TEST_F(SoundMgrTest, TheSettingIsReadBeforeEachEffect) {
    // Toggled between two effects, as the in-game menu's sound button does; a setting never
    // stored counts as on (and is stored so).
    engine::LogCapture log;
    // Nothing has been stored yet, so this beep depends on the setting's default.
    sound->playSoundType(kSoundButtonPress);
    // Turns the default on into off, so the second button press logs one line and plays nothing.
    QVCSettingManager::getInstance()->toggleSound();
    sound->playSoundType(kSoundButtonPress);
    // Back to on, which lets the card flip through. Of three requested effects two are played and
    // one is logged.
    QVCSettingManager::getInstance()->toggleSound();
    sound->playSoundType(kSoundCardFlip);
    EXPECT_EQ(player.calls(), (std::vector<AudioCall>{AudioCall::effect("beep.wav"), AudioCall::effect("card_flip.mp3")}));
    EXPECT_EQ(log.countOf("Sound Disabled baling out"), 1u);
    // Two toggles from the default end where they began, so 1 must be in the store although no
    // test line set it directly.
    EXPECT_EQ(engine::SettingsStore::shared().getIntegerForKey("SoundSetting"), 1);
}

TEST_F(SoundMgrTest, ThemesByNumberWithTheBasicThemeForAnyOther) {
    // The last three rows have no theme of their own, down to the smallest int. That one is
    // written as -2147483647 - 1 because 2147483648 does not fit in an int, so it cannot simply be
    // negated.
    const struct {
        int type;
        const char* file;
    } cases[] = {
        {kMusicBasicTheme, kBasicTheme},
        {kMusicChristmasTheme, "ChristmasThemeBackgroundSound.mp3"},
        {kMusicCityTheme, "CityThemeBackgroundSound.mp3"},
        {kMusicZombieTheme, "ZombieThemeBackgroundSound.mp3"},
        {0, kBasicTheme},
        {5, kBasicTheme},
        {-2147483647 - 1, kBasicTheme},
    };
    for (const auto& c : cases) {
        player.clearCalls();
        sound->loadBackgroundSoundForMusic(static_cast<MusicType>(c.type));
        // The stop is expected on every load, even on the first one, when no music has been
        // started yet.
        EXPECT_EQ(player.calls(), (std::vector<AudioCall>{AudioCall::stop(), AudioCall::music(c.file, true)}))
            << "music type " << c.type;
        EXPECT_EQ(player.currentMusic(), c.file);
        EXPECT_EQ(player.musicState(), MusicState::Playing);
    }
}

TEST_F(SoundMgrTest, ThemesIgnoreTheSoundSetting) {
    // Effects are refused with this setting, but loading a theme does not look at it. A caller
    // that wants silence has to stop the music itself.
    QVCSettingManager::getInstance()->setSound(false);
    engine::LogCapture log;
    sound->loadBackgroundSoundForMusic(kMusicBasicTheme);
    EXPECT_EQ(player.musicState(), MusicState::Playing);
    // Shows that the theme does not even pass through the check that effects go through.
    EXPECT_FALSE(log.contains("Sound Disabled baling out"));
}

TEST_F(SoundMgrTest, StartingAThemeWhileOnePlaysStopsItFirst) {
    // The same theme again restarts it: the player only starts a track from its beginning after
    // the stop.
    sound->loadBackgroundSoundForMusic(kMusicBasicTheme);
    sound->loadBackgroundSoundForMusic(kMusicBasicTheme);
    sound->loadBackgroundSoundForMusic(kMusicCityTheme);
    // Three loads give six calls, each theme preceded by its own stop, and the repeated basic
    // theme is not skipped as already playing.
    EXPECT_EQ(player.calls(), (std::vector<AudioCall>{
                                  AudioCall::stop(), AudioCall::music(kBasicTheme, true),
                                  AudioCall::stop(), AudioCall::music(kBasicTheme, true),
                                  AudioCall::stop(), AudioCall::music("CityThemeBackgroundSound.mp3", true),
                              }));
}

TEST_F(SoundMgrTest, PauseResumeAndStopFollowTheMusic) {
    // No music: pausing and resuming do nothing.
    sound->pauseBackgroundMusic();
    // A resume without music must not start a track, so the state has to stay None and not turn
    // into Playing.
    sound->resumeBackgroundMusic();
    EXPECT_EQ(player.musicState(), MusicState::None);

    // The in-game menu's sound button: on starts the theme, off stops it; the background pauses
    // and the foreground resumes only what plays.
    sound->loadBackgroundSoundForMusic(kMusicBasicTheme);
    // Pause and resume are a pair here: the pause leaves the track in place, and the resume takes
    // it from Paused back to Playing.
    sound->pauseBackgroundMusic();
    EXPECT_EQ(player.musicState(), MusicState::Paused);
    sound->resumeBackgroundMusic();
    EXPECT_EQ(player.musicState(), MusicState::Playing);
    sound->stopPlayingBackgroundMusic();
    EXPECT_EQ(player.musicState(), MusicState::Stopped);
    // The same pair after a stop must change nothing. If resume acted on any loaded track, music
    // the player had switched off would come back.
    sound->pauseBackgroundMusic();
    sound->resumeBackgroundMusic();
    EXPECT_EQ(player.musicState(), MusicState::Stopped) << "a stopped theme stays stopped across a background";
    EXPECT_EQ(player.currentMusic(), kBasicTheme) << "stopping keeps the track loaded";
}

}  // namespace
