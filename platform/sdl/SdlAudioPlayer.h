// The engine's audio player on SDL_mixer: effects on two channels, one music track that loops or
// not, stops keeping its decoded data, pauses and resumes, all at volumes that leave the mix
// headroom. With no sound device it falls back to
// SDL's dummy driver, so the game runs (and its music state works) on a machine with no sound.
// File names are resolved through the file utilities; absolute paths answer themselves.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/AudioPlayer.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace platform {

class SdlAudioPlayer final : public engine::AudioPlayer {
public:
    SdlAudioPlayer() = default;
    ~SdlAudioPlayer() override;  // closes the device
    SdlAudioPlayer(const SdlAudioPlayer&) = delete;
    SdlAudioPlayer& operator=(const SdlAudioPlayer&) = delete;

    // Opens the device: the driver SDL picks (or SDL_AUDIODRIVER names), else the dummy driver.
    // False, with a log line, only when even that fails; the player then stays silent.
    bool open();
    void close();
    bool isOpen() const { return open_; }
    // The driver in use ("pulseaudio", "alsa", "dummy", "disk", ...); empty while closed.
    const std::string& driverName() const { return driver_; }

    void playEffect(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    // Playing and not paused; a track played once stops being played when it ends.
    bool isMusicPlaying() const override;

    // Decoded files held, effects and music together.
    std::size_t loadedCount() const { return effects_.size() + music_.size(); }

private:
    enum class State { None, Playing, Paused, Stopped };

    bool openWith(const char* driver);
    Mix_Chunk* effect(const std::string& name);
    Mix_Music* music(const std::string& name);
    std::string resolve(const std::string& name);
    void unloadAll();

    bool open_ = false;
    std::string driver_;
    std::map<std::string, Mix_Chunk*> effects_;  // owned, by resolved path
    std::map<std::string, Mix_Music*> music_;    // owned, by resolved path; kept after a stop
    std::set<std::string> failed_;               // names that would not load: logged once
    State state_ = State::None;
};

}  // namespace platform
