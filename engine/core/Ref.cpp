// Reference counting: retain, release and the hand-off to the autorelease pool.
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::shared().addObject(this);
    return this;
}

}  // namespace engine
