// The face-down draw pile: while enabled its animation plays over and over and a touch on it asks
// the owner to draw; while disabled it is a still picture that lets touches pass.
#pragma once

#include "engine/TouchHandler.h"
#include "engine/core/RefPtr.h"
#include "table/CardsPileProtocol.h"
#include "ui/QVUIObject.h"

namespace engine {
class Action;
class Animation;
}  // namespace engine

class QVUICardPile : public QVUIObject, public engine::TouchHandler {
public:
    static constexpr int kPileSpriteTag = 10;

    // Builds the pile and registers it for touches (priority 0, swallowing), once: the pile
    // ends the registration when it leaves the running scene, so a table that goes takes it along.
    static QVUICardPile* create();

    void enableCardsPile(bool enable) { enabled_ = enable; }
    bool isEnabled() const { return enabled_; }

    // Restarts the animation on the frame after each run ends, while enabled.
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onExit() override;

    CardsPileProtocol* delegate = nullptr;  // not owned; set by the creator

    // The run the last frame started; it may have ended since. Not retained.
    engine::Action* currentRun() const { return currentRun_; }

protected:
    ~QVUICardPile() override = default;
    bool init() override;

private:
    engine::RefPtr<engine::Animation> pileAnimation_;  // null when the animation list lacks it
    bool enabled_ = false;
    engine::Action* currentRun_ = nullptr;  // not retained: the action manager holds it while it runs
};
