// Line breaking and measuring, the headless measurer's proportions, and the shared measurer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HeadlessTextMeasurer.h"
#include "engine/TextMeasurer.h"
#include "CharacterCounter.h"

namespace {

using engine::HeadlessTextMeasurer;
using engine::Size;
using engine::TextMeasurer;
using Lines = std::vector<std::string>;

// Wrapping and measuring are checked with a counting measurer whose widths are easy to work out by
// hand: a character is as wide as the font size and a line twice as high. The headless measurer is
// then checked for its proportions, and the shared measurer for being replaced and restored.
TEST(TextMeasurer, WrapsAtBlanksAndSplitsWordsWiderThanTheBox) {
    struct Case { const char* text; float width; Lines lines; };
    // Width 0 means no wrapping, though line breaks in the text still count, and a final one adds
    // an empty line. The tail of a split word shares its line with the next word if both fit, as
    // in "ef g". A line takes at least one character even when the box is narrower, and a two-byte
    // character is never cut.
    const Case cases[] = {
        {"", 0, {}},
        {"", 5, {}},
        {"one two three", 0, {"one two three"}},
        {"one two three", 100, {"one two three"}},
        {"one two three", 7, {"one two", "three"}},
        {"one two three", 6, {"one", "two", "three"}},
        {"a\nb c", 0, {"a", "b c"}},
        {"a\nb c", 2, {"a", "b", "c"}},
        {"a\n", 0, {"a", ""}},
        {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"ab abcdefgh cd", 4, {"ab", "abcd", "efgh", "cd"}},
        {"abcdef g", 4, {"abcd", "ef g"}},
        {"x", 0.5f, {"x"}},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", 2, {"\xC3\xA9\xC3\xA9", "\xC3\xA9"}},
    };
    CharacterCounter counter;
    for (const Case& c : cases)
        EXPECT_EQ(counter.wrap(c.text, "Arial", 1.0f, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
}

TEST(TextMeasurer, MeasureIsTheWidestLineByTheLineCount) {
    CharacterCounter counter;
    EXPECT_EQ(counter.measure("one two three", "Arial", 2.0f), Size(26, 4));
    EXPECT_EQ(counter.measure("one two three", "Arial", 2.0f, 14.0f), Size(14, 8));
    // At size 2 "one two" is 14 wide and no longer fits in 13, so there are three lines: "three"
    // is the widest at 10, and three lines of 4 make 12.
    EXPECT_EQ(counter.measure("one two three", "Arial", 2.0f, 13.0f), Size(10, 12));
    EXPECT_EQ(counter.measure("", "Arial", 2.0f), Size(0, 0));
}

TEST(HeadlessTextMeasurer, IsProportionalAndScalesWithTheFontSize) {
    const HeadlessTextMeasurer measurer;
    EXPECT_FLOAT_EQ(measurer.lineWidth("ab", "Arial", 10.0f), 10.0f);
    EXPECT_FLOAT_EQ(measurer.lineWidth("ab", "Arial", 20.0f), 20.0f);
    EXPECT_EQ(measurer.lineWidth("Skip", "Arial", 16.0f), measurer.lineWidth("Skip", "Other", 16.0f));
    EXPECT_LT(measurer.lineWidth("iiii", "Arial", 16.0f), measurer.lineWidth("nnnn", "Arial", 16.0f));
    EXPECT_LT(measurer.lineWidth("nnnn", "Arial", 16.0f), measurer.lineWidth("WWWW", "Arial", 16.0f));
    // A character counts once whatever its encoded length.
    EXPECT_FLOAT_EQ(measurer.lineWidth("\xC3\xA9", "Arial", 10.0f), 6.0f);
    EXPECT_FLOAT_EQ(measurer.lineHeight("Arial", 10.0f), 12.0f);
    EXPECT_EQ(measurer.measure("Draw2\nDraw4", "Arial", 10.0f).height, 24.0f);
}

TEST(TextMeasurer, SharedIsHeadlessUntilABackendInstallsItsOwn) {
    EXPECT_NE(dynamic_cast<const HeadlessTextMeasurer*>(&TextMeasurer::shared()), nullptr);
    CharacterCounter counter;
    // The measurer is installed by address and lives on this test's stack, so it has to be taken
    // out again before the test ends. Installing null brings the headless one back.
    TextMeasurer::install(&counter);
    EXPECT_EQ(&TextMeasurer::shared(), &counter);
    TextMeasurer::install(nullptr);
    EXPECT_NE(dynamic_cast<const HeadlessTextMeasurer*>(&TextMeasurer::shared()), nullptr);
}

}  // namespace
