// The device profile: resolution families and scale factors from the window's pixels, font sizes,
// picture names, integer texts, and the family's sprite sheets landing in the engine's caches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "services/QVCGameUtils.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's answer to "how many bytes were asked for" (its header is not always
// installed).
extern "C" std::size_t __sanitizer_get_allocated_size(const volatile void* p);
#endif

namespace {

using engine::LogCapture;
using engine::Size;

// Profiles made apart from the singleton go with the pool.
class Profile : public testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
    // Builds a profile for one window without touching the director or the singleton. Tests borrow
    // the result and never delete it, so the pointer must not be used after TearDown has drained
    // the pool.
    static QVCGameUtils* profileFor(float width, float height) {
        return QVCGameUtils::createForWindowSize({width, height});
    }
};

// One window and what it must give. In each row scale is the smaller of width / design width and
// height / design height, and maxScale the larger: 800x480 in the 960x640 family gives 480/640 =
// 0.75 and 800/960 = 0.8333.
struct Screen {
    float width;
    float height;
    InventoryResolutions family;
    float scale;
    float maxScale;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Screen. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Screen& screen, std::ostream* os) { *os << screen.width << "x" << screen.height; }

// Deriving from Profile brings profileFor and the drain after each parameter; the second base
// brings GetParam.
class Classification : public Profile, public testing::WithParamInterface<Screen> {};

// One axis inside the design size is enough. 1100x700 is past 960x640 on both axes, but 700 fits
// in 768, so it belongs to 1024x768. 2560x1600 fits nowhere and still gets the largest family,
// with both factors above 1.
TEST_P(Classification, TakesTheFirstFamilyWithOneAxisInsideItsDesignSize) {
    const Screen& screen = GetParam();
    const QVCGameUtils* profile = profileFor(screen.width, screen.height);
    EXPECT_EQ(profile->getInventoryResolution(), screen.family);
    // The float comparison allows a few units in the last place, which leaves room for rows
    // written as rounded decimals, such as 0.5208333f for 800/1536.
    EXPECT_FLOAT_EQ(profile->getImageScaleFactor(), screen.scale);
    EXPECT_FLOAT_EQ(profile->getImageMaxScaleFactor(), screen.maxScale);
    EXPECT_EQ(profile->getPlatformType(), QVCGameUtils::kPlatformTypeAndroid);
    EXPECT_EQ(profile->getCurrentDeviceType(), 0) << "the device type is never assigned here";
}

// The rows sit exactly on each design size and one pixel past the three smaller ones, so a change
// from "at most" to "less than" shows at once: 960x640 keeps its family at scale 1, while 961x641
// moves on to 1024x768.
INSTANTIATE_TEST_SUITE_P(
    Screens, Classification,
    testing::Values(
        Screen{480, 320, kInventoryResolution480x320, 1.0f, 1.0f},
        Screen{800, 480, kInventoryResolution960x640, 0.75f, 0.8333333f},
        Screen{1280, 800, kInventoryResolution2048x1536, 0.5208333f, 0.625f},
        Screen{481, 321, kInventoryResolution960x640, 0.5010417f, 0.5015625f},
        Screen{960, 640, kInventoryResolution960x640, 1.0f, 1.0f},
        Screen{961, 641, kInventoryResolution1024x768, 641.0f / 768, 961.0f / 1024},
        Screen{1024, 768, kInventoryResolution1024x768, 1.0f, 1.0f},
        Screen{1025, 769, kInventoryResolution2048x1536, 1025.0f / 2048, 769.0f / 1536},
        Screen{2048, 1536, kInventoryResolution2048x1536, 1.0f, 1.0f},
        Screen{2560, 1600, kInventoryResolution2048x1536, 1600.0f / 1536, 1.25f},
        // Wide but short (or narrow but tall): the axis that fits decides.
        Screen{2048, 600, kInventoryResolution960x640, 0.9375f, 2048.0f / 960},
        Screen{3000, 320, kInventoryResolution480x320, 1.0f, 6.25f},
        Screen{480, 2000, kInventoryResolution480x320, 1.0f, 6.25f},
        Screen{1100, 700, kInventoryResolution1024x768, 700.0f / 768, 1100.0f / 1024},
        Screen{1920, 1080, kInventoryResolution2048x1536, 0.703125f, 0.9375f}));

TEST_F(Profile, DesignSizesPerFamilyAndTheSmallestForAnUnknownOne) {
    // The casts 4 and -1 lie outside the four families on either side. Both must give the 480x320
    // sizes, so a caller gets usable numbers for a bad value too.
    const std::vector<std::pair<InventoryResolutions, Size>> sizes = {
        {kInventoryResolution480x320, {480, 320}},
        {kInventoryResolution960x640, {960, 640}},
        {kInventoryResolution1024x768, {1024, 768}},
        {kInventoryResolution2048x1536, {2048, 1536}},
        {static_cast<InventoryResolutions>(4), {480, 320}},
        {static_cast<InventoryResolutions>(-1), {480, 320}},
    };
    for (const auto& [family, size] : sizes) {
        EXPECT_EQ(QVCGameUtils::getWidthResoutionForInventory(family), size.width) << family;
        EXPECT_EQ(QVCGameUtils::getHeightResoutionForInventory(family), size.height) << family;
    }
}

// points is the expected result of getAdjustedFontSize for that role in that window, with the
// factors written out where the result is not a round number.
struct FontCase {
    float width;
    float height;
    FontSizeType role;
    float points;
};

// The scale in the product is the smaller of the two factors. For 1280x800 the credits text is 16
// * 4 * 800/1536, about 33.3; taking the larger factor, 0.625, would give 40. Roles outside the
// enum, here 9 and -1, give 0.
TEST_F(Profile, FontSizeIsBaseTimesFamilyMultiplierTimesScale) {
    const FontCase cases[] = {
        {800, 480, kFontSizeButton, 18 * 1.5f * 0.75f},  // 20.25
        {1024, 768, kFontSizeOptionText, 28.0f},
        {480, 320, kFontSizeSmallest, 13.0f},
        {480, 320, kFontSizeTableText, 16.0f},
        {2048, 1536, kFontSizeHeading, 72.0f},
        {1280, 800, kFontSizeCreditsText, 16 * 4.0f * (800.0f / 1536)},
        {1024, 768, static_cast<FontSizeType>(9), 0.0f},
        {1024, 768, static_cast<FontSizeType>(-1), 0.0f},
    };
    for (const FontCase& c : cases) {
        EXPECT_FLOAT_EQ(profileFor(c.width, c.height)->getAdjustedFontSize(c.role), c.points)
            << c.width << "x" << c.height << " role " << c.role;
    }
    // Without the scale: the family's design size, for a text in a node the scale scales.
    EXPECT_FLOAT_EQ(profileFor(1280, 800)->getDesignFontSize(kFontSizeTableText), 16 * 4.0f);
    // The same window and role as the first row above: 27 here, against 20.25 once the scale of
    // 0.75 is applied. Applying getAdjustedFontSize inside a node that is itself scaled would
    // shrink the text twice.
    EXPECT_FLOAT_EQ(profileFor(800, 480)->getDesignFontSize(kFontSizeButton), 18 * 1.5f);
    EXPECT_EQ(profileFor(1024, 768)->getDesignFontSize(static_cast<FontSizeType>(9)), 0.0f);
    // Read by the role's own number, so the order must follow the enum. A new role needs its base
    // size at the same position here.
    const float baseSizes[] = {18, 18, 16, 16, 14, 18, 14, 16, 13};
    // In a 480x320 window both the family multiplier and the scale are 1, so the base sizes come
    // out unchanged and can be compared exactly.
    const QVCGameUtils* design = profileFor(480, 320);
    for (int role = kFontSizeButton; role <= kFontSizeSmallest; ++role) {
        EXPECT_EQ(design->getAdjustedFontSize(static_cast<FontSizeType>(role)), baseSizes[role]) << role;
    }
}

// The singleton takes the director's window (points are pixels here) once and keeps it.
TEST_F(Profile, TheSingletonClassifiesTheDirectorsWindowOnce) {
    engine::Director& director = engine::Director::shared();
    // The director is shared by the whole test program, so its size is kept here and put back at
    // the end.
    const Size saved = director.winSize();
    // An earlier test may already have made the singleton from another window. Without this reset
    // getInstance would hand that one back and the size set next would have no effect.
    QVCGameUtils::resetInstanceForTesting();
    director.setWinSize({1280, 800});
    QVCGameUtils* profile = QVCGameUtils::getInstance();
    EXPECT_EQ(profile->getInventoryResolution(), kInventoryResolution2048x1536);
    // Changing the window afterwards must reach neither the pointer nor the family nor the scale
    // of the existing instance.
    director.setWinSize({480, 320});
    EXPECT_EQ(QVCGameUtils::getInstance(), profile);
    EXPECT_EQ(profile->getInventoryResolution(), kInventoryResolution2048x1536);
    EXPECT_FLOAT_EQ(profile->getImageScaleFactor(), 0.5208333f);

    // A reset is what lets the new window count: the next getInstance reads 480x320. The old
    // profile pointer is not used after this.
    QVCGameUtils::resetInstanceForTesting();
    EXPECT_EQ(QVCGameUtils::getInstance()->getInventoryResolution(), kInventoryResolution480x320);
    // Drops the 480x320 instance before the window is restored, so that a later test does not
    // inherit it.
    QVCGameUtils::resetInstanceForTesting();
    director.setWinSize(saved);
}

TEST_F(Profile, FullScreenPicturesGetTheirSmallVariantOnTheTwoSmallFamilies) {
    const std::pair<Size, const char*> cases[] = {
        {{480, 320}, "scoreboard_iphone.png"},
        {{800, 480}, "scoreboard_iphone.png"},
        {{1024, 768}, "scoreboard.png"},
        {{2048, 1536}, "scoreboard.png"},
    };
    for (const auto& [window, expected] : cases) {
        // Made anew in each round, because the exact list of messages below must hold the lines of
        // one call and no more.
        LogCapture capture;
        std::string name = "scoreboard.png";
        // The name is changed in place and the same pointer comes back, so the caller keeps
        // ownership of the string.
        EXPECT_EQ(profileFor(window.width, window.height)->adjustImageName(&name), &name);
        EXPECT_EQ(name, expected);
        // Exactly three lines in this order: the name as it came in, then the result twice. For
        // the two large families all three are the same, since the name is not changed.
        EXPECT_THAT(capture.messages(), testing::ElementsAre("\nadjusted image name is:scoreboard.png",
                                                             std::string("\nadjusted image name is:") + expected,
                                                             std::string("\nadjusted image name is:") + expected));
    }
    // A second name shows that the suffix is put in front of the extension of the given name and
    // is not tied to one picture.
    std::string menu = "menuscreen.png";
    profileFor(480, 320)->adjustImageName(&menu);
    EXPECT_EQ(menu, "menuscreen_iphone.png");
}

TEST_F(Profile, ImageNamesWithoutRoomForAnExtensionOrMissingAreLeftAlone) {
    LogCapture capture;
    // A null name is reported in the log and handed back as null instead of being dereferenced.
    EXPECT_EQ(profileFor(480, 320)->adjustImageName(nullptr), nullptr);
    EXPECT_TRUE(capture.contains("ERROR: NULL imgName passed to adjustImageName fuction"));
    // Two characters are fewer than the four of ".png", so there is no place in front of an
    // extension and the name stays as it is, even in a family that takes small variants.
    std::string shortName = "bg";
    profileFor(480, 320)->adjustImageName(&shortName);
    EXPECT_EQ(shortName, "bg");
    // Exactly four characters is the shortest name that is changed: the part before the extension
    // is empty, so the suffix comes first.
    std::string justExtension = ".png";
    profileFor(800, 480)->adjustImageName(&justExtension);
    EXPECT_EQ(justExtension, "_iphone.png");
}

TEST(CardPictureNames, ColourPrefixesAndPictures) {
    // Black has the bare prefix "qv_" with no colour word, while its colour picture does name the
    // colour. Values outside the enum, here 5 and -1, give empty texts.
    const std::tuple<CardColor, const char*, const char*> colours[] = {
        {kCardColorBlack, "qv_", "qv_colour_black.png"},
        {kCardColorGreen, "qv_green_", "qv_colour_green.png"},
        {kCardColorRed, "qv_red_", "qv_colour_red.png"},
        {kCardColorYellow, "qv_yellow_", "qv_colour_yellow.png"},
        {kCardColorBlue, "qv_blue_", "qv_colour_blue.png"},
        {static_cast<CardColor>(5), "", ""},
        {static_cast<CardColor>(-1), "", ""},
    };
    for (const auto& [colour, prefix, picture] : colours) {
        // Starting from old text shows that the functions replace the content and do not append.
        // The second call below gets the string with the prefix still in it, for the same reason.
        std::string out = "stale";
        EXPECT_EQ(QVCGameUtils::getColorPrefix(colour, &out), &out);
        EXPECT_EQ(out, prefix) << colour;
        EXPECT_EQ(*QVCGameUtils::getCardColorName(colour, &out), picture) << colour;
    }
    std::string black;
    EXPECT_EQ(*QVCGameUtils::getSpecialCardColorName(&black), "qv_colour_black.png");
    // A null output string is answered with null, so a caller that dereferences the result has to
    // pass a real string.
    EXPECT_EQ(QVCGameUtils::getColorPrefix(kCardColorRed, nullptr), nullptr);
}

TEST(CardPictureNames, ValueFragmentsAndOverlays) {
    // Values 0 to 9 give their digit and 10 to 15 a word. The overlay picture wraps the same
    // fragment in "qv_number_" or "qv_special_": 12 gives "draw2" and "qv_special_draw2.png". Past
    // either end, at 16 and -1, both texts are empty.
    const std::tuple<int, const char*, const char*> values[] = {
        {0, "0", "qv_number_0.png"},         {7, "7", "qv_number_7.png"},
        {9, "9", "qv_number_9.png"},         {10, "skip", "qv_special_skip.png"},
        {11, "reverse", "qv_special_reverse.png"}, {12, "draw2", "qv_special_draw2.png"},
        {13, "wild", "qv_special_wild.png"}, {14, "draw4", "qv_special_draw4.png"},
        {15, "twister", "qv_special_twister.png"}, {16, "", ""}, {-1, "", ""},
    };
    for (const auto& [value, fragment, overlay] : values) {
        std::string out = "stale";
        EXPECT_EQ(*QVCGameUtils::getCardName(static_cast<CardValue>(value), &out), fragment) << value;
        // Called on the string that still holds the fragment, so an overlay that was appended
        // would fail the next comparison.
        EXPECT_EQ(QVCGameUtils::getCardValuename(static_cast<CardValue>(value), &out), &out);
        EXPECT_EQ(out, overlay) << value;
    }
    // The one-piece name of a card: prefix, fragment, extension.
    std::string prefix;
    std::string name;
    QVCGameUtils::getColorPrefix(kCardColorRed, &prefix);
    QVCGameUtils::getCardName(kCardValue7, &name);
    EXPECT_EQ(prefix + name + ".png", "qv_red_7.png");
    // Both strings are used again without being cleared: "qv_red_" has to become "qv_" and "7" has
    // to become "wild", or the joined name would be wrong.
    QVCGameUtils::getColorPrefix(kCardColorBlack, &prefix);
    QVCGameUtils::getCardName(kCardValueWild, &name);
    EXPECT_EQ(prefix + name + ".png", "qv_wild.png");
}

TEST(TextLook, SystemFontThemeColourAndContentSize) {
    std::string font;
    EXPECT_EQ(*QVCGameUtils::getSystemFontName(&font), "Arial");
    EXPECT_EQ(QVCGameUtils::getColorForTextWRTCurrentTheme(), engine::Color3B(255, 255, 255));

    engine::Sprite* sprite = engine::Sprite::create();
    sprite->setContentSize({64, 32});
    EXPECT_EQ(QVCGameUtils::getContenSizeForImage(sprite), Size(64, 32));
    // A missing sprite gives the default Size, so layout code can ask without checking first.
    EXPECT_EQ(QVCGameUtils::getContenSizeForImage(nullptr), Size());
    // This test has no fixture to drain the pool, so it does so itself once the sprite is no
    // longer used.
    engine::AutoreleasePool::shared().drain();
}

// Shared by the tests with and without a buffer: the number, its radix and the exact text
// expected.
struct IntegerText {
    int value;
    int radix;
    const char* text;
};

// In radix 10 a negative number gets a sign. In the other radices its 32 bits are read as
// unsigned, so -42 in radix 8 is 4294967254, written 37777777726. INT_MIN is covered because its
// positive counterpart does not fit in an int.
TEST(ITOA, WritesDigitsMostSignificantFirstWithASignOnlyInRadixTen) {
    const IntegerText cases[] = {
        {-42, 10, "-42"},
        {255, 16, "ff"},
        {-1, 16, "ffffffff"},
        {0, 10, "0"},
        {0, 2, "0"},
        {5, 2, "101"},
        {-1, 2, "11111111111111111111111111111111"},
        {35, 36, "z"},
        {36, 36, "10"},
        {-42, 8, "37777777726"},
        {INT_MIN, 10, "-2147483648"},
        {INT_MAX, 10, "2147483647"},
        {INT_MIN, 16, "80000000"},
        {1295, 36, "zz"},
    };
    for (const IntegerText& c : cases) {
        // The size must hold the longest text, which is -1 in radix 2: 32 digits and the
        // terminator, so at least 33 bytes.
        char buffer[kITOABufferSize];
        // Filling the buffer with a visible letter shows a missing terminator: the comparison
        // would then read on into the x's instead of stopping at a zero that happened to be there.
        std::memset(buffer, 'x', sizeof buffer);
        LogCapture capture;
        EXPECT_EQ(QVCGameUtils::ITOA(c.value, buffer, c.radix), buffer);
        EXPECT_STREQ(buffer, c.text) << c.value << " radix " << c.radix;
        EXPECT_TRUE(capture.contains("Coverting int: " + std::to_string(c.value) + " to string\n"));
    }
}

TEST(ITOA, AWrongRadixGivesNoText) {
    // 1 and 37 are the nearest values outside the valid range of 2 to 36; 0 and -10 would break a
    // division or a digit loop.
    for (int radix : {1, 37, 0, -10}) {
        char buffer[kITOABufferSize] = "stale";
        LogCapture capture;
        EXPECT_EQ(QVCGameUtils::ITOA(42, buffer, radix), nullptr) << radix;
        // Besides the null result the buffer is emptied, so a caller that ignores the result does
        // not show the old text.
        EXPECT_STREQ(buffer, "") << radix;
        EXPECT_TRUE(capture.contains("ERROR: Wrong Radius")) << radix;
    }
    LogCapture capture;
    // With both arguments unusable the result is null, so there is no buffer for the caller to
    // free.
    EXPECT_EQ(QVCGameUtils::ITOA(42, nullptr, 37), nullptr);
    EXPECT_THAT(capture.messages(), testing::Contains("ERROR: NULL String passed to ITOA fuction"));
}

TEST(ITOA, WithoutABufferReturnsANewOneOfExactlyTheNeededSize) {
    const IntegerText cases[] = {{-42, 10, "-42"}, {0, 10, "0"}, {-1, 16, "ffffffff"}, {INT_MIN, 10, "-2147483648"}};
    for (const IntegerText& c : cases) {
        LogCapture capture;
        // With no buffer given, the text comes back in a new array that the caller owns and must
        // release with delete[], as done at the end of the loop.
        char* text = QVCGameUtils::ITOA(c.value, nullptr, c.radix);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, c.text);
        // The line is logged as an error although the call succeeds and returns a usable text.
        EXPECT_TRUE(capture.contains("ERROR: NULL String passed to ITOA fuction"));
#if defined(__SANITIZE_ADDRESS__)
        // Room for the text and its terminator and nothing more: 4 bytes for "-42", 12 for INT_MIN
        // in radix 10.
        EXPECT_EQ(__sanitizer_get_allocated_size(text), std::strlen(c.text) + 1) << c.text;
#endif
        delete[] text;
    }
}

// The family's sheets, from tiny sheets that share frame names and differ in picture size.
class SheetLoading : public Profile {
protected:
    void SetUp() override {
        const char* data = std::getenv("SPECTRA_TEST_DATA");
        ASSERT_NE(data, nullptr) << "SPECTRA_TEST_DATA must point at tests/services/data";
        // Search paths and both caches are shared by the whole program. The paths are saved before
        // being replaced, and the caches are emptied so that the counts in the tests start from
        // zero.
        savedPaths_ = engine::FileUtils::shared().searchPaths();
        engine::FileUtils::shared().setSearchPaths({std::string(data) + "/sheets"});
        clearCaches();
    }
    void TearDown() override {
        clearCaches();
        engine::FileUtils::shared().setSearchPaths(savedPaths_);
        // This override hides the base version, so it has to be called by hand; otherwise the
        // profiles made in these tests would stay in the pool.
        Profile::TearDown();
    }
    // Frames refer to their textures, so both caches are emptied together. Clearing one alone
    // would leave pictures of an earlier family behind.
    static void clearCaches() {
        engine::SpriteFrameCache::shared().removeSpriteFrames();
        engine::TextureCache::shared().removeAllTextures();
    }
    // Gives the width of the whole texture behind a frame, or 0 if the name is not cached. The
    // width tells which family's sheet supplied a name that the sheets share.
    static std::uint32_t frameWidth(const char* name) {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::shared().spriteFrameByName(name);
        return frame ? frame->texture()->pixelsWide() : 0;
    }

private:
    std::vector<std::string> savedPaths_;
};

TEST_F(SheetLoading, TheSheetListOfEachFamilyInLoadingOrder) {
    using testing::ElementsAre;
    // ElementsAre checks number and order as well as content. StrEq compares the characters, which
    // also holds if the elements are plain char pointers. The two small families have four sheets,
    // the two large ones five.
    EXPECT_THAT(QVCGameUtils::spriteSheetsForInventory(kInventoryResolution480x320),
                ElementsAre(testing::StrEq("commonImages1_iphone"), testing::StrEq("commonImages2_iphone"),
                            testing::StrEq("theme_base_iphone"), testing::StrEq("cardDeck_base_iphone")));
    EXPECT_THAT(QVCGameUtils::spriteSheetsForInventory(kInventoryResolution960x640),
                ElementsAre(testing::StrEq("commonImages1_iphone-hd"), testing::StrEq("commonImages2_iphone-hd"),
                            testing::StrEq("theme_base_iphone-hd"), testing::StrEq("cardDeck_base_iphone-hd")));
    EXPECT_THAT(QVCGameUtils::spriteSheetsForInventory(kInventoryResolution1024x768),
                ElementsAre(testing::StrEq("common_images1_ipad"), testing::StrEq("common_images2_ipad"),
                            testing::StrEq("common_images3_ipad"), testing::StrEq("theme_base_ipad"),
                            testing::StrEq("cardDeck_base_ipad")));
    EXPECT_THAT(QVCGameUtils::spriteSheetsForInventory(kInventoryResolution2048x1536),
                ElementsAre(testing::StrEq("common_images1_ipad-hd"), testing::StrEq("common_images2_ipad-hd"),
                            testing::StrEq("common_images3_ipad-hd"), testing::StrEq("theme_base_ipad-hd"),
                            testing::StrEq("cardDeck_base_ipad-hd")));
    EXPECT_TRUE(QVCGameUtils::spriteSheetsForInventory(static_cast<InventoryResolutions>(4)).empty());
}

TEST_F(SheetLoading, AFamilysFramesAndTexturesAreCachedUnderTheSharedFrameNames) {
    profileFor(800, 480)->loadImagesForCurrDeviceType();
    EXPECT_EQ(engine::SpriteFrameCache::shared().frameCount(), 4u);
    EXPECT_EQ(engine::TextureCache::shared().textureCount(), 4u);
    EXPECT_EQ(frameWidth("qv_colour_red.png"), 4u) << "the 960x640 family's picture";
    const engine::Sprite* red = engine::Sprite::createWithSpriteFrameName("qv_colour_red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(QVCGameUtils::getContenSizeForImage(red), Size(4, 4));
    // Textures are cached under their resolved path, so the lookup has to resolve the file name in
    // the same way.
    EXPECT_NE(engine::TextureCache::shared().textureForPath(engine::resolveAssetPath("cardDeck_base_iphone-hd.png")),
              nullptr);

    // Both families use the name "qv_colour_red.png". Starting empty makes sure that the counts
    // and the width of 8 come from the second load alone.
    clearCaches();
    profileFor(1024, 768)->loadImagesForCurrDeviceType();
    EXPECT_EQ(engine::SpriteFrameCache::shared().frameCount(), 5u);
    EXPECT_EQ(engine::TextureCache::shared().textureCount(), 5u);
    EXPECT_EQ(frameWidth("qv_colour_red.png"), 8u) << "the 1024x768 family's picture";
    EXPECT_EQ(frameWidth("btn_help.png"), 8u);
}

TEST_F(SheetLoading, OneSheetAndMissingSheets) {
    EXPECT_TRUE(loadSpriteCacheForTexture("theme_base_ipad"));
    EXPECT_TRUE(engine::SpriteFrameCache::shared().hasSpriteFrame("table_badge.png"));
    EXPECT_NE(engine::TextureCache::shared().textureForPath(engine::resolveAssetPath("theme_base_ipad.png")), nullptr);

    // Started after the successful load, so any line it holds comes from the missing sheets.
    LogCapture capture;
    EXPECT_FALSE(loadSpriteCacheForTexture("no_such_sheet"));
    // The 480x320 family ships no sheets here: nothing is cached, and loading goes on.
    profileFor(480, 320)->loadImagesForCurrDeviceType();
    // The one frame left is from "theme_base_ipad", loaded at the start of this test; the failed
    // loads neither added to it nor removed it.
    EXPECT_EQ(engine::SpriteFrameCache::shared().frameCount(), 1u);
    EXPECT_FALSE(capture.messages().empty());
}

}  // namespace
