// The measurer on the real fonts: "Arial" has Arial's metrics, sizes round to whole pixels, and
// labels laid out with it are as wide as the renderer draws them (see SdlRendererTest).
#include <gtest/gtest.h>

#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/shared/FontPixels.h"

namespace {

TEST(FontLibraryTest, FontNamesMapToLiberationSansFiles) {
    platform::FontLibrary fonts;
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"Arial", "LiberationSans-Regular.ttf"},       {"Arial-BoldMT", "LiberationSans-Bold.ttf"},
        {"Arial Bold Italic", "LiberationSans-BoldItalic.ttf"}, {"Liberation Sans", "LiberationSans-Regular.ttf"},
        {"", "LiberationSans-Regular.ttf"},            {"Comic Something", "LiberationSans-Regular.ttf"},
    };
    for (const auto& c : cases) {
        const std::string file = fonts.fileForFontName(c.name);
        EXPECT_TRUE(file.ends_with(std::string("/") + c.file)) << c.name << " -> " << file;
        EXPECT_NE(fonts.font(c.name, 12), nullptr) << file;
    }
}

TEST(FontLibraryTest, SizesRoundToWholePixels) {
    const struct {
        float size;
        int pixels;
    } cases[] = {{12.0f, 12}, {12.4f, 12}, {12.5f, 13}, {0.2f, 1}, {-3.0f, 1}, {1e9f, 4096}};
    for (const auto& c : cases) EXPECT_EQ(platform::fontPixelSize(c.size), c.pixels) << c.size;
}

TEST(SdlTextMeasurerTest, ArialHasArialsAdvances) {
    platform::FontLibrary fonts;
    platform::SdlTextMeasurer measurer(fonts);
    // Arial's advances in thousandths of an em: M 833, i 222, space 278.
    EXPECT_NEAR(measurer.lineWidth("M", "Arial", 100), 83.3f, 1.0f);
    EXPECT_NEAR(measurer.lineWidth("iiiiiiiiii", "Arial", 100), 222.0f, 2.0f);
    EXPECT_NEAR(measurer.lineWidth("M M", "Arial", 100) - measurer.lineWidth("MM", "Arial", 100), 27.8f, 1.0f);
    EXPECT_EQ(measurer.lineWidth("", "Arial", 100), 0.0f);
    // Liberation Sans sets lines 1.15 ems apart.
    EXPECT_NEAR(measurer.lineHeight("Arial", 100), 115.0f, 2.0f);
    EXPECT_EQ(measurer.lineWidth("Wide", "Arial", 20.2f), measurer.lineWidth("Wide", "Arial", 20.0f));
}

TEST(SdlTextMeasurerTest, WrapsOnTheRealWidths) {
    platform::FontLibrary fonts;
    platform::SdlTextMeasurer measurer(fonts);
    const float word = measurer.lineWidth("play", "Arial", 20);
    const auto lines = measurer.wrap("play play play", "Arial", 20, word * 2.2f);
    EXPECT_EQ(lines, (std::vector<std::string>{"play play", "play"}));
}

}  // namespace
