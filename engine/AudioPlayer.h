// What the game asks of audio: short effects played once and one background music track that
// can loop, stop (keeping its decoded data for the next start), pause and resume. Backends
// implement it; the process has one current player.
#pragma once

#include <string>

namespace engine {

class AudioPlayer {
public:
    virtual ~AudioPlayer();

    // Plays the effect file once, over whatever else plays.
    virtual void playEffect(const std::string& path) = 0;
    // Stops the current music and starts this file from its beginning.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    // Stops the music but keeps it loaded, so starting it again costs no decoding.
    virtual void stopMusic() = 0;
    // Pauses playing music where it is; does nothing when no music plays.
    virtual void pauseMusic() = 0;
    // Resumes paused music; does nothing when the music is not paused (stopped music stays so).
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    // The installed player, or a silent one that plays nothing when none is installed.
    static AudioPlayer& shared();
    // Makes `player` (not owned) the shared player; null goes back to the silent one, as does
    // destroying the installed player.
    static void install(AudioPlayer* player);

protected:
    AudioPlayer() = default;
};

}  // namespace engine
