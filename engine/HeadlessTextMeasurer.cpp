// Fixed character advances for headless text layout.
#include "engine/HeadlessTextMeasurer.h"

namespace engine {

// Adds up a fixed advance per character and scales the sum by the font size, so a width depends on
// the bytes and the size but not on the font name. In UTF-8 text the first byte of a multi-byte
// character counts 0.6 and the rest 0.
float HeadlessTextMeasurer::advance(unsigned char byte) {
    if ((byte & 0xC0u) == 0x80u) return 0.0f;  // continues a multi-byte character
    if (byte >= 0x80u) return 0.6f;
    char c = static_cast<char>(byte);
    switch (c) {
        case 'i': case 'j': case 'l': case '.': case ',': case ':': case ';': case '\'': case '!':
        case '|': case 'I':
            return 0.25f;
        case ' ': case 'f': case 'r': case 't': case '(': case ')': case '[': case ']': case '-':
            return 0.33f;
        case 'm': case 'w': case 'M': case 'W': case '@':
            return 0.83f;
        default:
            break;
    }
    if (c >= 'A' && c <= 'Z') return 0.67f;
    if (c >= '0' && c <= '9') return 0.56f;
    if (c >= 'a' && c <= 'z') return 0.5f;
    return 0.6f;
}

// "Will" at size 20 is 0.83 + 3 * 0.25 = 1.58 ems, so 31.6 wide; an empty line is 0.
float HeadlessTextMeasurer::lineWidth(std::string_view line, std::string_view, float fontSize) const {
    float ems = 0.0f;
    for (char c : line) ems += advance(static_cast<unsigned char>(c));
    return ems * fontSize;
}

float HeadlessTextMeasurer::lineHeight(std::string_view, float fontSize) const { return kLineSpacing * fontSize; }

}  // namespace engine
