// Frame animation records.
#include "engine/Animation.h"

namespace engine {

Animation* Animation::create() { return makeAutoreleased<Animation>(); }

void Animation::addSpriteFrame(SpriteFrame* frame) { frames_.emplace_back(frame); }

}  // namespace engine
