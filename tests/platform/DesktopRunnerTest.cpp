// The frame loop offscreen: frames at the director's animation interval, the screenshot after the
// last frame, minimise and restore as background and foreground, quitting with the settings
// flushed, the engine handed back headless afterwards, and held keys and d-pads repeating.
#include <gtest/gtest.h>

#include <SDL.h>
#include <signal.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/HeadlessTextMeasurer.h"
#include "engine/Key.h"
#include "engine/core/Log.h"
#include "engine/Scene.h"
#include "engine/core/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TextMeasurer.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/SdlAudioPlayer.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/sdl/StopSignals.h"
#include "tests/platform/PlatformTestSupport.h"

namespace {

using namespace platformtest;

// Counts the time it is given, draws one picture, and records its call-backs.
class ProbeNode final : public engine::Node {
public:
    static ProbeNode* create() { return engine::createInitialised<ProbeNode>(); }
    // Adds one entry per update, so the size counts the frames that reached the scene and the
    // values show the time each was given.
    void update(float dt) override { steps.push_back(dt); }
    std::vector<float> steps;
};

// The application the runner is given in these tests. Launching builds a scene with the probe and,
// if a picture is named, a sprite, and notes which text and audio backends were in place. Tests
// read these notes afterwards.
class ProbeApplication final : public engine::Application {
public:
    ProbeApplication(double interval, std::string picture) : interval_(interval), picture_(std::move(picture)) {}

    bool applicationDidFinishLaunching() override {
        engine::Director& director = engine::Director::shared();
        director.setAnimationInterval(interval_);
        engine::Scene* scene = engine::Scene::create();
        probe = ProbeNode::create();
        scene->addChild(probe);
        // Without this the node is in the scene but gets no time, and steps stays empty.
        probe->scheduleUpdate();
        if (!picture_.empty()) {
            engine::Sprite* sprite = engine::Sprite::create(picture_);
            // Counted from the bottom left; screenshots count rows from the top, so the tests look
            // for this point in row 120 - 1 - 20 = 99.
            sprite->setPosition(20, 20);
            scene->addChild(sprite);
        }
        // A cast of a pointer gives null for another implementation instead of throwing. It is
        // noted now because the runner puts the headless one back when it shuts down.
        realMeasurerAtLaunch = dynamic_cast<const platform::SdlTextMeasurer*>(&engine::TextMeasurer::shared()) != nullptr;
        realAudioAtLaunch = dynamic_cast<platform::SdlAudioPlayer*>(&engine::AudioPlayer::shared()) != nullptr;
        engine::SettingsStore::shared().setIntegerForKey("probe", 42);  // not flushed here
        director.runWithScene(scene);
        // False reports a failed start, even though the scene has been handed over by then.
        return launches;
    }
    void applicationDidEnterBackground() override {
        events.push_back("background");
        engine::Director::shared().pause();
    }
    void applicationWillEnterForeground() override {
        events.push_back("foreground");
        engine::Director::shared().resume();
    }

    bool launches = true;
    // Valid only while the scene lives, so tests read it before runner.shutdown().
    ProbeNode* probe = nullptr;  // not owned: the scene's
    bool realMeasurerAtLaunch = false;
    bool realAudioAtLaunch = false;
    std::vector<std::string> events;

private:
    double interval_;
    std::string picture_;
};

// Queues an event that the next frame() will find. The window field is filled for other types too,
// where it stays zero and has no meaning.
void push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event e{};
    e.type = type;
    e.window.event = windowEvent;
    // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative number on
    // an error, so only 1 will do.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void pushKey(SDL_Keycode key, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// The game's keys as the director hands them on, with their strokes.
class KeyRecorder final : public engine::KeyListener {
public:
    // Registers itself for as long as it lives; the destructor clears the listener so that the
    // shared director keeps no pointer to a dead recorder.
    KeyRecorder() { engine::Director::shared().keypadDispatcher().setKeyListener(this); }
    ~KeyRecorder() override { engine::Director::shared().keypadDispatcher().setKeyListener(nullptr); }
    bool onKey(engine::Key key, engine::KeyStroke stroke) override {
        keys.emplace_back(key, stroke);
        return true;
    }
    std::vector<std::pair<engine::Key, engine::KeyStroke>> keys;
};

class DesktopRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is shared by the whole process, so whatever an earlier test left in it is
        // ended first.
        engine::Director::shared().end();
        // Keeps the shared store inside this test's folder, where a second store can read back
        // what was saved.
        engine::SettingsStore::shared().setPath((folder / "settings.sqlite").string());
    }
    void TearDown() override {
        // The shared store outlives the test, so it is moved off settings.sqlite before the folder
        // is removed.
        engine::SettingsStore::shared().setPath((folder / "closed.sqlite").string());
        std::filesystem::remove_all(folder);
    }
    platform::DesktopOptions offscreen(int frames, std::string screenshot = "") {
        // Filled by position, so the order must follow the fields of DesktopOptions. Tests that
        // pass 0 frames set no count and end the loop themselves, by an event or by calling
        // frame() by hand.
        return platform::DesktopOptions{{160, 120}, true, frames, std::move(screenshot), "test", {}, 1.0, false};
    }

    // Initialised with the fixture, before SetUp() uses it.
    std::filesystem::path folder = scratchFolder("runner");
};

TEST_F(DesktopRunnerTest, RunsTheAskedFramesAtTheAnimationIntervalAndWritesTheLastOne) {
    const std::string red = writePicture(folder, "red.png", 10, 10, [](int, int) { return kRed; });
    const std::string shot = (folder / "shot.png").string();
    ProbeApplication app(1.0 / 30.0, red);
    platform::DesktopRunner runner(offscreen(5, shot));
    ASSERT_EQ(runner.run(app), 0);
    EXPECT_EQ(runner.framesRun(), 5u);
    const platform::Screenshot written = platform::Screenshot::loadPng(shot);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.width(), 160);
    EXPECT_EQ(written.height(), 120);
    EXPECT_EQ(written.at(20, 120 - 1 - 20), kRed);
    // Far outside the 10 by 10 picture, so this is the cleared background.
    EXPECT_EQ(written.at(100, 60), kBlack);
}

TEST_F(DesktopRunnerTest, AScreenshotThatCannotBeWrittenIsAnErrorStatus) {
    // On Linux /dev/full can be opened, but writing to it fails for lack of space. The failure
    // therefore shows only while the picture is written, not when the file is opened.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ProbeApplication app(1.0 / 30.0, "");
    platform::DesktopRunner runner(offscreen(2, "/dev/full"));
    engine::LogCapture log;
    EXPECT_EQ(runner.run(app), 1);
    EXPECT_FALSE(log.contains("desktop: wrote /dev/full"));
}

TEST_F(DesktopRunnerTest, EveryFrameIsOneAnimationInterval) {
    ProbeApplication app(1.0 / 30.0, "");
    platform::DesktopRunner runner(offscreen(0));
    // open(), launch(), frame() and shutdown() are called one by one here, so that the probe can
    // be read while its scene still exists.
    ASSERT_TRUE(runner.open());
    ASSERT_TRUE(runner.launch(app));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(runner.frame());
    // Exact equality of floats works because each step is the interval itself, cast the same way;
    // time measured by a clock would differ a little from frame to frame.
    EXPECT_EQ(app.probe->steps, std::vector<float>(4, static_cast<float>(1.0 / 30.0)));
    runner.shutdown();
}

TEST_F(DesktopRunnerTest, TheApplicationStartsOnTheRealBackend) {
    ProbeApplication app(1.0 / 60.0, "");
    platform::DesktopRunner runner(offscreen(1));
    ASSERT_EQ(runner.run(app), 0);
    EXPECT_TRUE(app.realMeasurerAtLaunch);
    EXPECT_TRUE(app.realAudioAtLaunch);
    // And afterwards the engine is headless again.
    EXPECT_NE(dynamic_cast<const engine::HeadlessTextMeasurer*>(&engine::TextMeasurer::shared()), nullptr);
    EXPECT_EQ(dynamic_cast<platform::SdlAudioPlayer*>(&engine::AudioPlayer::shared()), nullptr);
    // run() has ended the scene as well, so app.probe must not be used from here on.
    EXPECT_EQ(engine::Director::shared().getRunningScene(), nullptr);
}

TEST_F(DesktopRunnerTest, MinimiseAndRestoreAreBackgroundAndForeground) {
    ProbeApplication app(1.0 / 60.0, "");
    platform::DesktopRunner runner(offscreen(0));
    ASSERT_TRUE(runner.open());
    ASSERT_TRUE(runner.launch(app));
    ASSERT_TRUE(runner.frame());
    const auto framesBefore = engine::Director::shared().frameCount();

    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    // The second event changes nothing: the application must hear of the background once, not once
    // per event.
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    // Still true: being in the background skips the drawing but does not end the loop.
    ASSERT_TRUE(runner.frame());
    EXPECT_TRUE(runner.isInBackground());
    EXPECT_EQ(engine::Director::shared().frameCount(), framesBefore) << "no frame runs in the background";
    EXPECT_EQ(app.events, (std::vector<std::string>{"background"}));

    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    // The restore is handled at the start of this call, which then runs a frame at once. That is
    // why two calls give two steps, and three with the one before the minimise.
    ASSERT_TRUE(runner.frame());
    ASSERT_TRUE(runner.frame());
    EXPECT_FALSE(runner.isInBackground());
    EXPECT_EQ(app.events, (std::vector<std::string>{"background", "foreground"}));
    EXPECT_GT(engine::Director::shared().frameCount(), framesBefore);
    EXPECT_EQ(app.probe->steps.size(), 3u) << "one frame before the background, two after it, none between";

    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(runner.frame());
    EXPECT_EQ(app.events.size(), 2u) << "restoring a window that was not minimised is nothing";
    runner.shutdown();
}

TEST_F(DesktopRunnerTest, QuitEndsTheLoopWithTheSettingsOnDisk) {
    ProbeApplication app(1.0 / 60.0, "");
    platform::DesktopRunner runner(offscreen(0));
    ASSERT_TRUE(runner.open());
    // Waits in the queue until run() reads events, which happens after the launch has set "probe"
    // but before a first frame, hence 0 frames below.
    push(SDL_QUIT);
    EXPECT_EQ(runner.run(app), 0);
    EXPECT_EQ(runner.framesRun(), 0u);
    // A second store on the same file, so the 42 can only come from disk and not from the shared
    // store's memory.
    engine::SettingsStore reader((folder / "settings.sqlite").string());
    EXPECT_EQ(reader.getIntegerForKey("probe"), 42);
}

TEST_F(DesktopRunnerTest, AStopSignalEndsTheLoopAsQuitDoesWithTheSettingsOnDisk) {
    ProbeApplication app(1.0 / 60.0, "");
    platform::DesktopRunner runner(offscreen(0));
    // Has to exist before raise(): by default SIGTERM would end the test process itself.
    const platform::StopSignals stopSignals;
    ASSERT_TRUE(runner.open());
    ASSERT_TRUE(runner.launch(app));
    ASSERT_TRUE(runner.frame());
    ASSERT_EQ(raise(SIGTERM), 0);  // this process goes on: the signal only asks the loop to end
    // The signal is noticed before another frame runs, so the count stays at 1.
    EXPECT_FALSE(runner.frame());
    EXPECT_EQ(runner.framesRun(), 1u);
    EXPECT_TRUE(runner.shutdown());
    engine::SettingsStore reader((folder / "settings.sqlite").string());
    EXPECT_EQ(reader.getIntegerForKey("probe"), 42);
}

TEST_F(DesktopRunnerTest, SettingsThatCannotBeSavedAtQuitAreAnErrorStatus) {
    // A folder stands where the database file should be, so the store cannot open it. The frames
    // themselves run normally, and the status of 1 comes from saving alone.
    std::filesystem::create_directories(folder / "blocked.sqlite");
    engine::SettingsStore::shared().setPath((folder / "blocked.sqlite").string());
    ProbeApplication app(1.0 / 60.0, "");
    platform::DesktopRunner runner(offscreen(2));
    engine::LogCapture log;
    EXPECT_EQ(runner.run(app), 1);
    EXPECT_TRUE(log.contains("desktop: the settings were not all saved"));
}

TEST_F(DesktopRunnerTest, FailedStartIsAnErrorStatus) {
    ProbeApplication app(1.0 / 60.0, "");
    // Makes applicationDidFinishLaunching() return false, so none of the 3 frames asked for may
    // run.
    app.launches = false;
    platform::DesktopRunner runner(offscreen(3));
    engine::LogCapture log;
    EXPECT_EQ(runner.run(app), 1);
    EXPECT_TRUE(log.contains("desktop: the application did not start"));
    EXPECT_EQ(runner.framesRun(), 0u);
}

TEST_F(DesktopRunnerTest, LostDrawingContextReloadsThePicturesAndGoesOn) {
    const std::string red = writePicture(folder, "red.png", 10, 10, [](int, int) { return kRed; });
    ProbeApplication app(1.0 / 60.0, red);
    platform::DesktopRunner runner(offscreen(0));
    ASSERT_TRUE(runner.open());
    ASSERT_TRUE(runner.launch(app));
    ASSERT_TRUE(runner.frame());
    EXPECT_EQ(runner.renderer().loadedTextureCount(), 1u);
    // SDL sends this when the device is lost and its textures have to be created again.
    push(SDL_RENDER_DEVICE_RESET);
    // Asked for before frame(), so that the picture captured is the very one drawn after the loss.
    runner.captureNextFrame();
    ASSERT_TRUE(runner.frame());
    EXPECT_EQ(runner.lastCapture().at(20, 120 - 1 - 20), kRed);
    // Still 1: the reloaded texture takes the place of the lost one instead of being counted
    // beside it.
    EXPECT_EQ(runner.renderer().loadedTextureCount(), 1u);
    EXPECT_TRUE(app.events.empty()) << "the game itself notices nothing";
    runner.shutdown();
}

// A held key's repeats reach the game as repeats, which it may walk the focus with; Escape, the
// back key, acts on its press alone: its repeat does not quit the first screen.
TEST_F(DesktopRunnerTest, KeysAndTheirRepeatsReachTheGameAndEscapeActsOnItsPressAlone) {
    ProbeApplication app(1.0 / 60.0, "");
    platform::DesktopRunner runner(offscreen(0));
    ASSERT_TRUE(runner.open());
    ASSERT_TRUE(runner.launch(app));
    KeyRecorder recorder;
    using engine::Key;
    using engine::KeyStroke;
    pushKey(SDLK_RIGHT, false);
    pushKey(SDLK_RIGHT, true);
    pushKey(SDLK_RETURN, true);
    pushKey(SDLK_ESCAPE, true);
    // One call handles all four queued events. Three of them reach the recorder, and Escape's
    // repeat is missing from its list.
    ASSERT_TRUE(runner.frame()) << "a held Escape's repeat quit";
    const std::vector<std::pair<Key, KeyStroke>> taken = {
        {Key::Right, KeyStroke::Press}, {Key::Right, KeyStroke::Repeat}, {Key::Enter, KeyStroke::Repeat}};
    EXPECT_EQ(recorder.keys, taken);
    pushKey(SDLK_ESCAPE, false);
    EXPECT_FALSE(runner.frame()) << "Escape's press on the first screen quits";
    runner.shutdown();
}

// A controller's d-pad held down repeats through the frames, as the frame loop asks the pads.
TEST_F(DesktopRunnerTest, AHeldDpadRepeatsThroughTheFrames) {
    ProbeApplication app(1.0 / 60.0, "");
    platform::DesktopRunner runner(offscreen(0));
    ASSERT_TRUE(runner.open());
    ASSERT_TRUE(runner.launch(app));
    KeyRecorder recorder;
    // Needs no hardware: SDL makes a controller with a full set of axes and buttons and no hats,
    // and returns its device index, or a negative number on failure.
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // The test opens the device itself because the button is set through this handle.
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    ASSERT_TRUE(runner.frame());  // plugged in
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    const Uint64 pressed = SDL_GetTicks64();
    // Ends at the third stroke, or after 5 seconds so that a missing repeat fails the comparison
    // below instead of hanging the test.
    while (recorder.keys.size() < 3 && SDL_GetTicks64() - pressed < 5000) {
        ASSERT_TRUE(runner.frame());
        // Repeats go by real time, so the loop has to let time pass between frames.
        SDL_Delay(5);
    }
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
    // The frame after the release must add no stroke; the list compared below still has three.
    ASSERT_TRUE(runner.frame());
    using engine::Key;
    using engine::KeyStroke;
    const std::vector<std::pair<Key, KeyStroke>> taken = {
        {Key::Down, KeyStroke::Press}, {Key::Down, KeyStroke::Repeat}, {Key::Down, KeyStroke::Repeat}};
    EXPECT_EQ(recorder.keys, taken);
    // The first repeat comes after the delay and the second one interval later, so three strokes
    // take at least the sum of both. Only the lower bound is checked, as a busy machine may take
    // longer.
    EXPECT_GE(SDL_GetTicks64() - pressed, platform::Gamepads::kRepeatDelayMs + platform::Gamepads::kRepeatEveryMs);
    // The handle is closed before the device behind it is removed.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    runner.shutdown();
}

}  // namespace
