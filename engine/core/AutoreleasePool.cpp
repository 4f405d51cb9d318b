// The per-frame autorelease pool.
#include "engine/core/AutoreleasePool.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace engine {

void AutoreleasePool::releaseAll() {
    // Releasing may destroy objects whose destructors autorelease others: keep draining until
    // nothing is left, taking the list each time so that additions never invalidate a loop.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
        // Keep the larger storage for the next frame rather than allocating it again.
        if (objects_.empty() && batch.capacity() > objects_.capacity()) {
            batch.clear();
            objects_.swap(batch);
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
