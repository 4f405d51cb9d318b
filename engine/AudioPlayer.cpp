// The process's current audio player and the silent player used when none is installed.
#include "engine/AudioPlayer.h"

namespace engine {

namespace {

// For headless runs and the simulator: nothing plays, so nothing is ever playing.
class SilentAudioPlayer final : public AudioPlayer {
public:
    void playEffect(const std::string&) override {}
    void playMusic(const std::string&, bool) override {}
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    bool isMusicPlaying() const override { return false; }
};

SilentAudioPlayer gSilentPlayer;
AudioPlayer* gInstalledPlayer = nullptr;  // not owned; null means the silent player

}  // namespace

AudioPlayer::~AudioPlayer() {
    // A player that goes while installed must not leave the shared one dangling.
    if (gInstalledPlayer == this) gInstalledPlayer = nullptr;
}

AudioPlayer& AudioPlayer::shared() { return gInstalledPlayer ? *gInstalledPlayer : gSilentPlayer; }

void AudioPlayer::install(AudioPlayer* player) { gInstalledPlayer = player; }

}  // namespace engine
