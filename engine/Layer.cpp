// The full-screen layer.
#include "engine/Layer.h"

namespace engine {

Layer* Layer::create() { return createInitialised<Layer>(); }

Layer::~Layer() = default;

bool Layer::init() {
    if (!Node::init()) return false;
    coverWindow();
    return true;
}

}  // namespace engine
