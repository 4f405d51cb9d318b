// The voices the pieces are played on. Each renders one note, tail included, into a mono buffer
// that starts and ends at silence.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen::sound {

enum class Instrument {
    Keys,        // soft electric piano (two-operator FM)
    Pad,         // three detuned saws, filtered, slow to swell
    Bell,        // celesta-like partials
    MusicBox,    // thin, slightly detuned tine
    Bass,        // round sine bass
    Flute,       // breathy sine with late vibrato
    Brass,       // FM brass that brightens as it swells
    Shaker,      // filtered noise tick
    SleighBell,  // noise with metallic jingles
    Kick,        // soft, low thump
};

struct Note {
    double midi = 60.0;        // pitch (ignored by the unpitched voices)
    double seconds = 0.5;      // how long the note is held
    double velocity = 1.0;     // 0..1
    std::uint32_t seed = 1;    // for the voices that use noise
};

std::vector<float> renderNote(Instrument instrument, const Note& note);

}  // namespace assetgen::sound
