// A touch handler that stands behind the widgets under test and records the touches that reach it.
#pragma once

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "engine/TouchHandler.h"

namespace tabletest {

class TouchProbe : public engine::TouchHandler {
public:
    // Registered after the widgets, at their priority: it hears only what they let pass.
    TouchProbe() { engine::Director::shared().touchDispatcher().addTargetedHandler(this, 0, true); }
    ~TouchProbe() override { engine::Director::shared().touchDispatcher().removeHandler(this); }

    bool onTouchBegan(engine::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

}  // namespace tabletest
