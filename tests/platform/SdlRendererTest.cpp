// The SDL renderer, offscreen, checked by sampling pixels: placement by position, anchor and
// scale; rotation and flips; opacity and tint; drawing order; frames of a sheet stored turned and
// trimmed; 16-bit textures; labels inside their box; images released with their nodes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/core/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/TextMeasurer.h"
#include "engine/TextureCache.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using engine::Vec2;
using platform::Rgba;
using namespace platformtest;

class SdlRendererTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::TextureCache::shared().removeAllTextures();
        std::filesystem::remove_all(folder);
    }

    engine::Sprite* sprite(const std::string& file, Vec2 at, Vec2 anchor = {0.5f, 0.5f}) {
        engine::Sprite* s = engine::Sprite::create(file);
        EXPECT_NE(s, nullptr) << file;
        s->setAnchorPoint(anchor);
        s->setPosition(at);
        return s;
    }
    // Left half red, right half blue: shows which way a picture faces.
    std::string halves(int w, int h) {
        return writePicture(folder, "halves.png", w, h, [w](int x, int) { return x < w / 2 ? kRed : kBlue; });
    }
    std::string solid(const std::string& name, int w, int h, Rgba color) {
        return writePicture(folder, name, w, h, [color](int, int) { return color; });
    }
    // The same as a PNG without an alpha channel, as the opaque backgrounds are stored.
    std::string solidWithoutAlpha(const std::string& name, int w, int h, Rgba color) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
        EXPECT_NE(surface, nullptr);
        if (!surface) return "";
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, color.r, color.g, color.b));
        const std::string path = (folder / name).string();
        EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(surface);
        return path;
    }

    std::filesystem::path folder = scratchFolder("renderer");
    OffscreenScene window{{200.0f, 120.0f}};
};

TEST_F(SdlRendererTest, SpriteLandsWherePositionAnchorAndScaleSay) {
    const std::string red = solid("red.png", 20, 10, kRed);
    const struct {
        Vec2 anchor;
        float scale;
    } cases[] = {{{0, 0}, 1}, {{0.5f, 0.5f}, 1}, {{1, 1}, 1}, {{0.25f, 0}, 2}};
    for (const auto& c : cases) {
        window.scene()->removeAllChildrenWithCleanup(true);
        engine::Sprite* s = sprite(red, {100, 60}, c.anchor);
        s->setScale(c.scale);
        window.scene()->addChild(s);
        window.draw();
        const float w = 20 * c.scale;
        const float h = 10 * c.scale;
        const float left = 100 - c.anchor.x * w;
        const float bottom = 60 - c.anchor.y * h;
        SCOPED_TRACE(::testing::Message() << "anchor " << c.anchor << " scale " << c.scale);
        EXPECT_TRUE(near(window.at(left + 1, bottom + 1), kRed));
        EXPECT_TRUE(near(window.at(left + w - 1, bottom + h - 1), kRed));
        EXPECT_TRUE(near(window.at(left - 2, bottom + h / 2), kBlack));
        EXPECT_TRUE(near(window.at(left + w + 1, bottom + h / 2), kBlack));
        EXPECT_TRUE(near(window.at(left + w / 2, bottom - 2), kBlack));
        EXPECT_TRUE(near(window.at(left + w / 2, bottom + h + 1), kBlack));
    }
}

TEST_F(SdlRendererTest, TheViewScalesAndMovesTheWholePicture) {
    const std::string red = solid("red.png", 20, 10, kRed);
    window.scene()->addChild(sprite(red, {20, 20}, {0, 0}));
    // Half size, its top left corner at pixel (40, 30): the sprite's box is 10 x 5 pixels from
    // (40 + 20 / 2, 30 + (120 - 30) / 2) on, in rows from the top.
    window.runner().renderer().setView({0.5f, {40, 30}});
    const platform::Screenshot& shot = window.draw();
    EXPECT_TRUE(near(shot.at(51, 76), kRed));
    EXPECT_TRUE(near(shot.at(59, 79), kRed));
    EXPECT_TRUE(near(shot.at(61, 77), kBlack));
    EXPECT_TRUE(near(shot.at(55, 81), kBlack));
    EXPECT_TRUE(near(shot.at(25, 95), kBlack)) << "nothing where the unscaled picture would be";
}

TEST_F(SdlRendererTest, WhatLiesBeyondTheGamesEdgesStaysOffTheBars) {
    // 40 points of it left of the game's area.
    window.scene()->addChild(sprite(solid("red.png", 80, 10, kRed), {-40, 60}, {0, 0}));
    window.runner().renderer().setView({0.5f, {50, 30}});  // the picture from (50, 30) to (150, 90)
    const platform::Screenshot& shot = window.draw();
    const int row = 30 + (120 - 60 - 5) / 2;
    EXPECT_TRUE(near(shot.at(55, row), kRed));
    EXPECT_TRUE(near(shot.at(45, row), kBlack)) << "on the left bar";
    EXPECT_TRUE(near(shot.at(35, row), kBlack)) << "on the left bar";
}

TEST_F(SdlRendererTest, RotationTurnsClockwiseAboutTheAnchor) {
    engine::Sprite* s = sprite(halves(40, 10), {100, 60});
    s->setRotation(90);
    window.scene()->addChild(s);
    window.draw();
    // A quarter turn clockwise: the left end (red) points up, the right end down.
    EXPECT_TRUE(near(window.at(100, 75), kRed));
    EXPECT_TRUE(near(window.at(100, 45), kBlue));
    EXPECT_TRUE(near(window.at(112, 60), kBlack)) << "the turned picture is 10 wide";
    EXPECT_TRUE(near(window.at(125, 60), kBlack)) << "nothing left where the unturned picture was";

    s->setRotation(45);
    window.draw();
    EXPECT_TRUE(near(window.at(100 - 10, 60 + 10), kRed));
    EXPECT_TRUE(near(window.at(100 + 10, 60 - 10), kBlue));
    EXPECT_TRUE(near(window.at(100 + 10, 60 + 10), kBlack));
}

TEST_F(SdlRendererTest, FlipsMirrorThePictureInItsBox) {
    const std::string topRed =
        writePicture(folder, "top.png", 20, 20, [](int, int y) { return y < 10 ? kRed : kBlue; });
    engine::Sprite* across = sprite(halves(40, 10), {50, 60});
    engine::Sprite* upDown = sprite(topRed, {150, 60});
    window.scene()->addChild(across);
    window.scene()->addChild(upDown);
    window.draw();
    EXPECT_TRUE(near(window.at(40, 60), kRed));
    EXPECT_TRUE(near(window.at(155, 65), kRed));

    across->setFlipX(true);
    upDown->setFlipY(true);
    window.draw();
    EXPECT_TRUE(near(window.at(40, 60), kBlue));
    EXPECT_TRUE(near(window.at(60, 60), kRed));
    EXPECT_TRUE(near(window.at(155, 65), kBlue));
    EXPECT_TRUE(near(window.at(155, 55), kRed));
    EXPECT_EQ(across->getPosition(), Vec2(50, 60)) << "a flip moves nothing";
}

TEST_F(SdlRendererTest, OpacityAndTintMultiplyThePictureWithOrWithoutAnAlphaChannel) {
    // A picture without alpha is copied rather than blended when drawn whole; faded it still blends.
    for (const std::string& white : {solid("white.png", 20, 20, kWhite), solidWithoutAlpha("opaque.png", 20, 20, kWhite)}) {
        const struct {
            engine::Color3B tint;
            std::uint8_t opacity;
            Rgba expected;  // over the black window
        } cases[] = {
            {{255, 255, 255}, 255, kWhite},
            {{0, 255, 0}, 255, kGreen},
            {{255, 255, 255}, 128, {128, 128, 128, 255}},
            {{255, 0, 0}, 64, {64, 0, 0, 255}},
            {{255, 255, 255}, 0, kBlack},
        };
        for (const auto& c : cases) {
            window.scene()->removeAllChildrenWithCleanup(true);
            engine::Sprite* s = sprite(white, {100, 60});
            s->setColor(c.tint);
            s->setOpacity(c.opacity);
            window.scene()->addChild(s);
            window.draw();
            EXPECT_TRUE(near(window.at(100, 60), c.expected, 3))
                << white << " tint " << c.tint << " opacity " << int{c.opacity};
        }
    }
}

TEST_F(SdlRendererTest, LaterZOrdersDrawOverEarlierOnesAndNegativeChildrenUnderTheirParent) {
    const std::string red = solid("red.png", 30, 30, kRed);
    const std::string blue = solid("blue.png", 30, 30, kBlue);
    engine::Sprite* a = sprite(red, {90, 60});
    engine::Sprite* b = sprite(blue, {110, 60});
    window.scene()->addChild(a, 2);
    window.scene()->addChild(b, 1);
    window.draw();
    EXPECT_TRUE(near(window.at(100, 60), kRed));
    window.scene()->reorderChild(b, 3);
    window.draw();
    EXPECT_TRUE(near(window.at(100, 60), kBlue));

    // A child lies in its parent's content: (15, 15) is the parent's centre.
    engine::Sprite* below = sprite(blue, {15, 15});
    engine::Sprite* parent = sprite(red, {40, 60});
    parent->addChild(below, -1);
    window.scene()->addChild(parent);
    window.draw();
    EXPECT_TRUE(near(window.at(40, 60), kRed));
    parent->reorderChild(below, 1);
    window.draw();
    EXPECT_TRUE(near(window.at(40, 60), kBlue));
}

TEST_F(SdlRendererTest, SheetFrameStoredTurnedAndTrimmedIsDrawnUpright) {
    // The 20x10 picture (left half red) is stored a quarter turn clockwise at (5, 5) of a 30x40
    // sheet: it covers 10 columns and 20 rows there, its left half in the upper rows.
    const std::string sheet = writePicture(folder, "sheet.png", 30, 40, [](int x, int y) {
        if (x < 5 || x >= 15 || y < 5 || y >= 25) return kGreen;
        return y < 15 ? kRed : kBlue;
    });
    engine::Texture2D* texture = engine::Texture2D::create(sheet, {30, 40});
    // Trimmed from a 30x10 original, its centre 5 points right of the original's.
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(5, 5, 20, 10), true, {5, 0}, {30, 10});
    engine::Sprite* s = engine::Sprite::createWithSpriteFrame(frame);
    s->setPosition(100, 60);
    window.scene()->addChild(s);
    window.draw();
    // The original box spans 85..115; the picture 95..115.
    EXPECT_TRUE(near(window.at(97, 60), kRed));
    EXPECT_TRUE(near(window.at(103, 60), kRed));
    EXPECT_TRUE(near(window.at(107, 60), kBlue));
    EXPECT_TRUE(near(window.at(113, 62), kBlue));
    EXPECT_TRUE(near(window.at(92, 60), kBlack)) << "the trimmed margin stays empty";
    for (float x : {96.0f, 100.0f, 106.0f, 114.0f}) {
        for (float y : {56.0f, 60.0f, 64.0f}) EXPECT_NE(window.at(x, y), kGreen) << "sheet around the frame at " << x << "," << y;
    }
}

TEST_F(SdlRendererTest, SixteenBitTexturesLoseTheLowBits) {
    const Rgba orange{255, 131, 7, 255};
    const std::string file = solid("orange.png", 20, 20, orange);
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGB565);
    engine::Sprite* reduced = sprite(file, {50, 60});
    engine::Texture2D::setDefaultAlphaPixelFormat(engine::PixelFormat::RGBA8888);
    engine::TextureCache::shared().removeAllTextures();  // the same file again, at full depth
    engine::Sprite* full = sprite(file, {150, 60});
    window.scene()->addChild(reduced);
    window.scene()->addChild(full);
    window.draw();
    EXPECT_EQ(window.at(150, 60), orange);
    // 6 bits of green and 5 of blue, widened again to 8.
    const Rgba drawn = window.at(50, 60);
    EXPECT_EQ(drawn.r, 255);
    EXPECT_NEAR(drawn.g, 130, 1);
    EXPECT_NE(drawn.g, 131);
    EXPECT_EQ(drawn.b, 0);
}

// The box of the pixels that are not the window's black, in engine points.
engine::Rect inkBox(const OffscreenScene& window, const platform::Screenshot& shot) {
    int x0 = shot.width(), x1 = -1, y0 = shot.height(), y1 = -1;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (shot.at(x, y) == kBlack) continue;
            x0 = std::min(x0, x); x1 = std::max(x1, x);
            y0 = std::min(y0, y); y1 = std::max(y1, y);
        }
    }
    (void)window;
    if (x1 < 0) return {};
    // Rows run from the top; engine points from the bottom.
    return {static_cast<float>(x0), static_cast<float>(shot.height() - 1 - y1), static_cast<float>(x1 - x0 + 1),
            static_cast<float>(y1 - y0 + 1)};
}

TEST_F(SdlRendererTest, LabelTextIsDrawnInsideItsBoxAsAligned) {
    const engine::Rect box(20, 40, 160, 50);
    const struct {
        engine::TextAlignment alignment;
        const char* name;
    } cases[] = {{engine::TextAlignment::Left, "left"}, {engine::TextAlignment::Center, "center"},
                 {engine::TextAlignment::Right, "right"}};
    for (const auto& c : cases) {
        window.scene()->removeAllChildrenWithCleanup(true);
        engine::Label* label = engine::Label::create("Hello world", "Arial", 20, box.size, c.alignment);
        label->setAnchorPoint({0, 0});
        label->setPosition(box.origin);
        label->setColor({255, 0, 0});
        window.scene()->addChild(label);
        const engine::Rect ink = inkBox(window, window.draw());
        SCOPED_TRACE(c.name);
        ASSERT_GT(ink.size.width, 0.0f) << "nothing drawn";
        EXPECT_GE(ink.minX(), box.minX());
        EXPECT_LE(ink.maxX(), box.maxX());
        EXPECT_GE(ink.minY(), box.minY());
        EXPECT_LE(ink.maxY(), box.maxY());
        // The measured line is what is drawn: the ink spans it, give or take the side bearings.
        const float measured = label->getLines().at(0).width;
        EXPECT_NEAR(ink.size.width, measured, 3.0f);
        const float expectedLeft = c.alignment == engine::TextAlignment::Left    ? box.minX()
                                   : c.alignment == engine::TextAlignment::Right ? box.maxX() - measured
                                                                                 : box.midX() - measured / 2;
        EXPECT_NEAR(ink.minX(), expectedLeft, 3.0f);
        // The first line hangs from the top of the box.
        EXPECT_GT(ink.maxY(), box.maxY() - label->getLineHeight());
        const Rgba sample = window.at(ink.midX(), ink.midY());
        EXPECT_EQ(sample.g, 0);
        EXPECT_EQ(sample.b, 0);
    }
}

TEST_F(SdlRendererTest, InALargerViewTextIsDrawnAtItsShownSizeNotBlownUp) {
    engine::Label* label = engine::Label::create("Spectra", "Arial", 14);
    label->setPosition(50, 90);
    window.scene()->addChild(label);
    window.runner().renderer().setView({2.0f, {0, 0}});
    const platform::Screenshot& shot = window.draw();
    // A picture made at 14 pixels and doubled repeats each of its rows twice over: one of the two
    // ways of pairing the rows finds every pair the same. Text made at 28 pixels does not.
    const auto rowsEqual = [&shot](int y) {
        for (int x = 0; x < shot.width(); ++x)
            if (!(shot.at(x, y) == shot.at(x, y + 1))) return false;
        return true;
    };
    const auto inked = [&shot](int y) {
        for (int x = 0; x < shot.width(); ++x)
            if (shot.at(x, y).r != 0) return true;
        return false;
    };
    int pairs[2] = {0, 0};
    int same[2] = {0, 0};
    for (int y = 0; y + 1 < shot.height(); ++y) {
        if (!inked(y)) continue;
        ++pairs[y % 2];
        if (rowsEqual(y)) ++same[y % 2];
    }
    ASSERT_GT(pairs[0] + pairs[1], 20) << "the text shows";
    for (int parity = 0; parity < 2; ++parity) {
        EXPECT_LT(same[parity], pairs[parity] / 2) << "rows paired from " << parity << " repeat";
    }
    // And it stands where the view puts the label: around pixel (100, 60), 60 up from the bottom.
    const engine::Rect ink = inkBox(window, shot);
    EXPECT_NEAR(ink.midX(), 100.0f, 4.0f);
    EXPECT_NEAR(ink.midY(), 60.0f, 6.0f);
}

TEST_F(SdlRendererTest, LinesBeyondTheBoxAreClipped) {
    engine::Label* label = engine::Label::create("Top\nMiddle\nBottom", "Arial", 20, {0, 0}, engine::TextAlignment::Left);
    const float lineHeight = label->getLineHeight();
    label->setDimensions({180, lineHeight * 1.5f});
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 50);
    window.scene()->addChild(label);
    const engine::Rect ink = inkBox(window, window.draw());
    ASSERT_GT(ink.size.height, 0.0f);
    EXPECT_GE(ink.minY(), 50.0f) << "the third line lies wholly below the box and the second partly";
    EXPECT_LE(ink.maxY(), 50.0f + lineHeight * 1.5f);
}

TEST_F(SdlRendererTest, ImagesAreKeptWhileTheirNodesLiveAndGoWithThem) {
    platform::SdlRenderer& renderer = window.runner().renderer();
    const std::string red = solid("red.png", 10, 10, kRed);
    engine::Sprite* one = sprite(red, {30, 30});
    engine::Sprite* two = sprite(red, {60, 30});
    engine::Label* label = engine::Label::create("Score", "Arial", 16);
    label->setPosition(100, 80);
    window.scene()->addChild(one);
    window.scene()->addChild(two);
    window.scene()->addChild(label);
    window.draw();
    EXPECT_EQ(renderer.loadedTextureCount(), 1u) << "one picture, loaded once for both sprites";
    EXPECT_EQ(renderer.labelImageCount(), 1u);
    EXPECT_EQ(renderer.quadsDrawn(), 3u);

    label->setString("Score 10");
    window.draw();
    EXPECT_EQ(renderer.labelImageCount(), 1u) << "the old text's image went when the new one was made";
    const engine::Rect ink = inkBox(window, window.runner().lastCapture());
    EXPECT_GT(ink.size.width, 0.0f);

    window.scene()->removeAllChildrenWithCleanup(true);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(renderer.labelImageCount(), 0u);
    EXPECT_EQ(renderer.loadedTextureCount(), 1u) << "the texture cache still holds the picture";
    engine::TextureCache::shared().removeUnusedTextures();
    EXPECT_EQ(renderer.loadedTextureCount(), 0u);
}

TEST_F(SdlRendererTest, MissingPictureDrawsNothingAndLogsOnce) {
    const std::string red = solid("red.png", 10, 10, kRed);
    engine::Sprite* s = sprite(red, {100, 60});
    window.scene()->addChild(s);
    std::filesystem::remove(red);  // the header was read; the pixels are gone
    engine::LogCapture log;
    window.draw();
    window.draw();
    EXPECT_TRUE(near(window.at(100, 60), kBlack));
    EXPECT_EQ(std::count_if(log.messages().begin(), log.messages().end(),
                            [](const std::string& m) { return m.find("renderer: cannot load") != std::string::npos; }),
              1);
}

}  // namespace

namespace {

// A picture over a thousand pixels a side, turned, half off the window's left edge: the menus'
// wheel at 2048x1536. Both ways the renderer draws a picture are checked: the turned copy (a
// picture file) and the triangles (the same picture stored turned in a sheet). Every sampled
// pixel must show the quadrant that the turned picture puts there.
class SdlRendererLargeTest : public ::testing::TestWithParam<bool> {};

TEST_P(SdlRendererLargeTest, LargeTurnedPictureHalfOffScreenIsDrawnWhole) {
    const bool storedTurned = GetParam();
    const auto folder = scratchFolder("renderer-large");
    constexpr int kSide = 1228;
    const Rgba quadrants[4] = {kRed, kGreen, kBlue, kWhite};  // by (right, lower) from the top left
    const auto quadrant = [&](int x, int y) { return quadrants[(x >= kSide / 2 ? 1 : 0) + (y >= kSide / 2 ? 2 : 0)]; };
    const std::string picture = writePicture(folder, "quadrants.png", kSide, kSide, [&](int x, int y) {
        // Stored a quarter turn clockwise: the picture's top left lies at the sheet's top right.
        return storedTurned ? quadrant(y, kSide - 1 - x) : quadrant(x, y);
    });
    OffscreenScene window{{2048.0f, 1536.0f}};
    engine::Sprite* s = nullptr;
    if (storedTurned) {
        engine::Texture2D* texture = engine::Texture2D::create(picture, {kSide, kSide});
        s = engine::Sprite::createWithSpriteFrame(engine::SpriteFrame::create(
            texture, engine::Rect(0, 0, kSide, kSide), true, {0, 0}, {kSide, kSide}));
    } else {
        s = engine::Sprite::create(picture);
    }
    ASSERT_NE(s, nullptr);
    s->setPosition(0, 768);
    window.scene()->addChild(s);
    int checked = 0;
    for (int step = 1; step <= 12; ++step) {
        s->setRotation(s->getRotation() + 31.7f);
        window.draw();
        const double turn = static_cast<double>(s->getRotation()) * M_PI / 180.0;
        for (float x = 10; x < 700; x += 37) {
            for (float y = 160; y < 1380; y += 41) {
                // Back into the picture: undo the clockwise turn about its centre.
                const double dx = x, dy = y - 768.0;
                const double u = dx * std::cos(turn) - dy * std::sin(turn);  // right of the centre
                const double v = dx * std::sin(turn) + dy * std::cos(turn);  // above the centre
                const double half = kSide / 2.0;
                if (std::fabs(u) > half - 4 || std::fabs(v) > half - 4 || std::fabs(u) < 4 || std::fabs(v) < 4)
                    continue;
                const Rgba expected = quadrants[(u > 0 ? 1 : 0) + (v < 0 ? 2 : 0)];
                EXPECT_TRUE(near(window.at(x, y), expected, 8))
                    << s->getRotation() << " degrees, at (" << x << ", " << y << ")";
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 2000);
    engine::TextureCache::shared().removeAllTextures();
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(PictureAndSheet, SdlRendererLargeTest, ::testing::Bool());

}  // namespace
