// The toolkit's base node: the device's scale per family, scaled sizes and boxes, the animation
// list and its comma splitting.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Value.h"
#include "engine/core/FileUtils.h"
#include "rules/QVCString.h"
#include "tests/support/ScreenFixture.h"
#include "ui/QVUIObject.h"

namespace {

using testsupport::ScreenFixture;

// The base node alone: its initialiser is for subclasses.
struct PlainObject : QVUIObject {
    // Defined inside the struct so that the lambda has a subclass's access to init(); it takes a
    // PlainObject& because C++ allows protected access only through the derived type.
    static QVUIObject* create() {
        return engine::createInitialised<PlainObject>([](PlainObject& object) { return object.init(); });
    }
};

QVUIObject* makeObject() { return PlainObject::create(); }

// One window size with the factors it must give. The node's own scale after init() is checked
// against `plain` as well, so the two expectations cover three results.
struct ScaleCase {
    engine::Size window;
    float adjusted;  // getFinalScaleFactor(true)
    float plain;     // getFinalScaleFactor(false)
};

class FinalScaleFactor : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FinalScaleFactor, AdjustsOnlyTheFamiliesDrawnForTheOthers) {
    // The fixture comes first: the factor depends on the window it sets up, and makeObject() below
    // applies that factor during init().
    ScreenFixture fixture(GetParam().window);
    EXPECT_FLOAT_EQ(QVUIObject::getFinalScaleFactor(true), GetParam().adjusted);
    EXPECT_FLOAT_EQ(QVUIObject::getFinalScaleFactor(false), GetParam().plain);
    // The base initialisation scales the node by the unadjusted factor.
    EXPECT_FLOAT_EQ(makeObject()->getScale(), GetParam().plain);
}

// At 400x300 the ratios to 480x320 are 0.833 across and 0.9375 down; the smaller is expected, and
// the adjusted factor is its distance from a half, 0.333. 480x320 follows the same rule: |0.5 - 1|
// = 0.5. 1280x960 is 0.625 of 2048x1536 both ways, and there the adjustment changes nothing.
INSTANTIATE_TEST_SUITE_P(Families, FinalScaleFactor,
                         ::testing::Values(ScaleCase{{480, 320}, 0.5f, 1.0f}, ScaleCase{{960, 640}, 1.0f, 1.0f},
                                           ScaleCase{{1024, 768}, 0.5f, 1.0f}, ScaleCase{{2048, 1536}, 1.0f, 1.0f},
                                           // s above 0.5 on the small family: |0.5 - s| grows with s
                                           ScaleCase{{400, 300}, 400.0f / 480.0f - 0.5f, 400.0f / 480.0f},
                                           ScaleCase{{1280, 960}, 0.625f, 0.625f}));

// At scale 0.5 the 100x50 content measures 50x25, while the box applies the scale once more and
// measures 25x12.5. Its origin is the position less half of that: 200 - 12.5 = 187.5 and 100 -
// 6.25 = 93.75.
TEST(UIObjectTest, AdjustedBoundingBoxScalesTwiceAndCentresOnThePosition) {
    ScreenFixture fixture;
    QVUIObject* node = makeObject();
    node->setContentSize({100, 50});
    node->setScale(0.5f);
    node->setPosition(200, 100);
    EXPECT_EQ(node->adjustedBoundingBox(), engine::Rect(187.5f, 93.75f, 25.0f, 12.5f));
    EXPECT_EQ(node->adjustedContentSize(), engine::Size(50, 25));
}

TEST(UIObjectTest, AdditionalSizeIsHowFarTheScaledContentOverhangsTheWindow) {
    ScreenFixture fixture({480, 320});
    QVUIObject* node = makeObject();
    // Set by hand so that the overhang below is plain subtraction, whatever factor init() gave:
    // 580 - 480 = 100 and 330 - 320 = 10. Content that fits exactly overhangs by zero.
    node->setScale(1.0f);
    node->setContentSize({480, 320});
    EXPECT_EQ(node->getAdditionalWidth(), 0.0f);
    EXPECT_EQ(node->getAdditionalHeight(), 0.0f);
    node->setContentSize({580, 330});
    EXPECT_EQ(node->getAdditionalWidth(), 100.0f);
    EXPECT_EQ(node->getAdditionalHeight(), 10.0f);
}

// Copies the pieces into plain strings, so the result stays valid after the autoreleased array and
// its elements are drained.
std::vector<std::string> pieces(const std::string& text) {
    std::vector<std::string> out;
    const engine::Array* array = componentSeparateForString(text);
    for (std::size_t i = 0; i < array->count(); ++i) out.push_back(array->objectAtIndexAs<QVCString>(i)->getString());
    return out;
}

// The free functions make autoreleased objects; the pool drains after each test.
class UIObjectFunctions : public ::testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::shared().drain(); }
};

// A text with n commas gives n + 1 pieces, so the empty text gives one empty piece and a lone
// comma gives two. Dropping empties would shift the later pieces to other indices.
TEST_F(UIObjectFunctions, CommaSplittingKeepsEveryEmptyPiece) {
    const struct {
        const char* text;
        std::vector<std::string> expected;
    } cases[] = {
        {"10,11,12", {"10", "11", "12"}}, {"7", {"7"}},        {"", {""}},
        {"1,,2", {"1", "", "2"}},         {"5,", {"5", ""}},   {",", {"", ""}},
    };
    // The quotes keep the empty text visible in a failure message.
    for (const auto& c : cases) EXPECT_EQ(pieces(c.text), c.expected) << '"' << c.text << '"';
}

// A missing key, a value that is not a string and a null dictionary all read as "". EXPECT_STREQ
// tells null from "", so this also pins that the result can be used as a C string without a null
// check.
TEST_F(UIObjectFunctions, ValueForKeyReadsTextsAndGivesEmptyForAnythingElse) {
    engine::Dictionary* entry = engine::Dictionary::create();
    entry->setObject(engine::String::create("0.5"), "delay");
    entry->setObject(engine::Dictionary::create(), "nested");
    EXPECT_STREQ(valueForKey("delay", entry), "0.5");
    EXPECT_STREQ(valueForKey("missing", entry), "");
    EXPECT_STREQ(valueForKey("nested", entry), "");
    EXPECT_STREQ(valueForKey("delay", nullptr), "");
}

class AnimationListTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture.loadSheets();
        // The stream is a temporary, closed at the end of this statement, so the list is complete
        // on disk before a test reads it. Entry "gaps" has no delay and names a frame 99; "text"
        // and "empty" are the two malformed shapes.
        std::ofstream(fixture.folder / "test_animation.plist")
            << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
               "<key>one</key><dict><key>animationFrames</key><string>1</string>"
               "<key>delay</key><string>0.25</string><key>filenamePrefix</key><string>avatar_</string></dict>"
               "<key>gaps</key><dict><key>animationFrames</key><string>1,99</string>"
               "<key>filenamePrefix</key><string>avatar_</string></dict>"
               "<key>text</key><string>not a dictionary</string>"
               "<key>empty</key><dict/>"
               "</dict></plist>";
        engine::FileUtils::shared().addSearchPath(fixture.folder.string());
    }
    // Declared before `node` because members are constructed in this order: the node's init()
    // needs the fixture's window in place.
    ScreenFixture fixture;
    QVUIObject* node = makeObject();
};

// Checks the shipped list against the shipped sheets: a frame number without a picture would show
// up here as a null frame, since the loader itself still returns an animation in that case.
TEST_F(AnimationListTest, EveryAnimationOfTheGameLoadsWithAllItsFrames) {
    for (const char* name : {"card_pile_animation", "twister_protection_animation", "user_play_animation",
                             "other_play_animation"}) {
        engine::Animation* animation = node->loadPlistForAnimationWithName(name, "game_animation");
        ASSERT_NE(animation, nullptr) << name;
        EXPECT_GT(animation->delayPerUnit(), 0.0f) << name;
        ASSERT_GT(animation->frameCount(), 1u) << name;
        for (std::size_t i = 0; i < animation->frameCount(); ++i)
            EXPECT_NE(animation->frameAt(i), nullptr) << name << " frame " << i;
    }
}

TEST_F(AnimationListTest, OneNumberGivesOneFrameAndAMissingDelayIsZero) {
    engine::Animation* one = node->loadPlistForAnimationWithName("one", "test_animation");
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->frameCount(), 1u);
    EXPECT_FLOAT_EQ(one->delayPerUnit(), 0.25f);
    engine::Animation* gaps = node->loadPlistForAnimationWithName("gaps", "test_animation");
    ASSERT_NE(gaps, nullptr);
    EXPECT_EQ(gaps->delayPerUnit(), 0.0f);
    // The absent frame 99 keeps its place, so the count matches the numbers in the list and later
    // frames would keep their indices.
    ASSERT_EQ(gaps->frameCount(), 2u);
    EXPECT_NE(gaps->frameAt(0), nullptr);
    EXPECT_EQ(gaps->frameAt(1), nullptr);  // a frame the sheets lack is a gap, not a crash
}

// An empty dictionary is refused just like a string entry, and an unknown list file just like an
// unknown name: null comes back and the log names both the animation and the file.
TEST_F(AnimationListTest, MissingOrMalformedEntriesGiveNoAnimationAndSayWhich) {
    for (const auto& [name, file] : std::vector<std::pair<const char*, const char*>>{
             {"nothing", "test_animation"}, {"text", "test_animation"}, {"empty", "test_animation"},
             {"one", "no_such_list"}}) {
        // Cleared on each turn, or the first line, which is the same for all four cases, could be
        // satisfied by an earlier case's message.
        fixture.log.clear();
        EXPECT_EQ(node->loadPlistForAnimationWithName(name, file), nullptr) << name;
        EXPECT_TRUE(fixture.log.contains("\nanimationName Not found!!! ")) << name;
        EXPECT_TRUE(fixture.log.contains(std::string("animation \"") + name + "\" is missing from " + file +
                                         ".plist or is not a dictionary"))
            << name;
    }
}

}  // namespace
