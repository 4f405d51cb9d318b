// Reference counting, the autorelease pool and the owning pointer.
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "tests/support/RefProbe.h"

namespace {

using engine::AutoreleasePool;
using engine::RefPtr;
using testsupport::RefProbe;

class RefTest : public testsupport::RefProbeTest {};

TEST_F(RefTest, DrainReleasesExactlyWhatWasAutoreleased) {
    auto* kept = engine::makeAutoreleased<RefProbe>(&deaths);
    kept->retain();
    auto* dropped = engine::makeAutoreleased<RefProbe>(&deaths);
    auto* twice = engine::makeAutoreleased<RefProbe>(&deaths);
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

}  // namespace
