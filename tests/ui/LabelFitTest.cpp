// A label's box grows to the lines its text wraps to, within the room the screen allows.
#include <gtest/gtest.h>

#include "engine/Label.h"
#include "tests/support/ScreenFixture.h"
#include "ui/LabelFit.h"

namespace {

TEST(LabelFitTest, BoxGrowsToItsLinesWithinTheRoomAndNeverShrinks) {
    testsupport::ScreenFixture fixture{{480, 320}};
    const char* text = "Danke, dass du Spectra spielst! Entworfen, gezeichnet und programmiert vom Spectra-Team.";
    engine::Label* label = engine::Label::create(text, "Arial", 14, {120, 20}, engine::TextAlignment::Center);
    const float lines = static_cast<float>(label->getLines().size()) * label->getLineHeight();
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
