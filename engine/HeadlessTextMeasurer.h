// A deterministic stand-in for a font, so that layouts come out the same in every headless run:
// each character has a fixed advance in ems (narrow for "i" or ".", wide for "m" or "W"), the
// same for every font name, and lines are 1.2 ems apart.
#pragma once

#include "engine/TextMeasurer.h"

namespace engine {

class HeadlessTextMeasurer : public TextMeasurer {
public:
    static constexpr float kLineSpacing = 1.2f;

    float lineWidth(std::string_view line, std::string_view fontName, float fontSize) const override;
    float lineHeight(std::string_view fontName, float fontSize) const override;

    // The advance of one character in ems; bytes of a multi-byte character other than its first
    // count 0, so a character counts once whatever its encoded length.
    static float advance(unsigned char byte);
};

}  // namespace engine
