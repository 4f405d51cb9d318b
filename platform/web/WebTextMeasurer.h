// The text measurer on the page's font: label layouts then match what the canvas draws. Every
// font name is drawn, and measured, in Liberation Sans, which has the metrics of the game's
// "Arial". Line heights come from the font's own line spacing (its 'hhea' ascent, descent and
// gap), which the canvas does not tell, read once from the font file.
#pragma once

#include <string>

#include "engine/TextMeasurer.h"

namespace platform {

class WebTextMeasurer final : public engine::TextMeasurer {
public:
    // Line spacing per pixel of font size from the font file; without one (unreadable), the
    // canvas's ascent plus descent.
    explicit WebTextMeasurer(const std::string& fontFile);

    // Widths at the font's whole pixel size, rounded up to whole pixels, as the desktop measures.
    float lineWidth(std::string_view line, std::string_view fontName, float fontSize) const override;
    float lineHeight(std::string_view fontName, float fontSize) const override;

    float lineSpacing() const { return lineSpacing_; }

private:
    float lineSpacing_ = 0.0f;  // line height per pixel of size; 0: ask the canvas
};

// The 'hhea' line spacing of a TrueType font (ascent - descent + line gap, over units per em);
// 0 when the bytes are not such a font.
float fontLineSpacing(std::string_view ttf);

}  // namespace platform
