// A real window resized and switched to full screen: the game keeps its points and its picture,
// which is drawn scaled into the letterbox; a click in the resized window lands on the game
// point under it; the size the player left the window at goes to the settings store. Run by
// with-x-server.sh, which provides the display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "engine/TouchHandler.h"
#include "engine/core/SettingsStore.h"
#include "platform/shared/Letterbox.h"
#include "platform/sdl/WindowSizeSetting.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/platform/window/PictureApplication.h"

namespace {

using namespace platformtest;

constexpr engine::Size kGame{320, 240};

// Where the game's touches land, in engine points.
class TouchProbe final : public engine::TouchHandler {
public:
    bool onTouchBegan(engine::Touch* touch) override {
        began.push_back(touch->getLocation());
        return true;
    }
    std::vector<engine::Vec2> began;
};

void pushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void pushClick(engine::Vec2 pixel) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(pixel.x);
        event.button.y = static_cast<Sint32>(pixel.y);
        SDL_PushEvent(&event);
    }
}

class WindowResizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run through with-x-server.sh";
        engine::Director::shared().end();
        engine::SettingsStore::shared().setPath((folder / "settings.sqlite").string());
    }
    void TearDown() override {
        runner.shutdown();
        engine::Director::shared().touchDispatcher().removeHandler(&probe);
        engine::SettingsStore::shared().setPath((folder / "closed.sqlite").string());
        std::filesystem::remove_all(folder);
    }

    // The window open with the application running and the probe taking every touch.
    void start() {
        ASSERT_TRUE(runner.open());
        ASSERT_TRUE(runner.launch(app));
        engine::Director::shared().touchDispatcher().addTargetedHandler(&probe, 0, true);
    }
    // Frames until the condition holds (the window system answers in its own time).
    bool framesUntil(const std::function<bool()>& condition) {
        for (int i = 0; i < 300; ++i) {
            if (condition()) return true;
            if (!runner.frame()) return false;
        }
        return condition();
    }
    engine::Size windowSize() {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(runner.window(), &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }
    bool viewFits() { return runner.renderer().view() == platform::fitLetterbox(kGame, windowSize()); }
    // The pixel the engine point (x, y) is drawn at, in a frame drawn now.
    platform::Rgba drawnAt(engine::Vec2 point) {
        runner.captureNextFrame();
        runner.frame();
        const engine::Vec2 pixel = runner.renderer().view().toWindow({point.x, kGame.height - point.y});
        return runner.lastCapture().at(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    std::filesystem::path folder = scratchFolder("resize");
    // A blue box from (40, 30) to (90, 70) in engine points.
    PictureApplication app{writePicture(folder, "blue.png", 50, 40, [](int, int) { return kBlue; })};
    TouchProbe probe;
    platform::DesktopRunner runner{platform::DesktopOptions{kGame, false, 0, "", "Spectra resize test", {}, 1.0, false}};
};

TEST_F(WindowResizeTest, AResizedWindowKeepsTheGamesPointsAndAClickLandsOnTheRightOne) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(runner.frame());

    // 800 x 480 for a game of 320 x 240: scale 2, bars of 80 pixels left and right.
    SDL_SetWindowSize(runner.window(), 800, 480);
    ASSERT_TRUE(framesUntil([&] { return windowSize() == engine::Size(800, 480) && viewFits(); }))
        << "window " << windowSize() << ", view " << runner.renderer().view();
    EXPECT_EQ(runner.renderer().view(), (platform::Letterbox{2.0f, {80, 0}}));
    EXPECT_EQ(engine::Director::shared().winSize(), kGame) << "the game's points stay as they were";

    // The box is drawn at twice its size inside the letterbox; the bars are empty.
    EXPECT_TRUE(near(drawnAt({42, 32}), kBlue));
    EXPECT_TRUE(near(drawnAt({88, 68}), kBlue));
    EXPECT_TRUE(near(drawnAt({92, 50}), kBlack));
    const platform::Screenshot& shot = runner.lastCapture();
    EXPECT_EQ(shot.width(), 800);
    EXPECT_TRUE(near(shot.at(40, 400), kBlack)) << "the left bar";
    EXPECT_TRUE(near(shot.at(80 + 2 * 45, 480 - 2 * 35), kBlue)) << "the box at (45, 35), by hand";

    // A click at the window pixel of the game point (100, 60), and one on the left bar.
    pushClick({80 + 2 * 100, 480 - 2 * 60});
    pushClick({10, 240});
    ASSERT_TRUE(runner.frame());
    ASSERT_EQ(probe.began.size(), 2u);
    EXPECT_EQ(probe.began[0], engine::Vec2(100, 60));
    EXPECT_EQ(probe.began[1], engine::Vec2(-35, 120)) << "off the game's area, where no button is";

    EXPECT_EQ(platform::rememberedWindowSize(engine::SettingsStore::shared()), engine::Size(800, 480));
}

TEST_F(WindowResizeTest, F11TogglesFullScreenWhichIsNotTheSizeRemembered) {
    ASSERT_NO_FATAL_FAILURE(start());
    SDL_SetWindowSize(runner.window(), 400, 300);
    ASSERT_TRUE(framesUntil([&] { return windowSize() == engine::Size(400, 300) && viewFits(); }));

    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0) << SDL_GetError();
    const engine::Size screen(static_cast<float>(desktop.w), static_cast<float>(desktop.h));
    pushKey(SDLK_F11);
    ASSERT_TRUE(framesUntil([&] { return windowSize() == screen && viewFits(); }))
        << "window " << windowSize() << " on a screen of " << screen;
    EXPECT_NE(SDL_GetWindowFlags(runner.window()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_TRUE(near(drawnAt({60, 50}), kBlue));
    EXPECT_EQ(engine::Director::shared().winSize(), kGame);

    pushKey(SDLK_F11);
    ASSERT_TRUE(framesUntil([&] { return windowSize() == engine::Size(400, 300) && viewFits(); }))
        << "window " << windowSize() << " flags " << std::hex << SDL_GetWindowFlags(runner.window());
    EXPECT_EQ(SDL_GetWindowFlags(runner.window()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(platform::rememberedWindowSize(engine::SettingsStore::shared()), engine::Size(400, 300));
}

}  // namespace
