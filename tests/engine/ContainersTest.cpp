// The retaining array and dictionary, and the value objects they carry.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"

namespace {

using engine::Array;
using engine::AutoreleasePool;
using engine::Dictionary;
using engine::Ref;
using engine::String;

// Checks who owns what in the retaining array and dictionary, and how strings are read as numbers.
// Each probe adds one to the fixture's counter when it dies and starts out owned by the
// autorelease pool alone. Draining the pool in mid-test therefore leaves the container as sole
// owner, and the counter shows when it lets go. The string tests have no fixture and drain the
// pool themselves.
class Probe : public Ref {
public:
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }

private:
    int* deaths_;
};

class ContainersTest : public ::testing::Test {
protected:
    // Must come before the fixture's members go, since a probe that died later would write through
    // a pointer to a counter that no longer exists.
    void TearDown() override { AutoreleasePool::shared().drain(); }
    Probe* probe() { return engine::makeAutoreleased<Probe>(&deaths); }
    int deaths = 0;
};

TEST_F(ContainersTest, ArrayKeepsElementsAliveAndReleasesThemOnce) {
    Array* array = Array::create();
    // The test's own hold on the array, which would otherwise die with the drain below; the
    // release near the end gives it back.
    array->retain();
    Probe* a = probe();
    Probe* b = probe();
    array->addObject(a);
    array->addObject(b);
    // Takes away the pool's share: each probe drops from two references to the one the array
    // holds.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(a->retainCount(), 1u);

    EXPECT_TRUE(array->removeObject(a));
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(array->removeObject(a));
    // The last reference to the array goes, and the array releases b with it.
    array->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(ContainersTest, ArrayOrderAndIdentity) {
    Array* array = Array::create();
    Probe* a = probe();
    Probe* b = probe();
    Probe* c = probe();
    array->addObject(a);
    array->addObject(b);
    array->insertObjectAtFront(c);  // c a b
    array->addObject(a);            // c a b a
    EXPECT_EQ(array->count(), 4u);
    EXPECT_EQ(array->objectAtIndex(0), c);
    EXPECT_EQ(array->indexOfObject(a), 1u);  // first occurrence
    EXPECT_EQ(array->lastObject(), a);
    EXPECT_TRUE(array->containsObject(b));

    // Only this one place is emptied. The count of a falls from 3, the pool and two places, to 2.
    array->removeObjectAtIndex(1);  // c b a
    EXPECT_EQ(array->indexOfObject(a), 2u);
    EXPECT_EQ(a->retainCount(), 2u);  // once by the pool, once by the array
    array->removeLastObject();        // c b
    EXPECT_FALSE(array->containsObject(a));
    EXPECT_EQ(array->indexOfObject(a), Array::npos);
}

TEST_F(ContainersTest, CopyIsIndependentAndShares) {
    Array* array = Array::create();
    Probe* a = probe();
    array->addObject(a);
    Array* copy = array->copy();
    copy->addObject(probe());
    EXPECT_EQ(array->count(), 1u);
    EXPECT_EQ(copy->count(), 2u);
    EXPECT_EQ(copy->objectAtIndex(0), a);
    // One reference each from the pool, the array and the copy: copying shares the elements but
    // retains them again.
    EXPECT_EQ(a->retainCount(), 3u);
    // Nothing but the pool holds the two arrays, so they die here and take both probes with them.
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 2);
}

TEST_F(ContainersTest, DictionaryRetainsValuesAndReplacesByKey) {
    Dictionary* dictionary = Dictionary::create();
    dictionary->retain();
    Probe* first = probe();
    dictionary->setObject(first, "k");
    dictionary->setObject(String::create("text"), "name");
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(dictionary->objectForKey("k"), first);
    EXPECT_EQ(dictionary->stringForKey("k"), nullptr);  // wrong kind reads as absent
    ASSERT_NE(dictionary->stringForKey("name"), nullptr);
    EXPECT_EQ(dictionary->stringForKey("name")->text(), "text");
    EXPECT_EQ(dictionary->objectForKey("missing"), nullptr);

    // After the drain the dictionary was the only owner of first, so replacing it ends its life
    // without waiting for the pool. The new probe is still in the pool as well.
    dictionary->setObject(probe(), "k");
    EXPECT_EQ(deaths, 1);  // the replaced value is released at once
    Array* keys = dictionary->allKeys();
    ASSERT_EQ(keys->count(), 2u);
    // Replacing a value neither adds a second key nor moves this one. The order of insertion and
    // that of the alphabet agree here, so the test does not tell them apart.
    EXPECT_EQ(keys->objectAtIndexAs<String>(0)->text(), "k");
    // The second probe survives this, held by the pool, and dies in the drain below.
    dictionary->removeObjectForKey("k");
    dictionary->release();
    AutoreleasePool::shared().drain();
    EXPECT_EQ(deaths, 2);
}

TEST(StringValue, IntegerReadingOfText) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading blanks and one sign are accepted, reading stops at the first character that is no
    // digit, and no digits at all give 0. Values out of range are clamped, and 0012 is decimal 12,
    // not octal 10.
    const std::vector<Case> cases = {
        {"42", 42},       {"  -7", -7},         {"+3x", 3},    {"", 0}, {"abc", 0},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"0012", 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(String::create(c.text)->intValue(), c.value) << '"' << c.text << '"';
    }
    AutoreleasePool::shared().drain();
}

// The Java host sets the process locale from the environment, and a German or French one makes
// the C library read "0.5" as 0. Property lists write their numbers with a point, always.
TEST(StringValue, FractionsReadTheSameInAnyLocale) {
    // A null name only asks for the current locale. The text is copied because later setlocale
    // calls may overwrite it.
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma = nullptr;
    // The names differ between systems; the first one installed is used, and a failed attempt
    // changes nothing.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = name;
            break;
        }
    }
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma is installed";
    struct Case {
        const char* text;
        double value;
    };
    // The comma case reads as 0 although the comma is this locale's decimal sign: reading stops
    // there, after the zero.
    const std::vector<Case> cases = {{"0.5", 0.5}, {"  1.25", 1.25}, {"-0.75s", -0.75}, {"+2.5", 2.5}, {"3", 3.0},
                                     {"1e-2", 0.01}, {"", 0.0}, {"abc", 0.0}, {"+-1", 0.0}, {"0,5", 0.0}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(String::create(c.text)->doubleValue(), c.value) << '"' << c.text << "\" in " << comma;
    }
    // The locale belongs to the whole process, so later tests would inherit the comma. The checks
    // above are EXPECTs, which do not leave the test before this line.
    std::setlocale(LC_NUMERIC, saved.c_str());
    AutoreleasePool::shared().drain();
}

}  // namespace
