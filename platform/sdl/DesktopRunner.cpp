// The desktop frame loop.
#include "platform/sdl/DesktopRunner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/Application.h"
#include "engine/AudioPlayer.h"
#include "engine/Director.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/TextMeasurer.h"
#include "engine/TextureCache.h"
#include "platform/sdl/StopSignals.h"
#include "platform/sdl/WindowSizeSetting.h"

namespace platform {

namespace {

constexpr Uint32 kBackgroundWaitMs = 100;

constexpr engine::Color3B kClearColor{0, 0, 0};

int pixels(float points) { return std::max(1, static_cast<int>(std::lround(points))); }

// The keys the game's keyboard focus answers; the number row and the keypad's digits alike.
std::optional<engine::Key> gameKeyOf(const SDL_Keysym& key) {
    switch (key.sym) {
    case SDLK_TAB: return (key.mod & KMOD_SHIFT) != 0 ? engine::Key::ShiftTab : engine::Key::Tab;
    case SDLK_LEFT: return engine::Key::Left;
    case SDLK_RIGHT: return engine::Key::Right;
    case SDLK_UP: return engine::Key::Up;
    case SDLK_DOWN: return engine::Key::Down;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return engine::Key::Enter;
    case SDLK_SPACE: return engine::Key::Space;
    case SDLK_d: return engine::Key::D;
    case SDLK_h: return engine::Key::H;
    case SDLK_p: return engine::Key::P;
    case SDLK_1:
    case SDLK_KP_1: return engine::Key::Digit1;
    case SDLK_2:
    case SDLK_KP_2: return engine::Key::Digit2;
    case SDLK_3:
    case SDLK_KP_3: return engine::Key::Digit3;
    case SDLK_4:
    case SDLK_KP_4: return engine::Key::Digit4;
    default: return std::nullopt;
    }
}

}  // namespace

DesktopRunner::DesktopRunner(DesktopOptions options)
    : options_(std::move(options)), input_(engine::Director::shared().touchDispatcher()) {}

DesktopRunner::~DesktopRunner() { shutdown(); }

bool DesktopRunner::open() {
    if (isOpen()) return true;
    // Fingers arrive as finger events; the mouse copies SDL makes of them (and back) would be
    // second touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const int width = pixels(options_.window.width);
    const int height = pixels(options_.window.height);

    if (options_.offscreen) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            ENGINE_LOG_ERROR("desktop: SDL does not start: %s", SDL_GetError());
            return false;
        }
        eventsStarted_ = true;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        target_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        // With no session bus, SDL's video start asks D-Bus to launch one on the X display,
        // which can hang the start for good (seen under Xvfb). Without a bus there is nothing to
        // launch for: say so, and SDL goes on without its screensaver and input-method links.
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            ENGINE_LOG_ERROR("desktop: no display: %s", SDL_GetError());
            return false;
        }
        videoStarted_ = true;
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        if (window_) {
            // With the software renderer asked for, SDL would still show the window's pixels
            // through a GL renderer of its own, loading a whole GL driver (about 100 MB here) to
            // copy one picture a frame: the plain window framebuffer does that.
            const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
            if (asked && std::string_view(asked) == "software")
                SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
            target_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (!target_) target_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!target_) {
        ENGINE_LOG_ERROR("desktop: no %s to draw on: %s", options_.offscreen ? "surface" : "window", SDL_GetError());
        shutdown();
        return false;
    }
    gamepads_.start();
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(target_, &info) == 0) {
        ENGINE_LOG("desktop: drawing with the %s renderer", info.name);
        const int side = std::min(info.max_texture_width, info.max_texture_height);
        engine::TextureCache::shared().setRendererLimit(static_cast<std::uint32_t>(std::max(side, 0)));
    }
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) ENGINE_LOG_ERROR("desktop: no PNG support: %s", IMG_GetError());

    fonts_ = std::make_unique<FontLibrary>();
    measurer_ = std::make_unique<SdlTextMeasurer>(*fonts_);
    renderer_ = std::make_unique<SdlRenderer>(target_, *fonts_);
    renderer_->setClearColor(kClearColor);
    audio_.open();

    // What the host glue does before the application exists: the view's size, then the view
    // attached to the director.
    engine::Director& director = engine::Director::shared();
    director.setWinSize(options_.window);
    director.setRenderer(renderer_.get());
    engine::TextMeasurer::install(measurer_.get());
    engine::AudioPlayer::install(&audio_);
    updateView();
    quit_ = false;
    background_ = false;
    frames_ = 0;
    clock_.restart();
    return true;
}

bool DesktopRunner::launch(engine::Application& app) {
    app_ = &app;
    if (!app.run()) {
        ENGINE_LOG_ERROR("desktop: the application did not start");
        return false;
    }
    return true;
}

int DesktopRunner::run(engine::Application& app) {
    if (!open()) return 1;
    if (!launch(app)) {
        shutdown();
        return 1;
    }
    const bool counted = options_.frames > 0;
    const bool wantShot = counted && !options_.screenshot.empty();
    if (!counted && !options_.screenshot.empty()) {
        ENGINE_LOG_WARNING("desktop: a screenshot needs --frames; none is written");
    }
    while (!quit_) {
        if (wantShot && frames_ + 1 == static_cast<std::uint64_t>(options_.frames)) captureNextFrame();
        if (!frame()) break;
        if (counted && frames_ >= static_cast<std::uint64_t>(options_.frames)) break;
    }
    int status = 0;
    if (wantShot) {
        if (lastCapture_.empty() || !lastCapture_.savePng(options_.screenshot)) {
            status = 1;
        } else {
            ENGINE_LOG_WARNING("desktop: wrote %s", options_.screenshot.c_str());
        }
    }
    if (!shutdown()) status = 1;
    return status;
}

double DesktopRunner::secondsSinceLastFrame() {
    const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    return clock_.tick(now, engine::Director::shared().animationInterval());
}

void DesktopRunner::pushScriptedTaps() {
    for (const ScriptedTap& tap : options_.taps) {
        if (tap.frame != frames_ + 1) continue;
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = static_cast<Sint32>(std::lround(tap.at.x));
            event.button.y = static_cast<Sint32>(std::lround(tap.at.y));
            SDL_PushEvent(&event);
        }
    }
}

bool DesktopRunner::frame() {
    if (!isOpen()) return false;
    pushScriptedTaps();
    SDL_Event event;
    while (!quit_ && SDL_PollEvent(&event)) handleEvent(event);
    // A stop signal closes the game as the window's close button does.
    if (StopSignals::requested()) quit_ = true;
    if (quit_) return false;
    if (background_) {
        if (SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) handleEvent(event);
        return !quit_;
    }

    // A controller's held direction repeats while the game runs, not in the background.
    if (const std::optional<PadPress> held = gamepads_.repeatDue(SDL_GetTicks64())) padPressed(*held);

    engine::Director& director = engine::Director::shared();
    const double interval = director.animationInterval();
    const std::uint64_t started = SDL_GetPerformanceCounter();
    const double dt = (options_.offscreen || options_.fixedStep ? interval : secondsSinceLastFrame()) * options_.speed;
    director.mainLoop(static_cast<float>(dt));
    ++frames_;
    if (captureNext_) {
        captureNext_ = false;
        lastCapture_ = Screenshot::capture(target_);
    }
    SDL_RenderPresent(target_);

    if (!options_.offscreen && interval > 0.0) {
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - started) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        const double rest = interval - spent;
        if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000.0));
    }
    return true;
}

void DesktopRunner::handleEvent(const SDL_Event& event) {
    if (input_.handle(event)) return;
    if (const std::optional<PadPress> press = gamepads_.handle(event)) {
        padPressed(*press);
        return;
    }
    switch (event.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_KEYDOWN: {
        // A held key's repeats go to the game, which lets only the focus's walking keys repeat;
        // the back key and full screen act once per press.
        const bool repeat = event.key.repeat != 0;
        // Escape is the phone's back key: a screen with a back button presses it; where nothing
        // takes it (the first screen), the game quits.
        const SDL_Keycode sym = event.key.keysym.sym;
        if (!repeat && sym == SDLK_ESCAPE && !engine::Director::shared().dispatchBackKey()) quit_ = true;
        if (!repeat && sym == SDLK_F11) toggleFullscreen();
        if (const std::optional<engine::Key> key = gameKeyOf(event.key.keysym))
            engine::Director::shared().dispatchKey(*key, repeat ? engine::KeyStroke::Repeat : engine::KeyStroke::Press);
        break;
    }
    case SDL_APP_DIDENTERBACKGROUND:
        enterBackground();
        break;
    case SDL_APP_WILLENTERFOREGROUND:
        enterForeground();
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: enterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED: enterForeground(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: input_.cancelAll(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: windowResized(); break;
        default: break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The drawing context was made again: only the pixels load again; the game goes on.
        if (renderer_) renderer_->reloadAll();
        break;
    default:
        break;
    }
}

void DesktopRunner::padPressed(const PadPress& press) {
    engine::Director& director = engine::Director::shared();
    // B is the back key, as Escape is: where nothing takes it (the first screen) the game quits.
    if (press.back) {
        if (!director.dispatchBackKey()) quit_ = true;
    } else {
        director.dispatchKey(press.key, press.stroke);
    }
}

void DesktopRunner::updateView() {
    int width = surface_ ? surface_->w : 0;
    int height = surface_ ? surface_->h : 0;
    if (window_) SDL_GetWindowSize(window_, &width, &height);
    // The drawing surface may have more pixels than the window has coordinates (a dense screen).
    int drawnWidth = width;
    int drawnHeight = height;
    if (SDL_GetRendererOutputSize(target_, &drawnWidth, &drawnHeight) != 0) {
        drawnWidth = width;
        drawnHeight = height;
    }
    const auto size = [](int w, int h) { return engine::Size(static_cast<float>(w), static_cast<float>(h)); };
    renderer_->setView(fitLetterbox(options_.window, size(drawnWidth, drawnHeight)));
    input_.setView(size(width, height), fitLetterbox(options_.window, size(width, height)));
}

void DesktopRunner::windowResized() {
    updateView();
    // A full-screen or minimised window is no size to open with next time.
    if (!window_ || (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED)) != 0) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    rememberWindowSize(engine::SettingsStore::shared(), width, height);
}

void DesktopRunner::toggleFullscreen() {
    if (!window_) return;
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!full) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        ENGINE_LOG_WARNING("desktop: cannot %s full screen: %s", full ? "leave" : "enter", SDL_GetError());
    } else if (full) {
        // A window manager gives the window its old size back; on a bare X server nobody does.
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    }
    // The size event follows; until it comes, draw for the size the window has now.
    updateView();
}

void DesktopRunner::enterBackground() {
    if (background_) return;
    background_ = true;
    input_.cancelAll();
    if (app_) app_->applicationDidEnterBackground();
}

void DesktopRunner::enterForeground() {
    if (!background_) return;
    background_ = false;
    clock_.restart();  // the time away is not a frame
    if (app_) app_->applicationWillEnterForeground();
}

bool DesktopRunner::shutdown() {
    if (!isOpen() && !eventsStarted_ && !videoStarted_) return true;
    bool saved = true;
    if (isOpen()) {
        engine::SettingsStore& store = engine::SettingsStore::shared();
        const bool settings = store.flush();
        // The saved match too: its writer may be in the middle of a commit.
        const bool documents = store.flushDocuments();
        saved = settings && documents;
        if (!saved) ENGINE_LOG_ERROR("desktop: the settings were not all saved");
        engine::Director& director = engine::Director::shared();
        director.end();  // scenes go while the renderer can still free what they drew
        if (engine::AudioPlayer* installed = &engine::AudioPlayer::shared(); installed == &audio_) {
            engine::AudioPlayer::install(nullptr);
        }
        engine::TextMeasurer::install(nullptr);
        audio_.close();
        renderer_.reset();
        engine::TextureCache::shared().setRendererLimit(0);
        measurer_.reset();
        fonts_.reset();
        SDL_DestroyRenderer(target_);
        target_ = nullptr;
        IMG_Quit();
    }
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    gamepads_.stop();
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (eventsStarted_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
    videoStarted_ = eventsStarted_ = false;
    app_ = nullptr;
    return saved;
}

}  // namespace platform
