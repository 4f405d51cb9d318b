// Texts in a room: a text that fits keeps its size, a longer one is set smaller, and one too long
// even at the smallest size is cut at the room's edge, never drawn past it; a box the host
// measured too short grows to its lines, within the room.
#include <gtest/gtest.h>

#include "tests/support/HeadlessGame.h"
#include "tests/support/ScreenFixture.h"
#include "ui/FittedLabel.h"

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

TEST(GrowLabelToItsLines, BoxGrowsToItsLinesWithinTheRoomAndNeverShrinks) {
    testsupport::ScreenFixture fixture{{480, 320}};
    const char* text = "Danke, dass du Spectra spielst! Entworfen, gezeichnet und programmiert vom Spectra-Team.";
    engine::Label* label = engine::Label::create(text, "Arial", 14, {120, 20}, engine::TextAlignment::Center);
    const float lines = linesHeight(label);
    ASSERT_GT(lines, 20.0f) << "the text wraps past one line";

    growLabelToItsLines(label, 1000.0f);
    EXPECT_FLOAT_EQ(label->getDimensions().height, lines);
    EXPECT_FLOAT_EQ(label->getDimensions().width, 120.0f);

    engine::Label* cramped = engine::Label::create(text, "Arial", 14, {120, 20}, engine::TextAlignment::Center);
    growLabelToItsLines(cramped, 30.0f);
    EXPECT_FLOAT_EQ(cramped->getDimensions().height, 30.0f);  // the room is the limit

    engine::Label* roomy = engine::Label::create("Credits", "Arial", 14, {120, 90}, engine::TextAlignment::Center);
    growLabelToItsLines(roomy, 1000.0f);
    EXPECT_FLOAT_EQ(roomy->getDimensions().height, 90.0f);  // never smaller than measured
}

}  // namespace
