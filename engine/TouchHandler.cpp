// The touch handler interface: default reactions and self-removal on destruction.
#include "engine/TouchHandler.h"

#include "engine/TouchDispatcher.h"

namespace engine {

void TouchHandler::onTouchMoved(Touch*) {}
void TouchHandler::onTouchEnded(Touch*) {}
void TouchHandler::onTouchCancelled(Touch*) {}

TouchHandler::~TouchHandler() {
    if (dispatcher_) dispatcher_->removeHandler(this);
}

}  // namespace engine
