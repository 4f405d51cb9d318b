// A text measurer for tests whose numbers read off directly: every character one unit wide per
// point of font size, lines two units apart per point.
#pragma once

#include "engine/TextMeasurer.h"

class CharacterCounter : public engine::TextMeasurer {
public:
    float lineWidth(std::string_view line, std::string_view, float fontSize) const override {
        float characters = 0.0f;
        for (char c : line) characters += (static_cast<unsigned char>(c) & 0xC0u) == 0x80u ? 0.0f : 1.0f;
        return characters * fontSize;
    }
    float lineHeight(std::string_view, float fontSize) const override { return 2.0f * fontSize; }
};
