// Sprite sheets into the frame cache: the sheet format, its faults, look-ups and removal.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "SpriteTestData.h"

namespace {

using engine::LogCapture;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::TextureCache;
using engine::Vec2;

// Tests load small sheets from the sprite data folder into the shared frame cache, then check
// which names it holds, what geometry the frames carry and what was logged. The cache is
// process-wide, so the base fixture empties it after each test, which lets a test expect an exact
// frame count. A sheet has to be loaded before its frames can be looked up, and removal works on
// the names that one sheet brought in. The last group leaves the cache out and feeds text straight
// to the parsers for points, sizes and rectangles.
std::vector<std::string> texts(const engine::Array* array) {
    std::vector<std::string> out;
    for (engine::Ref* item : *array) out.push_back(static_cast<engine::String*>(item)->text());
    return out;
}

// Matches any part of any captured message, so a test pins only the words that matter and extra
// lines do no harm.
bool logged(const LogCapture& capture, const std::string& fragment) {
    for (const std::string& message : capture.messages())
        if (message.find(fragment) != std::string::npos) return true;
    return false;
}

class SpriteFrameCacheTest : public SpriteDataTest {
protected:
    SpriteFrameCache& cache = SpriteFrameCache::shared();
};

TEST_F(SpriteFrameCacheTest, SheetGivesEveryFrameWithItsGeometry) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("cards.plist"));
    struct Expected { const char* name; Rect rect; bool rotated; Vec2 offset; Size original; };
    // For card_c.png the rectangle gives the unturned size, 20 x 12. Being rotated, it takes up 12
    // x 20 of the picture, from x 32 to 44. Its original size, 22 x 16, is larger because the
    // sheet holds it trimmed.
    const Expected expected[] = {
        {"card_a.png", {0, 0, 16, 24}, false, {0, 0}, {16, 24}},
        {"card_b.png", {16, 0, 16, 24}, false, {0, 0}, {16, 24}},
        {"card_c.png", {32, 0, 20, 12}, true, {1, -2}, {22, 16}},
        {"anim_1.png", {0, 24, 8, 8}, false, {0, 0}, {8, 8}},
        {"anim_2.png", {8, 24, 8, 8}, false, {0, 0}, {8, 8}},
        {"anim_3.png", {16, 24, 10, 8}, false, {0, 0}, {10, 8}},
    };
    // The texture cache hands back the texture already made for this file, so comparing pointers
    // shows that the frames share one picture.
    engine::Texture2D* picture = TextureCache::shared().addImage("cards.png");
    for (const Expected& e : expected) {
        SpriteFrame* frame = cache.spriteFrameByName(e.name);
        ASSERT_NE(frame, nullptr) << e.name;
        EXPECT_EQ(frame->texture(), picture) << e.name;
        EXPECT_EQ(frame->rect(), e.rect) << e.name;
        EXPECT_EQ(frame->isRotated(), e.rotated) << e.name;
        EXPECT_EQ(frame->offset(), e.offset) << e.name;
        EXPECT_EQ(frame->originalSize(), e.original) << e.name;
    }
    // Names are expected in alphabetical order, so the anim_ frames come before the card_ ones
    // although the table above lists them last.
    EXPECT_EQ(texts(cache.frameNames()), (std::vector<std::string>{"anim_1.png", "anim_2.png", "anim_3.png",
                                                                    "card_a.png", "card_b.png", "card_c.png"}));

    // Loading the sheet again changes nothing.
    SpriteFrame* before = cache.spriteFrameByName("card_a.png");
    // The ./ spelling leads to the same file. The call still reports success, the frame object
    // stays the same and the count stays at six.
    EXPECT_TRUE(cache.addSpriteFramesWithFile("./cards.plist"));
    EXPECT_EQ(cache.spriteFrameByName("card_a.png"), before);
    EXPECT_EQ(cache.frameCount(), 6u);
}

TEST_F(SpriteFrameCacheTest, MissingFrameIsNullWithOneLine) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("cards.plist"));
    // Capturing starts after the load, so the single line counted below can come only from the two
    // look-ups. One of them must therefore answer silently.
    LogCapture capture;
    EXPECT_EQ(cache.spriteFrameByName("qv_colour_red.png"), nullptr);
    EXPECT_FALSE(cache.hasSpriteFrame("qv_colour_red.png"));
    ASSERT_EQ(capture.messages().size(), 1u);
    EXPECT_NE(capture.messages()[0].find("qv_colour_red.png"), std::string::npos);
}

TEST_F(SpriteFrameCacheTest, MalformedFramesAreSkippedAndTheRestLoads) {
    LogCapture capture;
    // Bad frames do not fail the sheet: the call returns true as long as the sheet itself can be
    // used, and the faults are only logged.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("broken.plist"));
    EXPECT_EQ(texts(cache.frameNames()), (std::vector<std::string>{"good.png", "tall_turned.png"}));
    // Turned, 8 x 40 covers 40 x 8 of the 64 x 32 picture; 40 x 8 turned would not fit.
    EXPECT_EQ(cache.spriteFrameByName("tall_turned.png")->rect(), Rect(0, 0, 8, 40));
    for (const char* name : {"bad_text.png", "outside.png", "wide_turned.png", "zero.png", "bad_offset.png",
                             "bad_source.png", "not_dict.png"})
        EXPECT_TRUE(logged(capture, std::string("frame ") + name + " skipped")) << name;
    EXPECT_TRUE(logged(capture, "does not match the picture"));
}

TEST_F(SpriteFrameCacheTest, SheetsThatCannotLoadAddNothing) {
    for (const char* sheet : {"absent.plist", "nopicture.plist", "escape.plist", "noframes.plist", "cards.png"}) {
        // A new capture for each sheet, so a message about one cannot satisfy the check for the
        // next.
        LogCapture capture;
        EXPECT_FALSE(cache.addSpriteFramesWithFile(sheet)) << sheet;
        EXPECT_FALSE(capture.messages().empty()) << sheet;
    }
    // Checked after all the attempts, so a sheet that failed halfway and left frames behind would
    // show up here.
    EXPECT_EQ(cache.frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, PictureDefaultsToTheSheetName) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("picture.plist"));
    SpriteFrame* frame = cache.spriteFrameByName("whole_picture.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->texture()->path(), folder + "/picture.png");
}

TEST_F(SpriteFrameCacheTest, FirstSheetKeepsASharedNameAndRemovalIsPerSheet) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("cards.plist"));
    {
        // Both sheets name card_b.png. The second load still succeeds, but it logs the clash and
        // leaves the earlier frame in place, as the 16 x 24 rectangle shows.
        LogCapture capture;
        ASSERT_TRUE(cache.addSpriteFramesWithFile("picture.plist"));
        EXPECT_TRUE(logged(capture, "frame card_b.png already loaded"));
    }
    EXPECT_EQ(cache.spriteFrameByName("card_b.png")->rect(), Rect(16, 0, 16, 24));

    // A frame given by hand under a sheet's name stays when that sheet goes.
    engine::Texture2D* picture = TextureCache::shared().addImage("picture.png");
    // Unlike a sheet, a frame added by hand replaces the one already stored under its name, and
    // from then on it no longer belongs to cards.plist.
    cache.addSpriteFrame(SpriteFrame::create(picture, Rect(0, 0, 5, 5)), "card_a.png");
    cache.removeSpriteFramesFromFile("cards.plist");
    EXPECT_EQ(texts(cache.frameNames()), (std::vector<std::string>{"card_a.png", "whole_picture.png"}));
    EXPECT_EQ(cache.spriteFrameByName("card_a.png")->rect(), Rect(0, 0, 5, 5));

    ASSERT_TRUE(cache.addSpriteFramesWithFile("cards.plist"));  // loads anew once removed
    // Seven is the hand-made card_a.png, whole_picture.png, and the five other frames of
    // cards.plist, which were removed and now return.
    EXPECT_EQ(cache.frameCount(), 7u);
    cache.removeSpriteFrames();
    EXPECT_EQ(cache.frameCount(), 0u);
}

TEST(SheetText, PointsSizesAndRectangles) {
    struct Case { const char* text; std::optional<Vec2> point; };
    // Blanks around the parts, a minus sign and an exponent are accepted, so 2e1 reads as 20. A
    // leading plus, nan, inf and a number too large for a float such as 1e99 are refused, as is
    // anything left over after the closing brace.
    const Case points[] = {
        {"{1,2}", Vec2(1, 2)},
        {" { -1.5 ,\t2e1 } ", Vec2(-1.5f, 20)},
        {"{0.25,-0}", Vec2(0.25f, 0)},
        {"", std::nullopt},
        {"1,2", std::nullopt},
        {"{1,2", std::nullopt},
        {"{1,2}x", std::nullopt},
        {"{1;2}", std::nullopt},
        {"{,2}", std::nullopt},
        {"{1,2,3}", std::nullopt},
        {"{+1,2}", std::nullopt},
        {"{nan,2}", std::nullopt},
        {"{1,inf}", std::nullopt},
        {"{1e99,2}", std::nullopt},
        {"{{1,2}}", std::nullopt},
    };
    for (const Case& c : points) {
        EXPECT_EQ(engine::sheet::parsePoint(c.text), c.point) << '"' << c.text << '"';
        // Sizes follow the same grammar as points, so only acceptance is compared. A negative
        // width such as -1.5 therefore parses; the parser judges the form and not the range.
        std::optional<Size> size = engine::sheet::parseSize(c.text);
        EXPECT_EQ(size.has_value(), c.point.has_value()) << '"' << c.text << '"';
    }

    struct RectCase { const char* text; std::optional<Rect> rect; };
    // A rectangle is two complete pairs inside outer braces with a comma between them. Four bare
    // numbers, a short second pair or an extra closing brace give no value.
    const RectCase rects[] = {
        {"{{0,0},{4,4}}", Rect(0, 0, 4, 4)},
        {" { {32, 0} , {20.5, 12} } ", Rect(32, 0, 20.5f, 12)},
        {"{{0,0},{4}}", std::nullopt},
        {"{{0,0}{4,4}}", std::nullopt},
        {"{{0,0},{4,4}}}", std::nullopt},
        {"{0,0,4,4}", std::nullopt},
        {"{1,2}", std::nullopt},
    };
    for (const RectCase& c : rects) EXPECT_EQ(engine::sheet::parseRect(c.text), c.rect) << '"' << c.text << '"';
}

}  // namespace
