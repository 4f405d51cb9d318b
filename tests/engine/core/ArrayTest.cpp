// The retaining array: elements kept alive and released once, order and identity, copies.
#include <gtest/gtest.h>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "tests/support/RefProbe.h"

namespace {

using engine::Array;
using engine::AutoreleasePool;
using testsupport::RefProbe;

// Probes whose deaths are counted are put into arrays to show who keeps them alive. New objects
// start out held by the autorelease pool, and an array adds a reference of its own for each place
// an element takes, so the tests drain the pool to see what the arrays alone hold.
class ArrayTest : public testsupport::RefProbeTest {};

TEST_F(ArrayTest, KeepsElementsAliveAndReleasesThemOnce) {
    Array* array = Array::create();
    // Held by hand, because the drain below would otherwise free the array together with its
    // elements.
    array->retain();
    RefProbe* a = probe();
    RefProbe* b = probe();
    array->addObject(a);
    array->addObject(b);
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(a->retainCount(), 1u);

    EXPECT_TRUE(array->removeObject(a));
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(array->removeObject(a));
    // The last reference to the array goes here, and with it the only one left to b.
    array->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(ArrayTest, OrderAndIdentity) {
    Array* array = Array::create();
    RefProbe* a = probe();
    RefProbe* b = probe();
    RefProbe* c = probe();
    array->addObject(a);
    array->addObject(b);
    array->insertObjectAtFront(c);  // c a b
    array->addObject(a);            // c a b a
    EXPECT_EQ(array->count(), 4u);
    EXPECT_EQ(array->objectAtIndex(0), c);
    EXPECT_EQ(array->indexOfObject(a), 1u);  // first occurrence
    EXPECT_EQ(array->lastObject(), a);
    EXPECT_TRUE(array->containsObject(b));

    // Removing by index takes out just this occurrence; the later a stays and moves to index 2.
    array->removeObjectAtIndex(1);  // c b a
    EXPECT_EQ(array->indexOfObject(a), 2u);
    EXPECT_EQ(a->retainCount(), 2u);  // once by the pool, once by the array
    array->removeLastObject();        // c b
    EXPECT_FALSE(array->containsObject(a));
    EXPECT_EQ(array->indexOfObject(a), Array::npos);
}

TEST_F(ArrayTest, CopyIsIndependentAndShares) {
    Array* array = Array::create();
    RefProbe* a = probe();
    array->addObject(a);
    Array* copy = array->copy();
    copy->addObject(probe());
    EXPECT_EQ(array->count(), 1u);
    EXPECT_EQ(copy->count(), 2u);
    EXPECT_EQ(copy->objectAtIndex(0), a);
    // The three holders are the pool, the array and its copy: copying shares the element and adds
    // a reference.
    EXPECT_EQ(a->retainCount(), 3u);
    AutoreleasePool::shared().drain();
    // The drain frees both arrays as well as its own hold on the probes, so each probe dies once.
    EXPECT_EQ(deaths, 2);
}

}  // namespace
