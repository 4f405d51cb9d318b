// Reference counting, the autorelease pool and the owning pointer.
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Recycled.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "tests/support/RefProbe.h"

namespace {

using engine::AutoreleasePool;
using engine::RefPtr;
using testsupport::RefProbe;

// Follows objects through retain, release, the autorelease pool and RefPtr by watching reference
// counts and a counter of destructor calls. That counter, deaths, comes from the base fixture. The
// tests of recycled storage compare addresses, so they depend on the exact order in which objects
// are released and created.
class RefTest : public testsupport::RefProbeTest {};

// Storage reused through the class's free list; a subclass of another size is not.
class Reused : public engine::Ref, public engine::Recycled<Reused> {
public:
    explicit Reused(int* deaths) : deaths_(deaths) {}
    ~Reused() override { ++*deaths_; }

private:
    // Not owned: the counter must outlive the object, since the destructor writes to it.
    int* deaths_;
};

class LargerReused : public Reused {
public:
    using Reused::Reused;
    // Makes the object larger than its base, so its block has a size the free list must not take.
    char extra[64] = {};
};

TEST_F(RefTest, DrainReleasesExactlyWhatWasAutoreleased) {
    auto* kept = engine::makeAutoreleased<RefProbe>(&deaths);
    kept->retain();
    auto* dropped = engine::makeAutoreleased<RefProbe>(&deaths);
    auto* twice = engine::makeAutoreleased<RefProbe>(&deaths);
    twice->retain();
    twice->autorelease();  // two pool entries for two references
    // One entry each for kept and dropped and two for twice.
    ASSERT_EQ(AutoreleasePool::shared().pendingCount(), 4u);
    (void)dropped;

    AutoreleasePool::shared().drain();

    // dropped and twice die. kept had two references and loses one, so it survives with a count of
    // 1.
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(kept->retainCount(), 1u);
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 0u);
    kept->release();
    EXPECT_EQ(deaths, 3);
}

TEST_F(RefTest, ObjectsAutoreleasedDuringTheDrainGoInTheSameDrain) {
    // Holds the one reference it was created with. The dying probe passes that reference to the
    // pool while the pool is draining.
    auto* last = new RefProbe(&deaths);
    engine::makeAutoreleased<RefProbe>(&deaths, last);  // autoreleases last as it dies
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 0u);
}

TEST_F(RefTest, RefPtrRetainsWhatItHoldsAndReleasesOnReset) {
    auto* object = new RefProbe(&deaths);
    {
        RefPtr<RefProbe> owner(object);
        EXPECT_EQ(object->retainCount(), 2u);
        RefPtr<RefProbe> copy = owner;
        EXPECT_EQ(object->retainCount(), 3u);
        RefPtr<RefProbe> moved = std::move(copy);
        // A move hands the reference over, so the count stays at 3 and the source is left empty.
        EXPECT_EQ(object->retainCount(), 3u);
        EXPECT_FALSE(copy);
        owner = owner.get();  // self-assignment through the raw pointer must not free it
        EXPECT_EQ(object->retainCount(), 3u);
    }
    EXPECT_EQ(object->retainCount(), 1u);
    object->release();
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefTest, RefPtrKeepsAnAutoreleasedObjectPastTheFrame) {
    RefPtr<RefProbe> owner(engine::makeAutoreleased<RefProbe>(&deaths));
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 0);
    owner = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefTest, ARecycledObjectsStorageGoesToTheNextOneOfItsClass) {
    auto* first = new Reused(&deaths);
    // first is gone after the release, so its address is kept here for comparison alone.
    void* storage = first;
    first->release();
    EXPECT_EQ(deaths, 1);
    auto* second = new Reused(&deaths);
    EXPECT_EQ(static_cast<void*>(second), storage);
    // second took the one free block, so this object needs storage of its own.
    auto* third = new Reused(&deaths);
    EXPECT_NE(static_cast<void*>(third), storage);

    // The larger block goes back to the heap and never serves a Reused.
    auto* larger = new LargerReused(&deaths);
    larger->release();
    second->release();
    third->release();
    // Blocks come back last in, first out: third was released last, so fourth gets its block and
    // fifth gets the older one.
    auto* fourth = new Reused(&deaths);
    auto* fifth = new Reused(&deaths);
    EXPECT_EQ(static_cast<void*>(fourth), static_cast<void*>(third));
    EXPECT_EQ(static_cast<void*>(fifth), storage);
    fourth->release();
    fifth->release();
    // first, larger, second, third, fourth and fifth: the larger object counts once, through the
    // destructor it inherits.
    EXPECT_EQ(deaths, 6);
}

}  // namespace
