// Reference counting, the autorelease pool and the owning pointer.
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Recycled.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace {

using engine::AutoreleasePool;
using engine::Ref;
using engine::RefPtr;

// Counts destructions so that every test can say exactly when an object died.
class Probe : public Ref {
public:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_;
};

// A destructor that autoreleases another object during the drain.
class Chained : public Ref {
public:
    Chained(int* deaths, Ref* next) : deaths_(deaths), next_(next) {}
    ~Chained() override {
        ++*deaths_;
        next_->autorelease();
    }

private:
    int* deaths_;
    Ref* next_;
};

// Storage reused through the class's free list; a subclass of another size is not.
class Reused : public Ref, public engine::Recycled<Reused> {
public:
    explicit Reused(int* deaths) : deaths_(deaths) {}
    ~Reused() override { ++*deaths_; }

private:
    int* deaths_;
};

class LargerReused : public Reused {
public:
    using Reused::Reused;
    char extra[64] = {};
};

class RefTest : public ::testing::Test {
protected:
    void TearDown() override { AutoreleasePool::shared().drain(); }
    int deaths = 0;
};

TEST_F(RefTest, DrainReleasesExactlyWhatWasAutoreleased) {
    auto* kept = engine::makeAutoreleased<Probe>(&deaths);
    kept->retain();
    auto* dropped = engine::makeAutoreleased<Probe>(&deaths);
    auto* twice = engine::makeAutoreleased<Probe>(&deaths);
    twice->retain();
    twice->autorelease();  // two pool entries for two references
    ASSERT_EQ(AutoreleasePool::shared().pendingCount(), 4u);
    (void)dropped;

    AutoreleasePool::shared().drain();

    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(kept->retainCount(), 1u);
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 0u);
    kept->release();
    EXPECT_EQ(deaths, 3);
}

TEST_F(RefTest, ObjectsAutoreleasedDuringTheDrainGoInTheSameDrain) {
    auto* last = new Probe(&deaths);
    engine::makeAutoreleased<Chained>(&deaths, last);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(AutoreleasePool::shared().pendingCount(), 0u);
}

TEST_F(RefTest, RefPtrRetainsWhatItHoldsAndReleasesOnReset) {
    auto* object = new Probe(&deaths);
    {
        RefPtr<Probe> owner(object);
        EXPECT_EQ(object->retainCount(), 2u);
        RefPtr<Probe> copy = owner;
        EXPECT_EQ(object->retainCount(), 3u);
        RefPtr<Probe> moved = std::move(copy);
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
    RefPtr<Probe> owner(engine::makeAutoreleased<Probe>(&deaths));
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 0);
    owner = nullptr;
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefTest, ARecycledObjectsStorageGoesToTheNextOneOfItsClass) {
    auto* first = new Reused(&deaths);
    void* storage = first;
    first->release();
    EXPECT_EQ(deaths, 1);
    auto* second = new Reused(&deaths);
    EXPECT_EQ(static_cast<void*>(second), storage);
    auto* third = new Reused(&deaths);
    EXPECT_NE(static_cast<void*>(third), storage);

    // The larger block goes back to the heap and never serves a Reused.
    auto* larger = new LargerReused(&deaths);
    larger->release();
    second->release();
    third->release();
    auto* fourth = new Reused(&deaths);
    auto* fifth = new Reused(&deaths);
    EXPECT_EQ(static_cast<void*>(fourth), static_cast<void*>(third));
    EXPECT_EQ(static_cast<void*>(fifth), storage);
    fourth->release();
    fifth->release();
    EXPECT_EQ(deaths, 6);
}

}  // namespace
