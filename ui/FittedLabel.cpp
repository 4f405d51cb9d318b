// Keeping a text inside its room: shrinking it, or growing its box to its lines.
#include "ui/FittedLabel.h"

#include <algorithm>
#include <string>

#include "engine/TextMeasurer.h"
#include "services/QVCGameUtils.h"

namespace {

// Each try sets the text this much smaller than the one before.
constexpr float kShrinkStep = 0.92f;

// Counts the lines as the label is wrapped at this moment, so a result taken before a change of
// font size or box width must not be reused after it.
float linesHeight(const engine::Label& label) {
    return label.getLineHeight() * static_cast<float>(label.getLines().size());
}

// Tests the height first, then each word on its own against the width, at the label's current font
// size. The label is only read, so callers can ask again after every step.
bool fits(const engine::Label& label, engine::Size room) {
    if (linesHeight(label) > room.height) return false;
    // A word wider than the room is split between characters: a smaller size reads better.
    const engine::TextMeasurer& measurer = engine::TextMeasurer::shared();
    const std::string_view text = label.getString();
    // At the last word end becomes text.size(), so start moves one past it and the loop ends. Two
    // separators in a row only give an empty piece.
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find_first_of(" \n", start);
        if (end == std::string_view::npos) end = text.size();
        if (measurer.lineWidth(text.substr(start, end - start), label.getFontName(), label.getFontSize()) > room.width)
            return false;
        start = end + 1;
    }
    return true;
}

void fitLabelIntoRoom(engine::Label* label, float fontSize, engine::Size room) {
    const float smallest = fontSize * kFittedLabelSmallestShare;
    label->setDimensions({room.width, 0.0f});
    label->setFontSize(fontSize);
    // size runs one step ahead of the label. From 20 with a floor of 12 the tries are 20, 18.4,
    // 16.9, 15.6, 14.3, 13.2 and 12.1; the next, 11.2, is under the floor and is never set.
    for (float size = fontSize * kShrinkStep; !fits(*label, room) && size >= smallest; size *= kShrinkStep)
        label->setFontSize(size);
    // Lines that still do not fit lie below the box, where the renderer cuts them off.
    label->setDimensions({room.width, std::min(linesHeight(*label), room.height)});
}

}  // namespace

void shrinkToFit(engine::Label* label, engine::Size room, float smallest) {
    if (!label || fits(*label, room)) return;
    // Starts a step below the current size, which has just failed to fit. A step that would land
    // on or under smallest ends the loop, and smallest itself is set instead.
    for (float size = label->getFontSize() * kShrinkStep; size > smallest; size *= kShrinkStep) {
        label->setFontSize(size);
        if (fits(*label, room)) return;
    }
    label->setFontSize(smallest);
}

engine::Label* makeLabelInUsualBox(const std::string& text, float fontSize, engine::Size constraint,
                                   engine::TextAlignment alignment) {
    // With fontSize 26 and a factor of 1.3 the usual size is 20: the box is measured at 20, and
    // the text tries 26, 23.9, 22 and 20.2 before it settles for 20.
    const float usual = fontSize / QVCGameUtils::textSizeFactor();
    const engine::Size box = QVCGameUtils::getSizeForText(&text, usual, constraint);
    std::string font;
    QVCGameUtils::getSystemFontName(&font);
    engine::Label* label = engine::Label::create(text, font, fontSize, box, alignment);
    shrinkToFit(label, box, usual);
    return label;
}

void growLabelToItsLines(engine::Label* label, float maxHeight) {
    if (!label) return;
    const engine::Size box = label->getDimensions();
    const float needed = linesHeight(*label);
    if (box.height <= 0.0f || needed <= box.height) return;
    // The inner max keeps a box that is already taller than maxHeight: a box of 50 with lines of
    // 70 stays 50 for a maxHeight of 40, and becomes 60 for one of 60.
    label->setDimensions({box.width, std::min(needed, std::max(box.height, maxHeight))});
}

void hangInHostBox(engine::Label* label, engine::Size room) {
    const std::string& text = label->getString();
    // Measured at the size the label has now, so any shrinking has to come before this call.
    const float hostHeight = QVCGameUtils::getSizeForText(&text, label->getFontSize(), room).height;
    label->setDimensions({room.width, std::min(std::max(hostHeight, linesHeight(*label)), room.height)});
}

engine::Label* makeFittedLabel(std::string_view text, float fontSize, engine::Size room,
                               engine::TextAlignment alignment) {
    std::string font;
    QVCGameUtils::getSystemFontName(&font);
    engine::Label* label = engine::Label::create(text, font, fontSize, {room.width, 0.0f}, alignment);
    fitLabelIntoRoom(label, fontSize, room);
    return label;
}
