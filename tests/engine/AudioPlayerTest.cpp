// The audio player's music states as the recording player keeps them, its call log, and the
// process-wide player.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/AudioPlayer.h"
#include "tests/support/RecordingAudioPlayer.h"

namespace {

using testsupport::AudioCall;
using engine::AudioPlayer;
using testsupport::MusicState;
using testsupport::RecordingAudioPlayer;

// Runs lists of audio commands through a recording player and checks the music state, track, loop
// flag and call log it ends with. The parameterised cases hold the commands as records, and
// perform turns each record back into a call on the player. The remaining tests deal with the log
// alone and with the process-wide player, where install puts a recorder in place and null brings
// the silent default back. That player is shared by the tests here, so each one leaves it
// uninstalled.
const std::string kTheme = "BasicThemeBackgroundSound.mp3";
const std::string kCity = "CityThemeBackgroundSound.mp3";

void perform(AudioPlayer& player, const AudioCall& call) {
    // There is no default case: a kind without a branch here would be skipped, and the log would
    // then differ from the commands of its row.
    switch (call.kind) {
    case AudioCall::Kind::PlayEffect: player.playEffect(call.path); break;
    case AudioCall::Kind::PlayMusic: player.playMusic(call.path, call.loop); break;
    case AudioCall::Kind::StopMusic: player.stopMusic(); break;
    case AudioCall::Kind::PauseMusic: player.pauseMusic(); break;
    case AudioCall::Kind::ResumeMusic: player.resumeMusic(); break;
    }
}

struct Transition {
    // Doubles as the gtest case name, so it must be unique and made of letters, digits or
    // underscores only.
    const char* name;
    std::vector<AudioCall> calls;
    MusicState state;
    // Empty as long as no track was ever played; a stop leaves both this and the loop flag as they
    // were.
    std::string music;
    bool loops;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Transition.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

class AudioPlayerTransitions : public testing::TestWithParam<Transition> {};

TEST_P(AudioPlayerTransitions, EndInTheExpectedStateAndRecordEveryCall) {
    const Transition& t = GetParam();
    RecordingAudioPlayer player;
    for (const AudioCall& call : t.calls) perform(player, call);
    EXPECT_EQ(player.musicState(), t.state);
    // Paused and Stopped both count as not playing, even though a track is still set.
    EXPECT_EQ(player.isMusicPlaying(), t.state == MusicState::Playing);
    EXPECT_EQ(player.currentMusic(), t.music);
    EXPECT_EQ(player.musicLoops(), t.loops);
    EXPECT_EQ(player.calls(), t.calls) << "commands that change nothing are recorded too";
}

// Built from kTheme, so it must stay below it: objects at namespace scope in one file are
// initialised in the order they are written.
const auto play = AudioCall::music(kTheme, true);
const auto stop = AudioCall::stop();
const auto pause = AudioCall::pause();
const auto resume = AudioCall::resume();

// The rows pin down the rules: pause acts only on playing music, resume only on paused music, stop
// keeps the track and its loop flag, and a new play replaces both. StopWithNoMusic adds a resume
// to show that the stop left nothing behind to be resumed.
INSTANTIATE_TEST_SUITE_P(
    Music, AudioPlayerTransitions,
    testing::Values(
        Transition{"Fresh", {}, MusicState::None, "", false},
        Transition{"Play", {play}, MusicState::Playing, kTheme, true},
        Transition{"PlayOnce", {AudioCall::music(kTheme, false)}, MusicState::Playing, kTheme, false},
        Transition{"Pause", {play, pause}, MusicState::Paused, kTheme, true},
        Transition{"PauseTwiceThenResume", {play, pause, pause, resume}, MusicState::Playing, kTheme, true},
        Transition{"StopKeepsTheTrack", {play, stop}, MusicState::Stopped, kTheme, true},
        Transition{"StopWhilePaused", {play, pause, stop}, MusicState::Stopped, kTheme, true},
        Transition{"ResumeAfterStopDoesNothing", {play, stop, resume}, MusicState::Stopped, kTheme, true},
        Transition{"PauseAfterStopDoesNothing", {play, stop, pause}, MusicState::Stopped, kTheme, true},
        Transition{"ResumeWhilePlayingDoesNothing", {play, resume}, MusicState::Playing, kTheme, true},
        Transition{"PauseWithNoMusicDoesNothing", {pause}, MusicState::None, "", false},
        Transition{"ResumeWithNoMusicDoesNothing", {resume}, MusicState::None, "", false},
        Transition{"StopWithNoMusicDoesNothing", {stop, resume}, MusicState::None, "", false},
        Transition{"ReplayAfterStop", {play, stop, play}, MusicState::Playing, kTheme, true},
        Transition{"PlayReplacesTheTrack", {play, AudioCall::music(kCity, false)}, MusicState::Playing, kCity, false},
        Transition{"PlayWhilePausedStartsAfresh", {play, pause, AudioCall::music(kCity, true)}, MusicState::Playing,
                   kCity, true},
        Transition{"EffectsLeaveTheMusicAlone", {play, pause, AudioCall::effect("beep.wav")}, MusicState::Paused,
                   kTheme, true},
        Transition{"EffectWithNoMusic", {AudioCall::effect("card_flip.mp3")}, MusicState::None, "", false}),
    [](const testing::TestParamInfo<Transition>& param) { return std::string(param.param.name); });

TEST(RecordingAudioPlayer, ClearingTheLogKeepsTheMusicState) {
    RecordingAudioPlayer player;
    player.playMusic(kTheme, true);
    player.pauseMusic();
    player.clearCalls();
    EXPECT_TRUE(player.calls().empty());
    EXPECT_EQ(player.musicState(), MusicState::Paused);
    // Resuming works only from Paused, so this also proves that the state outlived the cleared
    // log, which now holds this single call.
    player.resumeMusic();
    EXPECT_EQ(player.calls(), std::vector<AudioCall>{AudioCall::resume()});
    EXPECT_TRUE(player.isMusicPlaying());
}

TEST(SharedAudioPlayer, IsSilentUntilAPlayerIsInstalled) {
    // Keeps the default player's address, so that the end of the test can tell whether the very
    // same object comes back. It relies on no player being installed at this point.
    AudioPlayer& silent = AudioPlayer::shared();
    silent.playMusic(kTheme, true);
    silent.playEffect("beep.wav");
    EXPECT_FALSE(silent.isMusicPlaying()) << "with no player nothing plays";

    RecordingAudioPlayer recorder;
    AudioPlayer::install(&recorder);
    EXPECT_EQ(&AudioPlayer::shared(), &recorder);
    AudioPlayer::shared().playEffect("beep.wav");
    EXPECT_EQ(recorder.calls(), std::vector<AudioCall>{AudioCall::effect("beep.wav")});

    AudioPlayer::install(nullptr);
    EXPECT_EQ(&AudioPlayer::shared(), &silent);
}

TEST(SharedAudioPlayer, APlayerDestroyedWhileInstalledIsUninstalled) {
    AudioPlayer& silent = AudioPlayer::shared();
    RecordingAudioPlayer kept;
    {
        // Dies at the end of the block while still installed. If its destruction did not uninstall
        // it, shared would go on handing out a dangling player.
        auto recorder = std::make_unique<RecordingAudioPlayer>();
        AudioPlayer::install(recorder.get());
    }
    EXPECT_EQ(&AudioPlayer::shared(), &silent);

    AudioPlayer::install(&kept);
    { RecordingAudioPlayer other; }  // a player that was never installed changes nothing
    // A dying player may clear the installed one only if it is that player itself; otherwise the
    // short-lived one above would have thrown out kept.
    EXPECT_EQ(&AudioPlayer::shared(), &kept);
    // Leaves the default in place for whichever test runs next.
    AudioPlayer::install(nullptr);
}

}  // namespace
