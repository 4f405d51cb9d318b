// Audio on SDL_mixer.
#include "platform/sdl/SdlAudioPlayer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

// The mix's headroom: SDL_mixer adds the voices and clips the sum at full scale. The game's clips
// are mastered to peaks of at most 0.5 of full scale for a theme and 0.7 for an effect
// (tools/assetgen/sound); at half volume each, with at most two effects at once, the loudest
// moment the mix can hold is 0.5 * 0.5 + 2 * 0.7 * 0.5 = 0.95 of full scale.
constexpr int kMusicVolume = MIX_MAX_VOLUME / 2;
constexpr int kEffectVolume = MIX_MAX_VOLUME / 2;
constexpr int kChannels = 2;  // effects at once; one more takes the place of the one started first

}  // namespace

SdlAudioPlayer::~SdlAudioPlayer() { close(); }

namespace {

// While alive, standard error goes nowhere: the sound libraries under SDL print their own
// complaints about a missing device there, and one line of ours says it better.
class QuietStandardError {
public:
    // Keeps a duplicate of the real standard error for the destructor to restore. The redirection
    // affects the whole process, so an instance should live no longer than the call it silences.
    QuietStandardError() : saved_(dup(STDERR_FILENO)) {
        // Text already buffered is flushed first, so that it reaches the real standard error and
        // is not swallowed.
        std::fflush(stderr);
        const int sink = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0) dup2(sink, STDERR_FILENO);
        // After dup2 the standard error descriptor refers to /dev/null by itself, so this extra
        // one can go.
        if (sink >= 0) ::close(sink);
    }
    ~QuietStandardError() {
        // Without a saved descriptor the constructor redirected nothing, so there is nothing to
        // restore.
        if (saved_ < 0) return;
        // Flushes while still redirected, so buffered complaints go to /dev/null and do not appear
        // after the restore.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

}  // namespace

// Calling it while open does nothing and succeeds. Otherwise it tries the normal driver quietly,
// then the dummy one.
bool SdlAudioPlayer::open() {
    if (open_) return true;
    bool opened = false;
    {
        // The inner block ends this object's life before the warning below, so standard error is
        // back by then.
        QuietStandardError quiet;
        opened = openWith(nullptr);
    }
    if (opened) return true;
    ENGINE_LOG_WARNING("audio: no sound device (%s); the game is silent", SDL_GetError());
    if (openWith("dummy")) return true;
    ENGINE_LOG_ERROR("audio: not even the dummy driver opens: %s", SDL_GetError());
    return false;
}

bool SdlAudioPlayer::openWith(const char* driver) {
    // The fallback overrides SDL_AUDIODRIVER for this one start only.
    if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!started) return false;
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_Volume(-1, kEffectVolume);
    Mix_VolumeMusic(kMusicVolume);
    const char* name = SDL_GetCurrentAudioDriver();
    driver_ = name ? name : "";
    open_ = true;
    return true;
}

// Safe to repeat: the destructor calls it again after an explicit close and finds open_ false.
// Playback halts before the sounds are freed, and they are freed before the device closes, because
// SDL_mixer must still be open to release them.
void SdlAudioPlayer::close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    unloadAll();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
    driver_.clear();
    state_ = State::None;
}

void SdlAudioPlayer::unloadAll() {
    for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
    for (auto& [path, track] : music_) Mix_FreeMusic(track);
    effects_.clear();
    music_.clear();
    // Forgetting the failures lets names that would not load be tried again after the player is
    // reopened.
    failed_.clear();
}

std::string SdlAudioPlayer::resolve(const std::string& name) {
    return engine::FileUtils::shared().fullPathForFilename(name);
}

// Loaded chunks are keyed by resolved path, so two names for one file share a chunk, while
// failures are keyed by the name asked for. The pointer stays owned by effects_ and is valid until
// unloadAll().
Mix_Chunk* SdlAudioPlayer::effect(const std::string& name) {
    if (failed_.count(name)) return nullptr;
    const std::string path = resolve(name);
    if (auto loaded = effects_.find(path); !path.empty() && loaded != effects_.end()) return loaded->second;
    // The mixer leaks the file it opened itself when the contents are no sound; so open it here.
    SDL_RWops* file = path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb");
    // The 0 tells the mixer not to close the file; the next line does so after success and failure
    // alike.
    Mix_Chunk* chunk = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!chunk) {
        ENGINE_LOG_ERROR("audio: cannot load effect %s: %s", name.c_str(), path.empty() ? "no such file" : Mix_GetError());
        failed_.insert(name);
        return nullptr;
    }
    effects_.emplace(path, chunk);
    return chunk;
}

// Follows the same caching scheme as effect(), but shares failed_ with it: a name that failed as
// an effect is refused here without another attempt.
Mix_Music* SdlAudioPlayer::music(const std::string& name) {
    if (failed_.count(name)) return nullptr;
    const std::string path = resolve(name);
    if (auto loaded = music_.find(path); !path.empty() && loaded != music_.end()) return loaded->second;
    Mix_Music* track = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!track) {
        ENGINE_LOG_ERROR("audio: cannot load music %s: %s", name.c_str(), path.empty() ? "no such file" : Mix_GetError());
        failed_.insert(name);
        return nullptr;
    }
    music_.emplace(path, track);
    return track;
}

void SdlAudioPlayer::playEffect(const std::string& path) {
    if (!open_) return;
    Mix_Chunk* chunk = effect(path);
    if (!chunk || Mix_PlayChannel(-1, chunk, 0) >= 0) return;
    // Every channel busy: the oldest effect has mostly faded; the new one is what the player
    // just did.
    if (Mix_PlayChannel(Mix_GroupOldest(-1), chunk, 0) < 0)
        ENGINE_LOG("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
}

void SdlAudioPlayer::playMusic(const std::string& path, bool loop) {
    if (!open_) return;
    // The old track stops before the new one is looked up, so a name that cannot be loaded leaves
    // silence, not the previous music.
    Mix_HaltMusic();
    // None means no track has started since opening, and it survives a failed first attempt. From
    // Playing or Paused the state becomes Stopped, which is what remains if loading or starting
    // fails below.
    state_ = state_ == State::None ? State::None : State::Stopped;
    Mix_Music* track = music(path);
    if (!track) return;
    if (Mix_PlayMusic(track, loop ? -1 : 0) != 0) {
        ENGINE_LOG_ERROR("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
        return;
    }
    state_ = State::Playing;
}

void SdlAudioPlayer::stopMusic() {
    if (!open_ || state_ == State::None) return;
    Mix_HaltMusic();
    state_ = State::Stopped;
}

void SdlAudioPlayer::pauseMusic() {
    // Pausing is accepted only from Playing and resuming only from Paused, so a resume after a
    // stop cannot restart anything.
    if (!open_ || state_ != State::Playing) return;
    Mix_PauseMusic();
    state_ = State::Paused;
}

void SdlAudioPlayer::resumeMusic() {
    if (!open_ || state_ != State::Paused) return;
    Mix_ResumeMusic();
    state_ = State::Playing;
}

bool SdlAudioPlayer::isMusicPlaying() const {
    // Both tests are needed. The mixer also reports paused music as playing, which state_ rules
    // out; and state_ stays Playing after a track ends by itself, which the mixer's answer
    // corrects.
    return open_ && state_ == State::Playing && Mix_PlayingMusic() != 0;
}

}  // namespace platform
