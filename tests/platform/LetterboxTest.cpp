// Fitting the game's picture into a window: the scale, the bars, and the way back from a window
// pixel to the game's point.
#include <gtest/gtest.h>

#include "platform/shared/Letterbox.h"

namespace {

using engine::Size;
using engine::Vec2;
using platform::Letterbox;
using platform::fitLetterbox;

TEST(LetterboxTest, PictureFitsWholeAndCentredWithItsProportions) {
    const struct {
        Size game;
        Size window;
        Letterbox expected;
    } cases[] = {
        {{480, 320}, {480, 320}, {1.0f, {0, 0}}},            // as opened
        {{480, 320}, {960, 640}, {2.0f, {0, 0}}},            // same shape, larger
        {{480, 320}, {240, 160}, {0.5f, {0, 0}}},            // smaller
        {{480, 320}, {960, 320}, {1.0f, {240, 0}}},          // wider: bars left and right
        {{480, 320}, {480, 640}, {1.0f, {0, 160}}},          // taller: bars above and below
        {{480, 320}, {481, 320}, {1.0f, {0, 0}}},            // half a pixel over: the corner stays whole
        {{1024, 768}, {1280, 800}, {800.0f / 768.0f, {106, 0}}},
        {{1024, 768}, {1920, 1080}, {1080.0f / 768.0f, {240, 0}}},
        {{3, 3}, {1000, 1000}, {1000.0f / 3.0f, {0, 0}}},    // rounding never puts the corner outside
        {{480, 320}, {0, 0}, {1.0f, {0, 0}}},                // minimised: no picture to fit
        {{0, 0}, {480, 320}, {1.0f, {0, 0}}},
    };
    for (const auto& c : cases) {
        const Letterbox box = fitLetterbox(c.game, c.window);
        EXPECT_FLOAT_EQ(box.scale, c.expected.scale) << c.game << " in " << c.window;
        EXPECT_EQ(box.origin, c.expected.origin) << c.game << " in " << c.window;
        if (c.window.width > 0 && c.game.width > 0) {
            EXPECT_LE(c.game.width * box.scale + box.origin.x, c.window.width + 1e-3f) << c.game << " in " << c.window;
            EXPECT_LE(c.game.height * box.scale + box.origin.y, c.window.height + 1e-3f) << c.game << " in " << c.window;
        }
    }
}

TEST(LetterboxTest, WindowPixelsGoBackToTheGamesPoints) {
    const Letterbox wide = fitLetterbox({480, 320}, {960, 320});      // bars of 240 at the sides
    const Letterbox large = fitLetterbox({480, 320}, {1440, 1200});   // scale 3, bars of 120 above and below
    const struct {
        const Letterbox* box;
        Vec2 pixel;
        Vec2 point;
    } cases[] = {
        {&wide, {240, 0}, {0, 0}},         // the picture's top left corner
        {&wide, {720, 320}, {480, 320}},   // its bottom right
        {&wide, {480, 160}, {240, 160}},   // the middle
        {&wide, {100, 50}, {-140, 50}},    // on the left bar: outside the game, as it is
        {&large, {0, 120}, {0, 0}},
        {&large, {165 * 3, 120 + 128 * 3}, {165, 128}},
        {&large, {1440, 1080}, {480, 320}},
        {&large, {30, 30}, {10, -30}},     // on the top bar
    };
    for (const auto& c : cases) {
        const Vec2 point = c.box->toGame(c.pixel);
        EXPECT_NEAR(point.x, c.point.x, 1e-3f) << *c.box << ", pixel " << c.pixel;
        EXPECT_NEAR(point.y, c.point.y, 1e-3f) << *c.box << ", pixel " << c.pixel;
        const Vec2 back = c.box->toWindow(point);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f) << *c.box << ", point " << point;
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f) << *c.box << ", point " << point;
    }
}

}  // namespace
