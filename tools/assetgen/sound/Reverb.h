// A stereo room reverb: parallel damped combs into series allpasses per channel, the right
// channel's delays a little longer than the left's for width.
#pragma once

#include "tools/assetgen/sound/Pcm.h"

namespace assetgen::sound {

struct RoomSettings {
    double size = 0.8;      // 0..1: longer tail
    double damping = 0.4;   // 0..1: darker tail
    double width = 1.0;     // 0 mono .. 1 full stereo
};

// The wet signal for `send`, the same length. With `loop`, the input is taken as one period of
// an endless repetition: the room runs round it twice and the second lap is returned, so the tail
// of the end rings on into the start and the result wraps without a seam.
Stereo reverberate(const Stereo& send, const RoomSettings& room, bool loop);

}  // namespace assetgen::sound
