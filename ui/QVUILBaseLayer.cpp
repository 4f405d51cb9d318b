// The full-screen layer base.
#include "ui/QVUILBaseLayer.h"

#include "engine/Director.h"
#include "engine/core/Log.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUIObject.h"

// Connects a full-screen layer to the back key. Entering the stage registers the layer with the
// keypad dispatcher if a back button tag is set, and a key press is then passed to the child with
// that tag. The tag therefore has to be set before onEnter.
bool QVUILBaseLayer::init() {
    if (!engine::Layer::init()) return false;
    ENGINE_LOG("QVUILBaseLayer init()");
    windowSize_ = engine::Director::shared().winSize();
    return true;
}

engine::Size QVUILBaseLayer::adjustedContentSize() const { return scaledContentSize(*this); }
float QVUILBaseLayer::getAdditionalWidth() const { return additionalWidthOf(*this); }
float QVUILBaseLayer::getAdditionalHeight() const { return additionalHeightOf(*this); }

void QVUILBaseLayer::onEnter() {
    engine::Layer::onEnter();
    if (backButtonTag_ != kInvalidTag) engine::Director::shared().keypadDispatcher().addHandler(this);
}

void QVUILBaseLayer::onExit() {
    // Not conditional on the tag, so clearing the tag while on stage cannot leave this layer
    // registered.
    engine::Director::shared().keypadDispatcher().removeHandler(this);
    engine::Layer::onExit();
}

bool QVUILBaseLayer::onBackKey() {
    // The cast gives null for a missing child or another node type; the key is still reported as
    // handled.
    if (auto* button = dynamic_cast<QVUIGameButton*>(getChildByTag(backButtonTag_))) button->clickFromKey();
    return true;
}
