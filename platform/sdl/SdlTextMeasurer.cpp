// Measuring with SDL_ttf.
#include "platform/sdl/SdlTextMeasurer.h"

#include <SDL_ttf.h>

#include <string>

#include "platform/sdl/FontLibrary.h"

namespace platform {

// Expects UTF-8 text. An empty line, a font that cannot be opened and a failed measurement all
// give 0, so callers cannot tell them apart.
float SdlTextMeasurer::lineWidth(std::string_view line, std::string_view fontName, float fontSize) const {
    TTF_Font* font = fonts_->font(fontName, fontSize);
    if (!font || line.empty()) return 0.0f;
    int width = 0;
    int height = 0;
    const std::string text(line);  // SDL_ttf wants the terminator
    if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return 0.0f;
    return static_cast<float>(width);
}

float SdlTextMeasurer::lineHeight(std::string_view fontName, float fontSize) const {
    TTF_Font* font = fonts_->font(fontName, fontSize);
    // The line skip is the font's recommended baseline distance, not the height of its glyphs.
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : 0.0f;
}

}  // namespace platform
