// Reference counting: retain, release and the hand-off to the autorelease pool.
#include "engine/Ref.h"

#include "engine/Assert.h"
#include "engine/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain() {
    ENGINE_ASSERT(refCount_ > 0, "retain of a released object");
    ++refCount_;
}

void Ref::release() {
    ENGINE_ASSERT(refCount_ > 0, "release of a released object");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().addObject(this);
    return this;
}

}  // namespace engine
