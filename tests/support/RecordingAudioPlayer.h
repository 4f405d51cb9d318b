// An audio player for tests: plays nothing, records every command in order and keeps the music
// state a real player would have (which track is loaded, playing, paused or stopped).
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "engine/AudioPlayer.h"

namespace testsupport {

struct AudioCall {
    enum class Kind { PlayEffect, PlayMusic, StopMusic, PauseMusic, ResumeMusic };

    Kind kind = Kind::StopMusic;
    std::string path;   // the effect or music file; empty for the other kinds
    bool loop = false;  // PlayMusic only

    static AudioCall effect(std::string path) { return {Kind::PlayEffect, std::move(path), false}; }
    static AudioCall music(std::string path, bool loop) { return {Kind::PlayMusic, std::move(path), loop}; }
    static AudioCall stop() { return {Kind::StopMusic, {}, false}; }
    static AudioCall pause() { return {Kind::PauseMusic, {}, false}; }
    static AudioCall resume() { return {Kind::ResumeMusic, {}, false}; }

    bool operator==(const AudioCall&) const = default;
};

std::ostream& operator<<(std::ostream& os, const AudioCall& call);

// None: no track was ever started. Stopped: the last track is still loaded, not playing.
enum class MusicState { None, Playing, Paused, Stopped };

std::ostream& operator<<(std::ostream& os, MusicState state);

class RecordingAudioPlayer final : public engine::AudioPlayer {
public:
    void playEffect(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return state_ == MusicState::Playing; }

    // Every command so far, also those that changed nothing; queries are not recorded.
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    MusicState musicState() const { return state_; }
    // The loaded track (kept after a stop); empty while the state is None.
    const std::string& currentMusic() const { return music_; }
    bool musicLoops() const { return loop_; }

private:
    std::vector<AudioCall> calls_;
    MusicState state_ = MusicState::None;
    std::string music_;  // empty exactly when state_ is None
    bool loop_ = false;  // of music_
};

}  // namespace testsupport
