// The shrink-and-grow scene transition: the outgoing scene shrinks away about the window's centre
// while the incoming one grows from nothing to full size, the incoming drawn on top. The director
// runs it in place of a scene and hands the window to the incoming scene when its time is up.
//
// The incoming scene enters when the transition starts (its actions and updates run while it
// grows); the outgoing one stays running until the end, then exits and is cleaned up.
#pragma once

#include "engine/Action.h"
#include "engine/core/RefPtr.h"
#include "engine/Scene.h"

namespace engine {

class SceneTransition : public Scene {
public:
    // Scales start from (and shrink to) this, not 0, so that the scenes keep invertible transforms.
    static constexpr float kSmallestScale = 0.001f;

    static SceneTransition* create(float duration, Scene* incoming, Scene* outgoing);

    Scene* inScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }
    float getDuration() const { return duration_; }
    // Time is up, or somebody stopped the incoming scene's growth (then it ends at once).
    bool isFinished() const { return finished_ || (grow_ && !grow_->getTarget()); }

    // Starts itself, the incoming scene and the two scalings.
    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentWorld) override;

    // Ends it now, whatever the time: the scalings stop, the incoming scene stands at full
    // size, the outgoing one exits and is cleaned up. The director's part of the hand-over.
    void settle();
    // Both scenes exit and are cleaned up (the director is ending).
    void abandon();
    void releaseScenes();

protected:
    SceneTransition(float duration, Scene* incoming, Scene* outgoing);
    ~SceneTransition() override;

private:
    float duration_;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    RefPtr<Action> grow_;    // runs on in_ until settled
    RefPtr<Action> shrink_;  // runs on out_ until settled
    bool finished_ = false;
    bool settled_ = false;
};

}  // namespace engine
