// The director and the frame.
#include "engine/Director.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/Scene.h"
#include "engine/SceneTransition.h"

namespace engine {

namespace {
constexpr double kDefaultAnimationInterval = 1.0 / 60.0;
}  // namespace

Director& Director::shared() {
    // Never destroyed: nodes released at the very end of the process still reach its managers.
    static Director* director = new Director();
    return *director;
}

Director::Director() : renderer_(&nullRenderer_), animationInterval_(kDefaultAnimationInterval) {
    // The touch dispatcher keeps its own view height, so it is given the default 320 here and told
    // again on each setWinSize.
    touchDispatcher_.setViewHeight(winSize_.height);
}

Director::~Director() = default;

void Director::setWinSize(Size size) {
    winSize_ = size;
    touchDispatcher_.setViewHeight(size.height);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        ENGINE_LOG_ERROR("runWithScene: no scene");
        return;
    }
    // Unlike a first scene, which enters within this call, this one waits for the next frame.
    if (runningScene_) {
        ENGINE_LOG_WARNING("runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    runningScene_ = scene;
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        ENGINE_LOG_ERROR("replaceScene: no scene");
        return;
    }
    // One slot holds the request, so the last call before a frame wins. Zeroing the duration also
    // drops a transition asked for by an earlier call.
    nextScene_ = scene;
    nextTransitionDuration_ = 0.0f;
}

void Director::replaceSceneWithTransition(Scene* scene, float duration) {
    replaceScene(scene);
    // Set after replaceScene, which has just zeroed it. A negative duration becomes 0, a plain
    // replacement.
    nextTransitionDuration_ = duration > 0.0f ? duration : 0.0f;
}

void Director::applyPendingScene() {
    if (!nextScene_) return;
    RefPtr<Scene> next = std::move(nextScene_);
    // Emptied before any scene call-back runs, so a replacement asked for from onEnter or onExit
    // waits for the next frame.
    nextScene_ = nullptr;
    // A transition still under way ends at once, so that the new request replaces its scene.
    if (transition_) finishTransition();
    // With no old scene to shrink away, the new one enters directly and any transition duration is
    // ignored.
    if (!runningScene_) {
        runningScene_ = next;
        next->onEnter();
        return;
    }
    // Also reached when the request names the scene a transition was bringing in: finishing that
    // transition has just made it the running one.
    if (next == runningScene_) {
        ENGINE_LOG_WARNING("replaceScene: the scene is already running");
        return;
    }
    if (nextTransitionDuration_ > 0.0f) {
        SceneTransition* transition = SceneTransition::create(nextTransitionDuration_, next, runningScene_);
        runningScene_ = transition;  // the transition now holds the old scene
        // A plain pointer suffices because runningScene_ holds the same object.
        transition_ = transition;
        transition->onEnter();
        return;
    }
    RefPtr<Scene> old = std::move(runningScene_);
    old->onExit();
    old->cleanup();
    old = nullptr;  // gone before the new scene enters, unless someone else holds it
    runningScene_ = next;
    next->onEnter();
}

void Director::finishTransition() {
    // Held locally because runningScene_ lets go of the transition below, while it still has to
    // exit, clean up and release its scenes.
    RefPtr<SceneTransition> transition(transition_);
    transition_ = nullptr;
    RefPtr<Scene> incoming(transition->inScene());
    transition->settle();
    runningScene_ = incoming;  // the director now holds the new scene, the transition the old
    transition->onExit();
    transition->cleanup();
    transition->releaseScenes();
}

bool Director::dispatchBackKey() {
    if (transition_) return true;
    return keypadDispatcher_.dispatchBackKey();
}

bool Director::dispatchKey(Key key, KeyStroke stroke) {
    if (transition_) return true;
    return keypadDispatcher_.dispatchKey(key, stroke);
}

void Director::mainLoop(float dt) {
    applyPendingScene();
    if (!paused_) {
        scheduler_.beginFrame();
        actionManager_.update(dt);
        scheduler_.update(dt);
    }
    if (transition_ && transition_->isFinished()) finishTransition();
    renderer_->beginFrame(winSize_);
    if (runningScene_) runningScene_->visit(*renderer_, AffineTransform::identity());
    renderer_->endFrame();
    // Last in the frame, so autoreleased objects that nobody retained last through the updates and
    // the drawing.
    AutoreleasePool::shared().drain();
    ++frames_;
}

void Director::end() {
    nextScene_ = nullptr;
    RefPtr<Scene> scene = std::move(runningScene_);
    runningScene_ = nullptr;
    // An unfinished transition is abandoned rather than settled, and no scene takes its place.
    if (transition_) {
        RefPtr<SceneTransition> transition(transition_);
        transition_ = nullptr;
        transition->abandon();
    } else if (scene) {
        scene->onExit();
        scene->cleanup();
    }
    scene = nullptr;
    touchDispatcher_.removeAllHandlers();
    keypadDispatcher_.removeAllHandlers();
    // Needed separately: removeAllHandlers clears only the back-key handlers.
    keypadDispatcher_.setKeyListener(nullptr);
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    paused_ = false;
    highResolution_ = false;
    depthTest_ = true;
    animationInterval_ = kDefaultAnimationInterval;
    renderer_ = &nullRenderer_;
    // Releases what the teardown above left in the pool. The frame count, like the window size,
    // carries on.
    AutoreleasePool::shared().drain();
}

}  // namespace engine
