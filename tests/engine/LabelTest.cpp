// Labels: content size from the text or the box, line layout by alignment, re-measuring, drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/HeadlessTextMeasurer.h"
#include "engine/Label.h"
#include "engine/core/RefPtr.h"
#include "engine/TextMeasurer.h"
#include "CharacterCounter.h"
#include "RecordingRenderer.h"

namespace {

using engine::Label;
using engine::RefPtr;
using engine::Size;
using engine::TextAlignment;
using engine::Vec2;

// Checks that a label derives its content size and line origins from its text, font size, box and
// alignment, and that each setter brings them up to date. A character counter is installed as the
// shared measurer before each test, so the expected sizes are whole multiples of the font size.
// Labels come from the autorelease pool, which is drained after each test. The last test draws a
// label inside a parent and reads back the recorded world transform.
class LabelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::TextMeasurer::install(&counter); }
    void TearDown() override {
        // The measurer was installed by address and is a member of this fixture, so it has to be
        // taken out before the fixture is destroyed.
        engine::TextMeasurer::install(nullptr);
        engine::AutoreleasePool::shared().drain();
    }
    CharacterCounter counter;
};

TEST_F(LabelTest, WithoutABoxTheTextSetsTheSize) {
    Label* label = Label::create("Draw2", "Arial", 2.0f);
    // Five characters at size 2 give 5 x 2 = 10 across, and a line is twice the font size high, so
    // 4.
    EXPECT_EQ(label->getContentSize(), Size(10, 4));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(label->getColor(), engine::Color3B::white());
    EXPECT_EQ(label->getFontName(), "Arial");

    label->setString("12");
    EXPECT_EQ(label->getContentSize(), Size(4, 4));
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_TRUE(label->getLines().empty());
    // The widest line sets the width, 3 x 2 = 6, and two lines of 4 make the height 8.
    label->setString("a\nbbb");
    EXPECT_EQ(label->getContentSize(), Size(6, 8));
    label->setFontSize(1.0f);
    EXPECT_EQ(label->getContentSize(), Size(3, 4));
}

TEST_F(LabelTest, ABoxIsTheSizeAndLinesWrapAndAlignInIt) {
    struct Case { TextAlignment alignment; float x0, x1; };
    const Case cases[] = {
        {TextAlignment::Left, 0, 0},
        {TextAlignment::Center, 1.5f, 0.5f},
        {TextAlignment::Right, 3, 1},
    };
    for (const Case& c : cases) {
        Label* label = Label::create("ab cdef", "Arial", 1.0f, Size(5, 20), c.alignment);
        EXPECT_EQ(label->getContentSize(), Size(5, 20));
        const std::vector<Label::Line>& lines = label->getLines();
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, "ab");
        EXPECT_EQ(lines[1].text, "cdef");
        // From the top of the box down, two units a line.
        EXPECT_EQ(lines[0].origin, Vec2(c.x0, 18));
        EXPECT_EQ(lines[1].origin, Vec2(c.x1, 16));
        EXPECT_EQ(lines[1].width, 4.0f);
    }
}

TEST_F(LabelTest, ABoxWidthAloneWrapsAndFitsTheHeight) {
    // A height of 0 leaves the height to the text: two wrapped lines of 2 make 4.
    Label* label = Label::create("ab cdef", "Arial", 1.0f, Size(5, 0), TextAlignment::Left);
    EXPECT_EQ(label->getContentSize(), Size(5, 4));
    label->setDimensions(Size());
    EXPECT_EQ(label->getContentSize(), Size(7, 2));
    // Without a box the line fills the content exactly, so right alignment has nothing to shift.
    // In the box 9 wide below, it moves by 9 - 7 = 2.
    label->setHorizontalAlignment(TextAlignment::Right);
    EXPECT_EQ(label->getLines()[0].origin, Vec2(0, 0));
    label->setDimensions(Size(9, 0));
    EXPECT_EQ(label->getLines()[0].origin, Vec2(2, 0));
}

TEST_F(LabelTest, HeadlessMeasuringGivesProportionalSizes) {
    // Taking the counter out leaves no measurer installed; sizes must then equal those of a
    // HeadlessTextMeasurer, which is only used here for comparison.
    engine::TextMeasurer::install(nullptr);
    engine::HeadlessTextMeasurer headless;
    Label* narrow = Label::create("iiii", "Arial", 16.0f);
    Label* wide = Label::create("WWWW", "Arial", 16.0f);
    EXPECT_LT(narrow->getContentSize().width, wide->getContentSize().width);
    EXPECT_EQ(wide->getContentSize(), headless.measure("WWWW", "Arial", 16.0f));
    EXPECT_FLOAT_EQ(wide->getContentSize().height, 1.2f * 16.0f);
}

TEST_F(LabelTest, DrawsThroughTheRenderer) {
    RefPtr<engine::Node> parent = engine::Node::create();
    Label* label = Label::create("0", "Arial", 10.0f);
    label->setPosition(50, 50);
    parent->addChild(label);
    RecordingRenderer renderer;
    parent->visit(renderer, engine::AffineTransform::identity());
    ASSERT_EQ(renderer.labels.size(), 1u);
    EXPECT_EQ(renderer.labels[0].node, label);
    EXPECT_EQ(renderer.labels[0].world.apply(Vec2(0, 0)), Vec2(45, 40));  // 10 x 20, centred
}

}  // namespace
