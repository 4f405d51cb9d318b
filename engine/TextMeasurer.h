// How much room a text takes in a font: the one question labels ask of a font. The desktop
// backend answers it with the real font; headless runs use HeadlessTextMeasurer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The width of one line (no line breaks) in points.
    virtual float lineWidth(std::string_view line, std::string_view fontName, float fontSize) const = 0;
    // The distance from one line to the next in points.
    virtual float lineHeight(std::string_view fontName, float fontSize) const = 0;

    // The lines of a text: broken at each '\n' and, when wrapWidth is above 0, at blanks so that
    // no line is wider than wrapWidth; the blank at a break is dropped. A word wider than
    // wrapWidth on its own is split between characters (a character wider still takes a line
    // alone). The empty text has no lines.
    std::vector<std::string> wrap(std::string_view text, std::string_view fontName, float fontSize,
                                  float wrapWidth) const;
    // The widest of those lines by the number of lines times the line height.
    Size measure(std::string_view text, std::string_view fontName, float fontSize, float wrapWidth = 0.0f) const;

    // The measurer labels use: the headless one until a backend installs its own.
    static const TextMeasurer& shared();
    // Not owned: the installer keeps it alive until it installs another or null, which puts the
    // headless one back.
    static void install(const TextMeasurer* measurer);

protected:
    TextMeasurer() = default;
    TextMeasurer(const TextMeasurer&) = default;
    TextMeasurer& operator=(const TextMeasurer&) = default;
};

}  // namespace engine
