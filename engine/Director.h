// The director: window size, frame interval, pause, the running scene and its replacement, and
// the frame itself. It owns the scheduler, the action manager and the touch dispatcher, and lives
// for the whole process (so that nodes may reach it at any time, even from destructors).
//
// One frame, mainLoop(dt):
//   | step | what happens                                                        | paused? |
//   |------|---------------------------------------------------------------------|---------|
//   | 1    | a replacement asked for since the last frame takes effect           | yes     |
//   | 2    | actions advance by dt, then per-frame updates and interval call-backs | skipped |
//   | 3    | a transition whose time is up hands the window to its new scene      | yes     |
//   | 4    | the running scene is drawn through the renderer                      | yes     |
//   | 5    | the autorelease pool drains                                          | yes     |
// So a scene replaced in a call-back keeps running until that frame ends, and a 0.5 s transition
// asked for before frame N draws the new scene alone in the frame where 0.5 s have passed.
#pragma once

#include <cstdint>

#include "engine/ActionManager.h"
#include "engine/Geometry.h"
#include "engine/KeypadDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class Scene;
class SceneTransition;

class Director {
public:
    static constexpr float kDefaultTransitionDuration = 0.5f;

    static Director& shared();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // The window in points. The backend (or a test) sets it before any scene is made.
    Size winSize() const { return winSize_; }
    void setWinSize(Size size);
    // View coordinates (origin top left) to the engine's (origin bottom left) and back.
    Vec2 convertToGL(Vec2 inView) const { return {inView.x, winSize_.height - inView.y}; }
    Vec2 convertToUI(Vec2 engine) const { return {engine.x, winSize_.height - engine.y}; }

    // Seconds per frame the backend aims for; the director itself only stores it.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double animationInterval() const { return animationInterval_; }

    // While paused, frames still apply replacements, draw and drain, but no time passes for
    // actions, updates or transitions.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // The scene on screen: during a transition, the transition itself.
    Scene* getRunningScene() const { return runningScene_.get(); }
    // Shows the first scene at once (it enters the running scene in this call). With a scene
    // already running it acts as replaceScene.
    void runWithScene(Scene* scene);
    // At the next frame the running scene leaves (exit, cleanup, release) and this one enters.
    void replaceScene(Scene* scene);
    // At the next frame the shrink-and-grow transition starts: the new scene enters and grows to
    // full size while the old one shrinks away; when the time is up the old scene exits, is
    // cleaned up and released. Touch handlers of both scenes stay registered meanwhile.
    void replaceSceneWithTransition(Scene* scene, float duration = kDefaultTransitionDuration);

    // Stored flags that the desktop backend may read.
    void setDisplayHighResolution(bool on) { highResolution_ = on; }
    bool isDisplayHighResolution() const { return highResolution_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTestEnabled() const { return depthTest_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actionManager_; }
    TouchDispatcher& touchDispatcher() { return touchDispatcher_; }
    KeypadDispatcher& keypadDispatcher() { return keypadDispatcher_; }
    // The back key from the backend. While a transition runs it is taken and does nothing (the
    // screen is already changing); otherwise the keypad handlers are asked. False when nobody
    // took it: the game should quit.
    bool dispatchBackKey();
    // Any other key from the backend, to the key listener; taken and ignored during a transition
    // as the back key is. False when nobody took it.
    bool dispatchKey(Key key, KeyStroke stroke = KeyStroke::Press);

    // Not owned; null restores the null renderer.
    void setRenderer(Renderer* renderer) { renderer_ = renderer ? renderer : &nullRenderer_; }
    Renderer& renderer() { return *renderer_; }

    // One frame of dt seconds (see the table above).
    void mainLoop(float dt);
    std::uint64_t frameCount() const { return frames_; }

    // Back to the state after start-up: the scenes exit, are cleaned up and released; every
    // schedule, action, touch and key handler goes, the key listener too; flags and the renderer return to their defaults;
    // the pool drains. The window size stays.
    void end();

private:
    Director();
    ~Director();

    void applyPendingScene();
    void finishTransition();

    Scheduler scheduler_;
    ActionManager actionManager_;
    TouchDispatcher touchDispatcher_;
    KeypadDispatcher keypadDispatcher_;
    NullRenderer nullRenderer_;
    Renderer* renderer_;  // not owned

    Size winSize_{480.0f, 320.0f};
    double animationInterval_;
    bool paused_ = false;
    bool highResolution_ = false;
    bool depthTest_ = true;

    RefPtr<Scene> runningScene_;
    SceneTransition* transition_ = nullptr;  // the running scene while a transition runs
    RefPtr<Scene> nextScene_;                // asked for, applied at the next frame
    float nextTransitionDuration_ = 0.0f;    // 0: replace without transition
    std::uint64_t frames_ = 0;
};

}  // namespace engine
