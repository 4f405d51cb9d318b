// The full-screen layer.
#include "engine/Layer.h"

#include "engine/Director.h"

namespace engine {

// Creates a window-sized node in two steps, construction and then init(), whose failure releases
// the object and yields null; success hands it to the autorelease pool.
Layer* Layer::create() {
    auto* layer = new Layer();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

Layer::~Layer() = default;

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::shared().winSize());
    return true;
}

}  // namespace engine
