// Texts in a room: a text that fits keeps its size, a longer one is set smaller, and one too long
// even at the smallest size is cut at the room's edge, never drawn past it.
#include <gtest/gtest.h>

#include "screens/FittedLabel.h"
#include "tests/support/HeadlessGame.h"

namespace {

float linesHeight(const engine::Label* label) {
    return label->getLineHeight() * static_cast<float>(label->getLines().size());
}

TEST(FittedLabel, ShrinksToItsRoomAndIsCutBelowTheSmallestSize) {
    testsupport::HeadlessGame game;
    const struct {
        const char* text;
        engine::Size room;
        bool shrinks;
        bool cut;
    } cases[] = {
        {"Easy", {100.0f, 30.0f}, false, false},
        {"You against three computer players.", {100.0f, 30.0f}, true, false},
        {"Twister-Karten", {40.0f, 30.0f}, true, false},
        {"A text far too long for so small a room, however small its letters are set.", {60.0f, 20.0f}, true, true},
    };
    for (const auto& c : cases) {
        engine::Label* label = makeFittedLabel(c.text, 14.0f, c.room, engine::TextAlignment::Left);
        EXPECT_EQ(label->getFontSize() < 14.0f, c.shrinks) << c.text;
        EXPECT_GE(label->getFontSize(), 14.0f * kFittedLabelSmallestShare) << c.text;
        EXPECT_EQ(label->getDimensions().width, c.room.width) << c.text;
        EXPECT_LE(label->getContentSize().height, c.room.height) << c.text;
        EXPECT_EQ(linesHeight(label) > c.room.height, c.cut) << c.text;
    }
}

}  // namespace
