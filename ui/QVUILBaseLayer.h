// The base of the game's full-screen layers: the window size, the scaled sizes, and the back key.
// A screen that names its back button has Escape (the phone's back key) press it.
#pragma once

#include "engine/Geometry.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Layer.h"

class QVUILBaseLayer : public engine::Layer, public engine::KeypadHandler {
public:
    engine::Size adjustedContentSize() const;
    float getAdditionalWidth() const;
    float getAdditionalHeight() const;

    engine::Size windowSize() const { return windowSize_; }

    void onEnter() override;
    void onExit() override;
    // Presses the back button, if this screen has one and it still takes touches.
    bool onBackKey() override;

protected:
    ~QVUILBaseLayer() override = default;
    // Logs "QVUILBaseLayer init()" and copies the director's window size.
    bool init() override;
    // The tag of the child button that the back key presses; none by default.
    void setBackButtonTag(int tag) { backButtonTag_ = tag; }

    engine::Size windowSize_;  // zero until init

private:
    int backButtonTag_ = engine::Node::kInvalidTag;
};
