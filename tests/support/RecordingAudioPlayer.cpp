// The recording audio player's log and music state.
#include "tests/support/RecordingAudioPlayer.h"

#include <ostream>

namespace testsupport {

// Logs each audio command before applying it to a small music state machine, so the log also holds
// commands that had no effect. Effects leave the music state alone, while playMusic replaces the
// track, its loop flag and the state whatever they were.
void RecordingAudioPlayer::playEffect(const std::string& path) { calls_.push_back(AudioCall::effect(path)); }

void RecordingAudioPlayer::playMusic(const std::string& path, bool loop) {
    calls_.push_back(AudioCall::music(path, loop));
    state_ = MusicState::Playing;
    music_ = path;
    loop_ = loop;
}

void RecordingAudioPlayer::stopMusic() {
    calls_.push_back(AudioCall::stop());
    // A stop before the first playMusic leaves None in place. The track and loop flag are kept
    // here, so a stopped track can still be asked for.
    if (state_ != MusicState::None) state_ = MusicState::Stopped;
}

void RecordingAudioPlayer::pauseMusic() {
    calls_.push_back(AudioCall::pause());
    if (state_ == MusicState::Playing) state_ = MusicState::Paused;
}

void RecordingAudioPlayer::resumeMusic() {
    calls_.push_back(AudioCall::resume());
    // Only a paused track resumes: after play, stop, resume the state is still Stopped.
    if (state_ == MusicState::Paused) state_ = MusicState::Playing;
}

std::ostream& operator<<(std::ostream& os, const AudioCall& call) {
    switch (call.kind) {
    case AudioCall::Kind::PlayEffect: return os << "playEffect(\"" << call.path << "\")";
    case AudioCall::Kind::PlayMusic:
        return os << "playMusic(\"" << call.path << "\", " << (call.loop ? "loop" : "once") << ')';
    case AudioCall::Kind::StopMusic: return os << "stopMusic()";
    case AudioCall::Kind::PauseMusic: return os << "pauseMusic()";
    case AudioCall::Kind::ResumeMusic: return os << "resumeMusic()";
    }
    // Every enumerator returns above, so this serves only a value outside the enum.
    return os << "unknown audio call";
}

std::ostream& operator<<(std::ostream& os, MusicState state) {
    switch (state) {
    case MusicState::None: return os << "None";
    case MusicState::Playing: return os << "Playing";
    case MusicState::Paused: return os << "Paused";
    case MusicState::Stopped: return os << "Stopped";
    }
    return os << "unknown music state";
}

}  // namespace testsupport
