// Sound and music numbers to files, and the sound setting in front of every effect.
#include "services/QVCSoundMgr.h"

#include "engine/AudioPlayer.h"
#include "engine/core/Log.h"
#include "services/QVCSettingManager.h"

// Maps effect and theme numbers to file names and passes them to the engine's shared audio player.
// An effect must get past the sound setting and then the file lookup, while music goes straight
// through. The object keeps no state, so stop, pause and resume act on whatever music the shared
// player holds.
QVCSoundMgr* QVCSoundMgr::getInstance() {
    // Lives until the process ends, as every service does.
    static QVCSoundMgr* instance = new QVCSoundMgr();
    return instance;
}

const char* QVCSoundMgr::fileForSound(SoundType type) {
    switch (type) {
    case kSoundGameWin: return "game_win.wav";
    case kSoundButtonPress: return "beep.wav";
    case kSoundCardFlip: return "card_flip.mp3";
    }
    // Reached only by a number outside the enum; playSoundType tests for this null before calling
    // the player.
    return nullptr;
}

const char* QVCSoundMgr::fileForMusic(MusicType type) {
    switch (type) {
    case kMusicChristmasTheme: return "ChristmasThemeBackgroundSound.mp3";
    case kMusicCityTheme: return "CityThemeBackgroundSound.mp3";
    case kMusicZombieTheme: return "ZombieThemeBackgroundSound.mp3";
    case kMusicBasicTheme: break;
    }
    // The basic theme shares this exit with unknown numbers: 1 and 9 both end here, so the result
    // is never null and loadBackgroundSoundForMusic passes it on untested.
    return "BasicThemeBackgroundSound.mp3";
}

void QVCSoundMgr::playSoundType(SoundType type) {
    if (!QVCSettingManager::getInstance()->isSoundOn()) {
        ENGINE_LOG("Sound Disabled baling out");
        return;
    }
    if (const char* file = fileForSound(type)) engine::AudioPlayer::shared().playEffect(file);
}

void QVCSoundMgr::loadBackgroundSoundForMusic(MusicType type) {
    engine::AudioPlayer& player = engine::AudioPlayer::shared();
    player.stopMusic();
    player.playMusic(fileForMusic(type), true);
}

void QVCSoundMgr::stopPlayingBackgroundMusic() { engine::AudioPlayer::shared().stopMusic(); }

void QVCSoundMgr::pauseBackgroundMusic() { engine::AudioPlayer::shared().pauseMusic(); }

void QVCSoundMgr::resumeBackgroundMusic() { engine::AudioPlayer::shared().resumeMusic(); }
