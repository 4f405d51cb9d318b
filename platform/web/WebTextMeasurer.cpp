// Measuring on the canvas.
#include "platform/web/WebTextMeasurer.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "platform/shared/FontPixels.h"

namespace platform {

namespace {

// Measures text for label layout: widths come from the page's canvas, line heights from the font
// file's own tables. The constructor reads the file once and stores a spacing per pixel of size;
// while that is 0, heights are asked of the canvas instead.
EM_JS(float, pageLineWidth, (const char* text, int size), {
    return SpectraPage.measureLine(UTF8ToString(text), size).width;
});
EM_JS(float, pageFontHeight, (int size), {
    const m = SpectraPage.measureLine("Hg", size);
    return m.ascent + m.descent;
});

// The caller must keep the range inside the bytes. The unsigned cast stops a byte such as 0x80
// from spreading its sign over the higher bits; 0x08 0x00 gives 2048.
std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The table's offset in the font, or 0 when it has none.
std::size_t tableOffset(std::string_view ttf, std::string_view tag, std::size_t length) {
    // Offset 0 is the font's header, never a table, so 0 can mean "not found".
    if (ttf.size() < 12) return 0;
    const std::uint32_t tables = bigEndian(ttf, 4, 2);
    for (std::uint32_t i = 0; i < tables; ++i) {
        // Records of 16 bytes follow the 12-byte header: the third starts at 12 + 32 = 44.
        const std::size_t record = 12 + 16 * static_cast<std::size_t>(i);
        if (record + 16 > ttf.size()) return 0;
        if (ttf.substr(record, 4) != tag) continue;
        const std::size_t offset = bigEndian(ttf, record + 8, 4);
        return offset + length <= ttf.size() ? offset : 0;
    }
    return 0;
}

}  // namespace

float fontLineSpacing(std::string_view ttf) {
    const std::size_t head = tableOffset(ttf, "head", 54);
    const std::size_t hhea = tableOffset(ttf, "hhea", 36);
    if (head == 0 || hhea == 0) return 0.0f;
    const auto units = static_cast<float>(bigEndian(ttf, head + 18, 2));
    // These fields are signed, and the descent is normally negative, so subtracting it adds its
    // depth: 900, -200 and 50 over 1000 units give 1.15, and size 30 then takes 34.5, rounded up
    // to 35.
    const auto ascent = static_cast<std::int16_t>(bigEndian(ttf, hhea + 4, 2));
    const auto descent = static_cast<std::int16_t>(bigEndian(ttf, hhea + 6, 2));
    const auto gap = static_cast<std::int16_t>(bigEndian(ttf, hhea + 8, 2));
    if (units <= 0.0f) return 0.0f;
    return static_cast<float>(ascent - descent + gap) / units;
}

WebTextMeasurer::WebTextMeasurer(const std::string& fontFile) {
    std::string bytes;
    if (engine::FileUtils::shared().readFile(fontFile, bytes)) lineSpacing_ = fontLineSpacing(bytes);
    if (lineSpacing_ <= 0.0f) ENGINE_LOG_WARNING("fonts: no line spacing in %s; using the canvas's", fontFile.c_str());
}

float WebTextMeasurer::lineWidth(std::string_view line, std::string_view, float fontSize) const {
    if (line.empty()) return 0.0f;
    // A string_view need not end in a zero byte, which the page's reader relies on.
    const std::string text(line);
    return std::ceil(pageLineWidth(text.c_str(), fontPixelSize(fontSize)));
}

float WebTextMeasurer::lineHeight(std::string_view, float fontSize) const {
    const int size = fontPixelSize(fontSize);
    // FreeType rounds the line spacing up to whole pixels; so do we.
    if (lineSpacing_ > 0.0f) return std::ceil(lineSpacing_ * static_cast<float>(size));
    return std::ceil(pageFontHeight(size));
}

}  // namespace platform
