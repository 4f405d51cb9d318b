// A small reader of the one conversion a heading may hold; it never hands outside text to printf.
#include "services/ScoreHeadingFormat.h"

#include <cstdint>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Conversion {
    bool leftJustify = false;
    bool plusSign = false;
    bool blankSign = false;
    bool zeroPad = false;
    std::size_t width = 0;  // at most kScoreHeadingMaxBytes: wider is cut anyway
    std::size_t length = 0;  // of the whole conversion, '%' included
};

// The integer conversion starting at text[at] == '%', or length 0 when there is none.
Conversion readIntegerConversion(std::string_view text, std::size_t at) {
    Conversion conversion;
    std::size_t i = at + 1;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '-') conversion.leftJustify = true;
        else if (c == '+') conversion.plusSign = true;
        else if (c == ' ') conversion.blankSign = true;
        else if (c == '0') conversion.zeroPad = true;
        else break;
    }
    for (; i < text.size() && isDigit(text[i]); ++i) {
        conversion.width = conversion.width * 10 + static_cast<std::size_t>(text[i] - '0');
        if (conversion.width > kScoreHeadingMaxBytes) conversion.width = kScoreHeadingMaxBytes;
    }
    if (i < text.size() && (text[i] == 'd' || text[i] == 'i')) conversion.length = i + 1 - at;
    return conversion;
}

std::string render(const Conversion& conversion, int number) {
    const bool negative = number < 0;
    std::uint32_t magnitude = negative ? 0u - static_cast<std::uint32_t>(number) : static_cast<std::uint32_t>(number);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    const char* sign = negative ? "-" : conversion.plusSign ? "+" : conversion.blankSign ? " " : "";
    std::string text = sign;
    const std::size_t used = text.size() + digits.size();
    const std::size_t padding = conversion.width > used ? conversion.width - used : 0;
    if (conversion.leftJustify) return text + digits + std::string(padding, ' ');
    if (conversion.zeroPad) return text + std::string(padding, '0') + digits;
    return std::string(padding, ' ') + text + digits;
}

// Drops whole characters from the end until the text fits the bound.
void cutToBound(std::string* text) {
    if (text->size() <= kScoreHeadingMaxBytes) return;
    std::size_t cut = kScoreHeadingMaxBytes;
    while (cut > 0 && (static_cast<unsigned char>((*text)[cut]) & 0xC0u) == 0x80u) --cut;
    text->resize(cut);
}

}  // namespace

std::string fillScoreHeading(std::string_view hostText, int number) {
    std::string heading;
    bool filled = false;
    std::size_t i = 0;
    // Reading stops once the bound is passed; what follows could only be cut away.
    while (i < hostText.size() && heading.size() <= kScoreHeadingMaxBytes) {
        const char c = hostText[i];
        if (c != '%') {
            heading.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < hostText.size() && hostText[i + 1] == '%') {
            heading.push_back('%');
            i += 2;
            continue;
        }
        if (!filled) {
            const Conversion conversion = readIntegerConversion(hostText, i);
            if (conversion.length > 0) {
                heading += render(conversion, number);
                filled = true;
                i += conversion.length;
                continue;
            }
        }
        heading.push_back('%');
        ++i;
    }
    cutToBound(&heading);
    return heading;
}
