// The browser frame loop.
#include "platform/web/WebRunner.h"

#include <emscripten/emscripten.h>

#include <iterator>

#include "engine/Application.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/TextMeasurer.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

namespace platform {

namespace {

// Connects the page to the engine: run installs the services and registers the frame loop, and the
// exported C functions at the end pass page events to the current runner. The page's canvas has
// two sizes, backing pixels for drawing and CSS pixels for pointers, and a letterbox is kept for
// each. Sizes cross from JavaScript through a float array, whose byte address is shifted by 2 to
// index HEAPF32.
EM_JS(void, pageFitCanvas, (float* out), {
    SpectraPage.fitCanvas();
    const canvas = SpectraPage.canvas;
    HEAPF32[(out >> 2) + 0] = canvas.width;
    HEAPF32[(out >> 2) + 1] = canvas.height;
    HEAPF32[(out >> 2) + 2] = canvas.clientWidth;
    HEAPF32[(out >> 2) + 3] = canvas.clientHeight;
});
EM_JS(void, pageUnlockAudio, (), { SpectraPage.unlockAudio(); });
EM_JS(void, pageSyncSettings, (), { SpectraPage.syncSettings(); });

// The main loop takes a plain function without an argument, so the runner is reached through
// current().
void runFrame() { WebRunner::current()->frame(); }

// The page's keys by number, in the order of SpectraPage.keyCodes: 0 is Escape, the back key.
constexpr int kBackKeyCode = 0;
constexpr engine::Key kPageKeys[] = {
    engine::Key::Tab,    engine::Key::ShiftTab, engine::Key::Left,   engine::Key::Right,  engine::Key::Up,
    engine::Key::Down,   engine::Key::Enter,    engine::Key::Space,  engine::Key::D,      engine::Key::H,
    engine::Key::P,      engine::Key::Digit1,   engine::Key::Digit2, engine::Key::Digit3, engine::Key::Digit4,
};

}  // namespace

WebRunner* WebRunner::current_ = nullptr;

// Members are built in the order the class declares them: options_ must stay ahead of measurer_,
// which reads the font file name from it.
WebRunner::WebRunner(WebOptions options)
    : options_(std::move(options)),
      measurer_(options_.fontFile),
      touches_(engine::Director::shared().touchDispatcher(), 0) {
    current_ = this;
}

WebRunner::~WebRunner() {
    engine::TextMeasurer::install(nullptr);
    // Only this runner's own player is removed; one installed later by someone else stays.
    if (&engine::AudioPlayer::shared() == &audio_) engine::AudioPlayer::install(nullptr);
    engine::SettingsStore::shared().setCommitHook(nullptr);
    current_ = nullptr;
}

bool WebRunner::run(engine::Application& app) {
    // What the host glue does before the application exists: the view's size, then the view
    // attached to the director.
    engine::Director& director = engine::Director::shared();
    director.setWinSize(options_.game);
    director.setRenderer(&renderer_);
    // The services go in before app.run(), so that the application can already measure text and
    // play sound while it starts.
    engine::TextMeasurer::install(&measurer_);
    engine::AudioPlayer::install(&audio_);
    engine::SettingsStore::shared().setCommitHook(pageSyncSettings);
    updateView();
    app_ = &app;
    if (!app.run()) {
        ENGINE_LOG_ERROR("web: the application did not start");
        return false;
    }
    // 0 frames per second: the browser's animation frames. The call returns at once; the caller
    // keeps the runner and the application for as long as the page lives.
    emscripten_set_main_loop(runFrame, 0, false);
    return true;
}

void WebRunner::updateView() {
    float sizes[4] = {};
    pageFitCanvas(sizes);
    const engine::Size pixels(sizes[0], sizes[1]);
    const engine::Size css(sizes[2], sizes[3]);
    // Both sizes are checked because the backing pixels and the CSS size can change separately,
    // for example when the display's pixel ratio changes.
    if (pixels == canvas_ && fitLetterbox(options_.game, css) == input_) return;
    canvas_ = pixels;
    renderer_.setView(fitLetterbox(options_.game, pixels));
    input_ = fitLetterbox(options_.game, css);
}

void WebRunner::frame() {
    if (background_) return;
    updateView();
    engine::Director& director = engine::Director::shared();
    const double now = emscripten_get_now() / 1000.0;
    const double dt = clock_.tick(now, director.animationInterval(), options_.speed);
    director.mainLoop(static_cast<float>(dt));
    // The clock was read after updateView, so fitting the canvas is not part of this figure.
    lastFrameMs_ = emscripten_get_now() - now * 1000.0;
    ++frames_;
}

void WebRunner::pointer(Pointer kind, std::int64_t id, float x, float y) {
    // Unlocking comes before the touch is passed on, so a sound started by its handler finds the
    // audio already unlocked.
    if (kind == Pointer::Down) pageUnlockAudio();
    const engine::Vec2 at = input_.toGame({x, y});
    switch (kind) {
    case Pointer::Down: touches_.down(id, at); break;
    case Pointer::Move: touches_.move(id, at); break;
    case Pointer::Up: touches_.up(id, at); break;
    case Pointer::Cancel:
        // The browser took the pointer (a scroll, a lost capture): that touch alone goes.
        touches_.cancel(id);
        break;
    }
}

void WebRunner::key(int code, bool repeat) {
    engine::Director& director = engine::Director::shared();
    // A page has nothing to quit to: the back key that nobody takes does nothing. It acts once
    // per press, however long it is held.
    if (code == kBackKeyCode) {
        if (!repeat) director.dispatchBackKey();
        return;
    }
    const int index = code - 1;
    if (index >= 0 && index < static_cast<int>(std::size(kPageKeys)))
        director.dispatchKey(kPageKeys[index], repeat ? engine::KeyStroke::Repeat : engine::KeyStroke::Press);
}

engine::Vec2 WebRunner::pagePointOf(engine::Vec2 point) const {
    // The reverse of the pointer path: engine points to view coordinates with y down, then through
    // the CSS letterbox.
    return input_.toWindow(engine::Director::shared().convertToUI(point));
}

void WebRunner::visibility(bool hidden) {
    // A repeated notice is dropped, so the application's two call-backs alternate.
    if (hidden == background_) return;
    background_ = hidden;
    if (hidden) {
        // Touches end before the application hears of the background, as their releases may not
        // reach a hidden page.
        touches_.cancelAll();
        if (app_) app_->applicationDidEnterBackground();
    } else {
        clock_.restart();  // the time away is not a frame
        if (app_) app_->applicationWillEnterForeground();
    }
}

}  // namespace platform

// The page's doors into the runner.
extern "C" {

// The page's kind numbers must follow the order of the Pointer enumeration, from Down as 0 to
// Cancel as 3. The id comes as a double, which holds whole numbers exactly up to 2 to the power
// 53.
EMSCRIPTEN_KEEPALIVE void spectra_pointer(int kind, double id, float x, float y) {
    if (platform::WebRunner* runner = platform::WebRunner::current())
        runner->pointer(static_cast<platform::WebRunner::Pointer>(kind), static_cast<std::int64_t>(id), x, y);
}

EMSCRIPTEN_KEEPALIVE void spectra_key(int code, int repeat) {
    if (platform::WebRunner* runner = platform::WebRunner::current()) runner->key(code, repeat != 0);
}

EMSCRIPTEN_KEEPALIVE void spectra_visibility(int hidden) {
    if (platform::WebRunner* runner = platform::WebRunner::current()) runner->visibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE int spectra_frames() {
    platform::WebRunner* runner = platform::WebRunner::current();
    return runner ? static_cast<int>(runner->framesRun()) : 0;
}

EMSCRIPTEN_KEEPALIVE double spectra_last_frame_ms() {
    platform::WebRunner* runner = platform::WebRunner::current();
    return runner ? runner->lastFrameMilliseconds() : 0.0;
}
}
