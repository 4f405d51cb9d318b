// The keyboard focus's ring as a player sees it, in every family, with real key events through the
// desktop runner: Tab on the menu, then Enter into a match and Right onto the first card of the
// hand. Each bar must show warm yellow in the drawn frame, over whatever lies under it. With
// SPECTRA_REVIEW_DIR naming a folder the two pictures are written there too.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "drive/FocusRing.h"
#include "drive/KeyboardFocus.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "platform/sdl/DesktopRunner.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "screens/QVUILSinglePlayerMenuLayer.h"
#include "screens/ScreenLayers.h"
#include "services/GameApplication.h"
#include "table/QVUICardLayer.h"
#include "tests/support/InProcessGame.h"

namespace {

namespace fs = std::filesystem;
using Table = QVUILSinglePlayerGameLayer;

// Generous for a software renderer at 2048 x 1536: the computers' turns take a few seconds each.
constexpr int kMostFrames = 60 * 90;

class FocusRingPictures : public ::testing::TestWithParam<engine::Size> {
protected:
    void SetUp() override {
        if (const char* review = std::getenv("SPECTRA_REVIEW_DIR"); review && *review) {
            out = review;
            fs::create_directories(out);
        }
        game = std::make_unique<testsupport::InProcessGame>("focus-ring");
    }
    void TearDown() override {
        runner.shutdown();
        game.reset();
    }

    // A key as SDL hands it over from the keyboard, in the next frame.
    void key(SDL_Keycode code) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = code;
        SDL_PushEvent(&event);
        runner.frame();
    }
    bool framesUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < kMostFrames; ++i) {
            if (condition()) return true;
            runner.frame();
        }
        return condition();
    }
    engine::Scene* scene() const { return engine::Director::shared().getRunningScene(); }

    // The frame drawn with the ring: each of its bars warm yellow at its middle.
    void expectRingDrawn(const std::string& what) {
        runner.captureNextFrame();
        runner.frame();
        const platform::Screenshot& shot = runner.lastCapture();
        ASSERT_FALSE(shot.empty());
        const FocusRing* ring = focus.ring();
        ASSERT_NE(ring, nullptr);
        ASSERT_EQ(ring->getParent(), scene());
        int bars = 0;
        for (const engine::RefPtr<engine::Node>& child : ring->getChildren()) {
            const auto* bar = dynamic_cast<const engine::Sprite*>(child.get());
            if (!bar || bar->getZOrder() == 0) continue;  // a dark edge, under the bars
            const engine::Rect box = bar->boundingBox();
            const platform::Rgba p = shot.at(static_cast<int>(box.midX()), shot.height() - 1 - static_cast<int>(box.midY()));
            EXPECT_TRUE(p.r > 230 && p.g > 170 && p.g < 220 && p.b < 70)
                << what << ": the bar at " << box << " shows " << int{p.r} << "," << int{p.g} << "," << int{p.b};
            ++bars;
        }
        EXPECT_EQ(bars, 4) << what;
        if (out.empty()) return;
        const engine::Size size = GetParam();
        const std::string name = "focus-" + what + "-" + std::to_string(static_cast<int>(size.width)) + "x" +
                                 std::to_string(static_cast<int>(size.height)) + "-" + SPECTRA_TEST_LANGUAGE + ".png";
        EXPECT_TRUE(shot.savePng((out / name).string())) << name;
    }

    fs::path out;
    std::unique_ptr<testsupport::InProcessGame> game;
    platform::DesktopRunner runner{platform::DesktopOptions{GetParam(), true, 0, "", "review", {}, 1.0, false}};
    KeyboardFocus focus;
};

TEST_P(FocusRingPictures, OnTheMenuAndOnACardOfTheHand) {
    ASSERT_TRUE(runner.open());
    GameApplication app;
    ASSERT_TRUE(runner.launch(app));
    focus.install();
    ASSERT_TRUE(framesUntil([&] { return layerOf<QVUILSinglePlayerMenuLayer>(scene()) != nullptr; }));
    for (int i = 0; i < 40; ++i) runner.frame();  // the menu's wheel settles

    key(SDLK_TAB);
    ASSERT_NE(focus.focused(), nullptr);
    EXPECT_EQ(focus.focused()->getTag(), QVUILSinglePlayerMenuLayer::kQuickPlayTag);
    expectRingDrawn("menu");

    key(SDLK_RETURN);
    ASSERT_TRUE(framesUntil([&] {
        const Table* table = layerOf<Table>(scene());
        return table && table->isHumanToMove();
    })) << "the human's turn never came";
    key(SDLK_RIGHT);
    ASSERT_NE(dynamic_cast<QVUICardLayer*>(focus.focused()), nullptr) << "Right shows the ring on the hand";
    expectRingDrawn("table");
}

INSTANTIATE_TEST_SUITE_P(Families, FocusRingPictures,
                         ::testing::Values(engine::Size{480, 320}, engine::Size{960, 640}, engine::Size{1024, 768},
                                           engine::Size{2048, 1536}));

}  // namespace
