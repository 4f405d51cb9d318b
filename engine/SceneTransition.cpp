// The shrink-and-grow transition.
#include "engine/SceneTransition.h"

#include "engine/ActionInstant.h"
#include "engine/CompositeActions.h"
#include "engine/TransformActions.h"

namespace engine {

// Runs two scenes side by side, neither of them its child: onEnter() starts one action on each,
// visit() draws both through its own matrix, and settle() stops the actions and retires the
// outgoing scene. releaseScenes() must come after settle(), which uses both pointers.
SceneTransition* SceneTransition::create(float duration, Scene* incoming, Scene* outgoing) {
    auto* transition = new SceneTransition(duration, incoming, outgoing);
    if (!transition->init()) {
        transition->release();
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

SceneTransition::SceneTransition(float duration, Scene* incoming, Scene* outgoing)
    : duration_(duration), in_(incoming), out_(outgoing) {}

SceneTransition::~SceneTransition() = default;

void SceneTransition::onEnter() {
    Scene::onEnter();
    // The scale is set before ScaleTo starts, so growth runs from kSmallestScale. The incoming
    // scene is not a child, so Scene::onEnter() does not reach it.
    in_->setScale(kSmallestScale);
    if (!in_->isRunning()) in_->onEnter();
    grow_ = in_->runAction(Sequence::create({
        ScaleTo::create(duration_, 1.0f),
        CallFunc::create([this] { finished_ = true; }),
    }));
    shrink_ = out_->runAction(ScaleTo::create(duration_, kSmallestScale));
}

void SceneTransition::visit(Renderer& renderer, const AffineTransform& parentWorld) {
    if (!isVisible()) return;
    AffineTransform world = parentWorld.after(nodeToParentTransform());
    if (out_) out_->visit(renderer, world);
    if (in_) in_->visit(renderer, world);
}

void SceneTransition::settle() {
    if (settled_) return;
    settled_ = true;
    in_->stopAction(grow_);
    out_->stopAction(shrink_);
    grow_ = shrink_ = nullptr;
    in_->setScale(1.0f);
    // Undoes the shrinking, so a scene still held elsewhere is not left tiny.
    out_->setScale(1.0f);
    if (out_->isRunning()) out_->onExit();
    out_->cleanup();
}

void SceneTransition::abandon() {
    settle();
    if (in_->isRunning()) in_->onExit();
    in_->cleanup();
    if (isRunning()) onExit();
    cleanup();
    // Comes last, because settle() and the calls on in_ need the pointers.
    releaseScenes();
}

void SceneTransition::releaseScenes() {
    in_ = nullptr;
    out_ = nullptr;
}

}  // namespace engine
