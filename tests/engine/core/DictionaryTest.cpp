// The string-keyed dictionary: values retained, replaced by key, read by kind.
#include <gtest/gtest.h>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"
#include "tests/support/RefProbe.h"

namespace {

using engine::Array;
using engine::AutoreleasePool;
using engine::Dictionary;
using engine::String;
using testsupport::RefProbe;

// Values are stored in a dictionary under string keys, and counted probes show when it lets them
// go. The pool is drained between steps to tell the dictionary's own references from those of the
// pool.
class DictionaryTest : public testsupport::RefProbeTest {};

TEST_F(DictionaryTest, RetainsValuesAndReplacesByKey) {
    Dictionary* dictionary = Dictionary::create();
    // Keeps the dictionary through the first drain; matched by the release near the end.
    dictionary->retain();
    RefProbe* first = probe();
    dictionary->setObject(first, "k");
    dictionary->setObject(String::create("text"), "name");
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(dictionary->objectForKey("k"), first);
    EXPECT_EQ(dictionary->stringForKey("k"), nullptr);  // wrong kind reads as absent
    ASSERT_NE(dictionary->stringForKey("name"), nullptr);
    EXPECT_EQ(dictionary->stringForKey("name")->text(), "text");
    EXPECT_EQ(dictionary->objectForKey("missing"), nullptr);

    dictionary->setObject(probe(), "k");
    EXPECT_EQ(deaths, 1);  // the replaced value is released at once
    Array* keys = dictionary->allKeys();
    ASSERT_EQ(keys->count(), 2u);
    EXPECT_EQ(keys->objectAtIndexAs<String>(0)->text(), "k");
    dictionary->removeObjectForKey("k");
    dictionary->release();
    // The second probe has been in the pool since it was made, so removing its key did not free
    // it. This drain does, bringing the count to two.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 2);
}

}  // namespace
