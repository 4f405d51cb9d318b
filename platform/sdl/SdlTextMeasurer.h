// The text measurer on the real fonts: label layouts then match what the renderer draws.
#pragma once

#include "engine/TextMeasurer.h"

namespace platform {

class FontLibrary;

class SdlTextMeasurer final : public engine::TextMeasurer {
public:
    // The fonts are not owned and must outlive the measurer.
    explicit SdlTextMeasurer(FontLibrary& fonts) : fonts_(&fonts) {}

    // Widths and line heights in whole pixels of the font's pixel size; 0 when the font cannot
    // be opened.
    float lineWidth(std::string_view line, std::string_view fontName, float fontSize) const override;
    float lineHeight(std::string_view fontName, float fontSize) const override;

private:
    FontLibrary* fonts_;  // not owned
};

}  // namespace platform
