// The fonts the game's font names stand for, opened once per file and size. Measuring and drawing
// both go through here, so a label is drawn exactly as wide as it was measured.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace platform {

class FontLibrary {
public:
    FontLibrary();   // initialises SDL_ttf (counted: every library pairs it with a quit)
    ~FontLibrary();  // closes its fonts
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The font file a name is drawn with: "Arial" and its bold and italic names map to Liberation
    // Sans, as does any name not known (with one warning per name).
    std::string fileForFontName(std::string_view fontName);

    // The open font, or null (logged once per file) when the file cannot be opened.
    TTF_Font* font(std::string_view fontName, float fontSize);

private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // by file and pixel size; owned
    std::map<std::string, std::string, std::less<>> files_;   // font name -> file, as resolved
};

}  // namespace platform
