// The desktop host of the engine: opens a window (or, offscreen, a software renderer on a
// surface), installs the renderer, the text measurer and the audio player in the engine, starts
// the application and runs the frame loop at the director's animation interval.
//
// One pass of the loop:
//   | step | what happens                                                                    |
//   |------|---------------------------------------------------------------------------------|
//   | 0    | scripted taps due at this frame join the event queue                     |
//   | 1    | events: quit (a stop signal too, StopSignals.h); minimise / restore -> the        |
//   |      | application's background / foreground call-backs; mouse and fingers -> touches;  |
//   |      | a lost drawing context -> reload;                                                |
//   |      | a new window size -> the letterbox, and remembered; F11 -> full screen on or off  |
//   | 2    | in the background no frame runs: the loop waits for the next event              |
//   | 3    | the director's frame, with the time since the last one (offscreen or with a fixed |
//   |      | step: exactly one animation interval, so that runs repeat byte for byte)         |
//   | 4    | after the last asked-for frame the screenshot is read, then the frame is shown   |
//   | 5    | in a window, sleep until the next interval is due                                |
// On the way out the settings store is flushed, the director ended and the engine's hooks put
// back to their headless defaults.
//
// The game's size in points (the director's window size, which picks the art family) is fixed
// when the runner opens. A window resized later shows the same picture scaled to fit, with bars
// where its shape differs (Letterbox.h); touches go back through the same letterbox.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "platform/shared/FrameClock.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlAudioPlayer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/sdl/Gamepads.h"
#include "platform/sdl/TouchInput.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;
union SDL_Event;

namespace engine {
class Application;
}

namespace platform {

// A click the runner makes itself, as SDL mouse events at the start of a frame (from 1): for
// screenshots of a screen that only a tap reaches, and for scripted runs.
struct ScriptedTap {
    std::uint64_t frame = 1;
    engine::Vec2 at;  // window pixels from the top left, as the mouse gives them
};

struct DesktopOptions {
    engine::Size window{1024.0f, 768.0f};  // points, and the window's first size in pixels
    bool offscreen = false;
    int frames = 0;          // frames to run before quitting; 0 runs until the window is closed
    std::string screenshot;  // PNG written after the last frame, when frames > 0
    std::string title = "Spectra";
    std::vector<ScriptedTap> taps;
    double speed = 1.0;  // game seconds per second of the clock: above 1 the game runs faster
    // Each frame advances exactly one animation interval (times the speed), also in a window, so
    // that a run repeats frame for frame; a slow machine then shows the game slower.
    bool fixedStep = false;
};

class DesktopRunner {
public:
    explicit DesktopRunner(DesktopOptions options);
    ~DesktopRunner();  // shuts down what is still open
    DesktopRunner(const DesktopRunner&) = delete;
    DesktopRunner& operator=(const DesktopRunner&) = delete;

    // Opens the window or the offscreen surface, fonts and audio, and installs them in the engine
    // (window size, renderer, measurer, audio player). False, with a log line, when there is no
    // window or renderer; audio that cannot start only leaves the game silent.
    bool open();
    // open() if needed, then the application's start, then frames until quit. The process exit
    // status: 0, or 1 when the window, the start, the screenshot or the last flush of the
    // settings failed.
    int run(engine::Application& app);

    // The pieces of run(), for tests. launch() starts the application (its launch call-backs);
    // frame() does one pass of the loop and returns false once quitting was asked for.
    // shutdown() flushes the settings first: false when they could not all be saved.
    bool launch(engine::Application& app);
    bool frame();
    bool shutdown();

    // The next frame's pixels are read before it is shown (a window's are gone after that).
    void captureNextFrame() { captureNext_ = true; }
    const Screenshot& lastCapture() const { return lastCapture_; }

    bool isOpen() const { return target_ != nullptr; }
    SDL_Window* window() const { return window_; }  // null offscreen
    bool isInBackground() const { return background_; }
    std::uint64_t framesRun() const { return frames_; }
    const DesktopOptions& options() const { return options_; }
    SdlRenderer& renderer() { return *renderer_; }
    SdlAudioPlayer& audio() { return audio_; }
    TouchInput& input() { return input_; }

private:
    void handleEvent(const SDL_Event& event);
    void padPressed(const PadPress& press);
    void pushScriptedTaps();
    void updateView();
    void windowResized();
    void toggleFullscreen();
    void enterBackground();
    void enterForeground();
    double secondsSinceLastFrame();

    DesktopOptions options_;
    SDL_Window* window_ = nullptr;      // owned; null offscreen
    SDL_Surface* surface_ = nullptr;    // owned; the offscreen pixels
    SDL_Renderer* target_ = nullptr;    // owned
    int windowedWidth_ = 0;             // the window's size before it went full screen
    int windowedHeight_ = 0;
    bool eventsStarted_ = false;
    bool videoStarted_ = false;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<SdlTextMeasurer> measurer_;
    std::unique_ptr<SdlRenderer> renderer_;
    SdlAudioPlayer audio_;
    TouchInput input_;
    Gamepads gamepads_;
    engine::Application* app_ = nullptr;  // not owned; set by launch()
    bool quit_ = false;
    bool background_ = false;
    std::uint64_t frames_ = 0;
    FrameClock clock_;
    Screenshot lastCapture_;      // read before presenting the frame that asked for it
    bool captureNext_ = false;
};

}  // namespace platform
