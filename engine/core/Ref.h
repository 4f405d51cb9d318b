// Intrusive reference counting with a per-frame deferred release, the ownership model of every
// engine object and every game object built on it.
#pragma once

#include <cstdint>

#include "engine/core/Assert.h"

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Inline: every owning pointer and list does this on every copy and removal.
    void retain() {
        ENGINE_ASSERT(refCount_ > 0, "retain of a released object");
        ++refCount_;
    }
    // Drops one reference; the object deletes itself when the last one goes.
    void release() {
        ENGINE_ASSERT(refCount_ > 0, "release of a released object");
        if (--refCount_ == 0) delete this;
    }
    // Hands one reference to the autorelease pool, which releases it when the frame ends.
    Ref* autorelease();

    std::uint32_t retainCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    std::uint32_t refCount_ = 1;  // the creator owns the first reference
};

// Creates a T, hands its first reference to the pool and returns it: the engine's "create"
// idiom. The caller retains it (or keeps it in a RefPtr) to keep it past the frame.
template <typename T, typename... Args>
T* makeAutoreleased(Args&&... args) {
    T* object = new T(static_cast<Args&&>(args)...);
    object->autorelease();
    return object;
}

// The two-step construction: a new T, then `init` on it. When init succeeds the object is handed
// to the pool and returned; otherwise it is destroyed and the result is null.
//
// What `create` means for every node, the engine's and the game's screens, widgets and layers
// alike: `T::create(...)` makes a new object, initialises it with the same arguments and returns
// it autoreleased, or returns null when the initialisation failed (having destroyed what it
// began). A created object is never initialised again: only a class's own create functions
// (through here) and its subclasses' initialisers call an initialiser, and the game's classes keep
// theirs protected so that the compiler holds everyone to it. A class with more than one way to
// start has one create function per way. A destructor copes with an object whose initialisation
// stopped half way.
template <typename T, typename Init>
T* createInitialised(Init&& init) {
    T* object = new T();
    if (!init(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <typename T>
T* createInitialised() {
    return createInitialised<T>([](T& object) { return object.init(); });
}

}  // namespace engine
