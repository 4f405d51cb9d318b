// The in-game menu's places over the four families, before any node exists.
#include <gtest/gtest.h>

#include "screens/InGameMenuLayout.h"

namespace {

// Passes four window sizes to inGameMenuLayout and compares the seven places it returns with a
// grid of two columns and three rows, where the background and restart share the middle point.
TEST(InGameMenuLayout, TheMainColumnAndTheRightEdgeShareTheirRows) {
    // The expected numbers are fixed shares of the window: the columns at 0.5 and 0.95 of the
    // width, the rows at 0.7, 0.5 and 0.3 of the height. For 1024 by 768 that gives x 972.8 and y
    // 537.6 and 230.4.
    const struct {
        engine::Size window;
        float middle, right;        // x of the two columns
        float top, centre, bottom;  // y of the three rows
    } cases[] = {
        {{480, 320}, 240.0f, 456.0f, 224.0f, 160.0f, 96.0f},
        {{960, 640}, 480.0f, 912.0f, 448.0f, 320.0f, 192.0f},
        {{1024, 768}, 512.0f, 972.8f, 537.6f, 384.0f, 230.4f},
        {{2048, 1536}, 1024.0f, 1945.6f, 1075.2f, 768.0f, 460.8f},
    };
    for (const auto& c : cases) {
        const InGameMenuLayout layout = inGameMenuLayout(c.window);
        const struct {
            const char* name;
            engine::Vec2 got, expected;
        } places[] = {
            {"background", layout.background, {c.middle, c.centre}},
            {"resume", layout.resume, {c.middle, c.top}},
            {"restart", layout.restart, {c.middle, c.centre}},
            {"abandon", layout.abandon, {c.middle, c.bottom}},
            {"objective", layout.objective, {c.right, c.top}},
            {"score", layout.score, {c.right, c.centre}},
            {"sound", layout.sound, {c.right, c.bottom}},
        };
        for (const auto& place : places) {
            // A float comparison with tolerance, since values such as 972.8 have no exact float
            // form.
            EXPECT_FLOAT_EQ(place.got.x, place.expected.x) << c.window.width << " " << place.name;
            EXPECT_FLOAT_EQ(place.got.y, place.expected.y) << c.window.width << " " << place.name;
        }
    }
}

}  // namespace
