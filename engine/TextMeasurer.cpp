// Line breaking and measuring on top of a measurer's line widths, and the shared measurer.
#include "engine/TextMeasurer.h"

#include <algorithm>

#include "engine/HeadlessTextMeasurer.h"

namespace engine {

namespace {

// Breaks text into lines and measures the block they fill, asking a measurer only for line widths
// and line height. wrap() cuts at newlines and, for a positive width, gives each paragraph to a
// LineBreaker, which fills a line word by word and appends finished lines to the caller's vector.
// measure() builds on wrap(), and shared() picks the installed measurer or the headless one.
const HeadlessTextMeasurer gHeadless;
const TextMeasurer* gInstalled = nullptr;  // not owned

// Counts a UTF-8 lead byte and its continuation bytes (10xxxxxx), so a split never cuts a
// character. The result is at least 1, which keeps the splitting loop moving.
std::size_t characterLength(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) ++end;
    return end - at;
}

class LineBreaker {
public:
    LineBreaker(const TextMeasurer& measurer, std::string_view font, float size, float width,
                std::vector<std::string>* lines)
        : measurer_(measurer), font_(font), size_(size), width_(width), lines_(lines) {}

    void paragraph(std::string_view text) {
        line_.clear();
        started_ = false;
        std::size_t start = 0;
        while (true) {
            std::size_t blank = text.find(' ', start);
            // Neighbouring blanks yield empty words, so "a  b" keeps both blanks when it fits on
            // one line.
            word(text.substr(start, blank == std::string_view::npos ? std::string_view::npos : blank - start));
            if (blank == std::string_view::npos) break;
            start = blank + 1;
        }
        // Pushed even when empty, so a blank paragraph still takes a line.
        lines_->push_back(std::move(line_));
    }

private:
    bool fits(std::string_view candidate) const { return measurer_.lineWidth(candidate, font_, size_) <= width_; }

    void word(std::string_view text) {
        // A flag rather than a test for an empty line_, because a leading blank makes the first
        // word empty and the next must still be joined with a blank.
        if (!started_) {
            started_ = true;
            placeAtLineStart(text);
            return;
        }
        std::string candidate = line_ + ' ' + std::string(text);
        if (fits(candidate)) {
            line_ = std::move(candidate);
            return;
        }
        lines_->push_back(std::move(line_));
        // A moved-from string has no specified content, so it is cleared before reuse.
        line_.clear();
        placeAtLineStart(text);
    }

    // A word that does not fit a line of its own is split between characters; its last piece
    // stays open for the words after it.
    void placeAtLineStart(std::string_view text) {
        line_.assign(text);
        if (fits(line_)) return;
        line_.clear();
        for (std::size_t at = 0; at < text.size();) {
            std::size_t length = characterLength(text, at);
            std::string candidate = line_ + std::string(text.substr(at, length));
            // At 10 points a character and a width of 25, "abcde" gives "ab" and "cd" and leaves
            // "e" open. The empty test lets a character wider than the line stand alone without an
            // empty line before it.
            if (!line_.empty() && !fits(candidate)) {
                lines_->push_back(std::move(line_));
                candidate.assign(text.substr(at, length));
            }
            line_ = std::move(candidate);
            at += length;
        }
    }

    const TextMeasurer& measurer_;
    std::string_view font_;
    float size_;
    float width_;
    std::vector<std::string>* lines_;
    std::string line_;
    bool started_ = false;
};

}  // namespace

std::vector<std::string> TextMeasurer::wrap(std::string_view text, std::string_view fontName, float fontSize,
                                            float wrapWidth) const {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    LineBreaker breaker(*this, fontName, fontSize, wrapWidth, &lines);
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (wrapWidth > 0.0f) breaker.paragraph(paragraph);
        else lines.emplace_back(paragraph);
        // Checked after the piece is added, so "a\n" gives two lines, "a" and an empty one.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

Size TextMeasurer::measure(std::string_view text, std::string_view fontName, float fontSize, float wrapWidth) const {
    std::vector<std::string> lines = wrap(text, fontName, fontSize, wrapWidth);
    float widest = 0.0f;
    for (const std::string& line : lines) widest = std::max(widest, lineWidth(line, fontName, fontSize));
    // Empty text has no lines and so measures 0 x 0.
    return {widest, static_cast<float>(lines.size()) * lineHeight(fontName, fontSize)};
}

const TextMeasurer& TextMeasurer::shared() { return gInstalled ? *gInstalled : gHeadless; }

void TextMeasurer::install(const TextMeasurer* measurer) { gInstalled = measurer; }

}  // namespace engine
