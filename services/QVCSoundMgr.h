// The one place that plays audio: the game's effects and background themes by number, mapped to
// the files that ship with the game and handed to the engine's audio player. Effects obey the
// player's sound setting; whether a theme plays is for the screens to decide.
#pragma once

#include <cstdint>

#include "rules/QVCObject.h"

// Effects, played once.
enum SoundType : std::int32_t {
    kSoundGameWin = 0,
    kSoundButtonPress = 1,
    kSoundCardFlip = 2,
};

// Background themes, always looped.
enum MusicType : std::int32_t {
    kMusicBasicTheme = 1,
    kMusicChristmasTheme = 2,
    kMusicCityTheme = 3,
    kMusicZombieTheme = 4,
};

class QVCSoundMgr : public QVCObject {
public:
    static QVCSoundMgr* getInstance();

    // Plays the effect once when sound is on; with sound off it logs "Sound Disabled baling out".
    // A number outside SoundType plays nothing.
    void playSoundType(SoundType type);
    // Stops whatever music plays and starts the theme from its beginning, looping; any number
    // outside 2 to 4 is the basic theme. The sound setting is the caller's to check.
    void loadBackgroundSoundForMusic(MusicType type);
    void stopPlayingBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();

    // The file of an effect (null for a number outside SoundType) and of a theme.
    static const char* fileForSound(SoundType type);
    static const char* fileForMusic(MusicType type);

private:
    QVCSoundMgr() = default;
};
