// Writing music down: a meter that turns beats into sample frames, and a compact phrase notation
// ("A4/1 C5/.5 r/.5 Bb4/2": pitch or rest, slash, length in beats) for melodies and bass lines.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "tools/assetgen/sound/Instruments.h"
#include "tools/assetgen/sound/Mix.h"

namespace assetgen::sound {

struct Meter {
    double bpm = 90.0;
    int beatsPerBar = 4;
    int bars = 12;

    double framesPerBeat() const { return kSampleRate * 60.0 / bpm; }
    double beats() const { return static_cast<double>(bars) * beatsPerBar; }
    // A whole number of bars, so a loop ends on the downbeat it starts with.
    std::size_t frames() const;
    std::size_t frameAt(double beat) const;
    double seconds(double beats) const { return beats * 60.0 / bpm; }
};

// "C4" is MIDI 60; accidentals '#' and 'b'. Aborts on text that is not a pitch: phrases are
// constants in the pieces, so a typo is a broken build, not bad input.
int parsePitch(std::string_view text);

// One voice of a piece and how it sits in the mix.
struct Part {
    Mix& mix;
    Instrument instrument;
    double velocity = 0.8;
    double pan = 0.0;
    double send = 0.3;
};

// Plays the phrase from `startBeat`; each note is held for `legato` of its written length.
// Returns the beat after the phrase.
double playPhrase(const Meter& meter, const Part& part, double startBeat, std::string_view phrase,
                  double legato = 0.92);

// The notes of a chord together, spread a little across the stereo field around the part's pan.
void playChord(const Meter& meter, const Part& part, double startBeat, double lengthBeats,
               std::initializer_list<int> midis);

}  // namespace assetgen::sound
