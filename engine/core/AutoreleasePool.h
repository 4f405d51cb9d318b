// The deferred release: objects handed over during a frame are released once when the frame ends
// (the director drains the pool after drawing; tests drain it in their frame step).
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    // Inline: every autoreleased object and every frame asks for it.
    static AutoreleasePool& shared() {
        static AutoreleasePool pool;
        return pool;
    }

    void addObject(Ref* object) { objects_.push_back(object); }
    // Releases every object added before the call, once per time it was added. Objects
    // autoreleased by destructors during the drain are released in the same drain.
    // Inline: most frames of a match hand nothing over, and the drain then costs one compare.
    void drain() {
        if (!objects_.empty()) releaseAll();
    }

    std::size_t pendingCount() const { return objects_.size(); }
    bool contains(const Ref* object) const;

private:
    AutoreleasePool() = default;
    void releaseAll();
    std::vector<Ref*> objects_;  // one entry per autorelease call, not owned beyond that reference
};

}  // namespace engine
