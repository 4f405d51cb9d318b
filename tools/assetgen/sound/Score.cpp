// Meter arithmetic and the phrase notation.
#include "tools/assetgen/sound/Score.h"

#include <charconv>
#include <cmath>

#include "engine/core/Assert.h"

namespace assetgen::sound {

// Turns written music into notes placed on a Mix. playPhrase cuts the text into tokens, has
// parsePitch read each pitch, and keeps a running beat that Meter converts to a start frame; the
// beat it returns lets the next phrase follow on. playChord skips the notation and starts all its
// notes on one beat.
std::size_t Meter::frames() const { return frameAt(beats()); }

std::size_t Meter::frameAt(double beat) const {
    return static_cast<std::size_t>(std::llround(beat * framesPerBeat()));
}

int parsePitch(std::string_view text) {
    // Semitones above C, since octave numbers change at C and not at A. Bb4 is 11 - 1 = 10, plus
    // 12 * 5, which makes 70.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    ENGINE_ASSERT(text.size() >= 2 && text[0] >= 'A' && text[0] <= 'G', "malformed pitch in a phrase");
    int semitone = kSemitones[text[0] - 'A'];
    std::size_t at = 1;
    if (text[at] == '#') {
        ++semitone;
        ++at;
    } else if (text[at] == 'b') {
        --semitone;
        ++at;
    }
    int octave = 0;
    const char* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data() + at, end, octave);
    // Rejects both a missing octave ("C#") and trailing characters. A minus sign is accepted, so
    // C-1 is MIDI 0.
    ENGINE_ASSERT(error == std::errc() && rest == end, "malformed octave in a phrase");
    return 12 * (octave + 1) + semitone;
}

double playPhrase(const Meter& meter, const Voice& voice, double startBeat, std::string_view phrase,
                  double legato) {
    double beat = startBeat;
    while (!phrase.empty()) {
        const std::size_t space = phrase.find(' ');
        const std::string_view token = phrase.substr(0, space);
        phrase = space == std::string_view::npos ? std::string_view() : phrase.substr(space + 1);
        // Doubled or leading spaces yield empty tokens, which take no time.
        if (token.empty()) continue;

        const std::size_t slash = token.find('/');
        ENGINE_ASSERT(slash != std::string_view::npos, "phrase note without a length");
        double length = 0.0;
        const char* lengthEnd = token.data() + token.size();
        const auto [rest, error] = std::from_chars(token.data() + slash + 1, lengthEnd, length);
        ENGINE_ASSERT(error == std::errc() && rest == lengthEnd && length > 0.0,
                      "malformed length in a phrase");

        const std::string_view pitch = token.substr(0, slash);
        if (pitch != "r") {
            Note note;
            note.midi = parsePitch(pitch);
            // Legato shortens only the sound; the beat still advances by the full length, which
            // leaves a small gap before the next note.
            note.seconds = meter.seconds(length * legato);
            note.velocity = voice.velocity;
            voice.mix.play(voice.instrument, meter.frameAt(beat), note, voice.pan, voice.send);
        }
        beat += length;
    }
    return beat;
}

// The midis must be listed from low to high for the keyboard layout to hold. Three notes sit at
// -0.3, 0 and 0.3 around the voice's pan; a sum beyond the edge is clamped in Mix::add.
void playChord(const Meter& meter, const Voice& voice, double startBeat, double lengthBeats,
               std::initializer_list<int> midis) {
    const double count = static_cast<double>(midis.size());
    double index = 0.0;
    for (int midi : midis) {
        Note note;
        note.midi = midi;
        note.seconds = meter.seconds(lengthBeats);
        note.velocity = voice.velocity;
        // Low notes left of centre, high notes right, as on a keyboard.
        const double spread = count > 1.0 ? 0.3 * (2.0 * index / (count - 1.0) - 1.0) : 0.0;
        voice.mix.play(voice.instrument, meter.frameAt(startBeat), note, voice.pan + spread, voice.send);
        index += 1.0;
    }
}

}  // namespace assetgen::sound
