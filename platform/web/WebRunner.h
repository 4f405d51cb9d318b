// The browser host of the engine: installs the canvas renderer, the text measurer and the audio
// player in the engine, starts the application and runs the frame loop on the browser's animation
// frames (emscripten_set_main_loop).
//
// One animation frame:
//   | step | what happens                                                                    |
//   |------|---------------------------------------------------------------------------------|
//   | 1    | the canvas takes the page's size; a new size -> the letterbox                    |
//   | 2    | the director's frame, with the real time since the last (FrameClock) times speed |
// Between frames the page calls in: pointers -> touches (through the letterbox, the first one
// also unlocks sound), keys -> the back key or the director's key listener, the page hidden or
// shown -> the application's background / foreground call-backs, and every flush of the settings
// store writes the settings folder to IndexedDB.
//
// The game's size in points (which picks the art family) is fixed when the runner starts; a page
// resized later shows the same picture scaled to fit, with bars where its shape differs.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Geometry.h"
#include "platform/shared/FrameClock.h"
#include "platform/shared/TouchTracker.h"
#include "platform/web/WebAudioPlayer.h"
#include "platform/web/WebRenderer.h"
#include "platform/web/WebTextMeasurer.h"

namespace engine {
class Application;
}

namespace platform {

struct WebOptions {
    engine::Size game{1024.0f, 768.0f};  // points
    double speed = 1.0;                  // game seconds per second of the clock
    std::string fontFile;                // the page's font, for its line spacing
};

class WebRunner {
public:
    enum class Pointer { Down, Move, Up, Cancel };

    explicit WebRunner(WebOptions options);
    ~WebRunner();
    WebRunner(const WebRunner&) = delete;
    WebRunner& operator=(const WebRunner&) = delete;

    // Installs the backend and starts the application; then the browser runs the frames, so both
    // must live as long as the page. False, with a log line, when the application did not start.
    bool run(engine::Application& app);

    // From the page: a pointer at CSS pixels from the canvas's top left.
    void pointer(Pointer kind, std::int64_t id, float x, float y);
    // From the page: a key by its number in page.js's list of keys (kPageKeys), or its repeat
    // while it is held; others are ignored.
    void key(int code, bool repeat);
    void visibility(bool hidden);
    void frame();

    // A point of the game (engine points) in CSS pixels from the canvas's top left.
    engine::Vec2 pagePointOf(engine::Vec2 point) const;

    bool isInBackground() const { return background_; }
    std::uint64_t framesRun() const { return frames_; }
    double lastFrameMilliseconds() const { return lastFrameMs_; }

    // The one runner of the page, or null.
    static WebRunner* current() { return current_; }

private:
    void updateView();

    WebOptions options_;
    WebTextMeasurer measurer_;
    WebRenderer renderer_;
    WebAudioPlayer audio_;
    TouchTracker touches_;
    FrameClock clock_;
    Letterbox input_;  // the picture's place in CSS pixels, for pointers
    engine::Size canvas_;
    engine::Application* app_ = nullptr;  // not owned
    bool background_ = false;
    std::uint64_t frames_ = 0;
    double lastFrameMs_ = 0.0;  // the director's share of the last frame, for the page's figures
    static WebRunner* current_;
};

}  // namespace platform
