// Font names to Liberation files, and the open fonts.
#include "platform/sdl/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "platform/shared/FontPixels.h"

namespace platform {

namespace {

// Lower-cases byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which plain char can give for bytes above 127.
std::string lowered(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool mentions(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) ENGINE_LOG_ERROR("fonts: SDL_ttf does not start: %s", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts are closed before TTF_Quit, since the library they belong to must still be running.
    // Pointers handed out by font() end here too.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    TTF_Quit();
}

// Resolves by substring, ignoring case: "Helvetica-BoldOblique" mentions both "bold" and
// "oblique", so it gives LiberationSans-BoldItalic.ttf. An empty name counts as familiar and gets
// Regular without a warning.
std::string FontLibrary::fileForFontName(std::string_view fontName) {
    if (auto known = files_.find(fontName); known != files_.end()) return known->second;
    const std::string name = lowered(fontName);
    const bool familiar = name.empty() || mentions(name, "arial") || mentions(name, "helvetica") ||
                          mentions(name, "liberation sans");
    if (!familiar) {
        // The length is passed explicitly because a string_view need not end in a zero byte.
        ENGINE_LOG_WARNING("fonts: no font named \"%.*s\"; drawing it in Liberation Sans",
                           static_cast<int>(fontName.size()), fontName.data());
    }
    const bool bold = mentions(name, "bold");
    const bool italic = mentions(name, "italic") || mentions(name, "oblique");
    const char* style = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
    std::string file = std::string(SPECTRA_FONT_DIR) + "/LiberationSans-" + style + ".ttf";
    // Stored under the name as spelled by the caller, so another capitalisation is resolved, and
    // if unfamiliar warned about, separately.
    files_.emplace(std::string(fontName), file);
    return file;
}

// Keyed by the resolved file rather than the name, so "Arial" and "Helvetica" at the same pixel
// size share one open font. The caller must not close the result.
TTF_Font* FontLibrary::font(std::string_view fontName, float fontSize) {
    const std::string file = fileForFontName(fontName);
    const int size = fontPixelSize(fontSize);
    auto key = std::make_pair(file, size);
    if (auto open = fonts_.find(key); open != fonts_.end()) return open->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) ENGINE_LOG_ERROR("fonts: cannot open %s: %s", file.c_str(), TTF_GetError());
    // A file that failed is remembered as null, so it is not tried and logged every frame.
    fonts_.emplace(std::move(key), font);
    return font;
}

}  // namespace platform
