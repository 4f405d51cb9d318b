// The engine's audio player on Web Audio: effects played once over the rest, one music track that
// loops or not, stops keeping its decoded data, pauses where it is and resumes. Browsers start
// sound only after the player touched the page: until the first tap the music that should play is
// remembered (and starts then), and effects are not heard. File names resolve through the file
// utilities.
#pragma once

#include <string>

#include "engine/AudioPlayer.h"

namespace platform {

class WebAudioPlayer final : public engine::AudioPlayer {
public:
    void playEffect(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
};

}  // namespace platform
