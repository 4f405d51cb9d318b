// The host bridge against the real Java host (English texts) in a VM with checked JNI: texts by
// key, measurements, the analytics line of a started match, the memory report, and a long run
// of label building that leaves no local reference behind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestJavaVm.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "jni/JniFacility.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "services/UtilsJNIFunctions.h"

namespace {

namespace jni = engine::jni;

// Every test calls the bridge on the thread whose environment SetUp fetched, and TearDown checks
// that no Java exception is pending there. Analytics output builds up over the process, so each
// test sees only the lines added since its own SetUp.
class Host : public testing::Test {
protected:
    void SetUp() override {
        env = jni::currentEnv();
        ASSERT_NE(env, nullptr);
        // Taken before the test sends anything; analyticsLines() later cuts off this many lines
        // from the front.
        linesBefore_ = testvm::flushedAnalyticsLines(kHostActivityClass).size();
    }
    void TearDown() override {
        EXPECT_FALSE(env->ExceptionCheck()) << "a host call left an exception pending";
        env->ExceptionClear();
        engine::AutoreleasePool::shared().drain();
    }

    // The analytics lines this test added, once the host has written what it was given.
    std::vector<std::string> analyticsLines() {
        std::vector<std::string> lines = testvm::flushedAnalyticsLines(kHostActivityClass);
        // With 6 lines before and 8 now, the first 6 are erased and 2 remain. The min keeps the
        // erase inside the vector should fewer lines come back than were counted.
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(linesBefore_, lines.size())));
        return lines;
    }

    JNIEnv* env = nullptr;

private:
    std::size_t linesBefore_ = 0;
};

TEST_F(Host, TextsComeFromTheHostByKey) {
    EXPECT_EQ(UtilsJNIFunctions::getLocalString("kGameComplexityHard"), "Hard");
    EXPECT_EQ(UtilsJNIFunctions().getLocalString("kGameMode4Players"), "4 players");
    // The localisation object and the option label helpers lead to the same host texts as the
    // direct lookup.
    EXPECT_EQ(QVCLocalizabaleString::create()->getStringForKey("kGameScore500"), "500 points");
    EXPECT_EQ(QVCGameUtils::getOptionTextForDrawMode(kGameDrawModeDrawOnly), "Draw only");
    EXPECT_EQ(QVCGameUtils::getOptionTextGameWinTypeDetails(kGameRounds10), "10 rounds");
    EXPECT_EQ(QVCGameUtils::getOptionTextForComplexity(static_cast<GameComplexity>(7)), "")
        << "a value without a key is not sent to the host";
    EXPECT_EQ(UtilsJNIFunctions::getLocalString(nullptr), "") << "the host answers a null key with \"\"";
}

// The host answers an unknown key with the key, so such a key makes the round trip through
// modified UTF-8 in both directions: two-, three- and four-byte characters (the last one a
// surrogate pair on the Java side).
TEST_F(Host, TextsCrossTheBridgeUnchanged) {
    // Modified UTF-8 carries the last character as two three-byte surrogates, not as the four
    // bytes written here, so the bridge has to convert in both directions for the strings to
    // match.
    const std::string key = "kUnknown \xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80 end";
    EXPECT_EQ(UtilsJNIFunctions::getLocalString(key.c_str()), key);
}

TEST_F(Host, MeasurementsGrowWithTheTextAndTheFontSize) {
    const float shortWidth = UtilsJNIFunctions::getTextRequiredWidth("Play", 18.0f);
    const float longWidth = UtilsJNIFunctions::getTextRequiredWidth("Play a quick match", 18.0f);
    const float largerWidth = UtilsJNIFunctions::getTextRequiredWidth("Play", 36.0f);
    EXPECT_GT(shortWidth, 0.0f);
    EXPECT_GT(longWidth, shortWidth);
    // Doubling the font size from 18 to 36 must double the width; the small tolerance allows for
    // float rounding.
    EXPECT_NEAR(largerWidth, 2 * shortWidth, 0.01f) << "unhinted advances scale with the size";

    const float height = UtilsJNIFunctions::getTextRequiredHeight("Play", 18.0f);
    const float largerHeight = UtilsJNIFunctions::getTextRequiredHeight("Play", 36.0f);
    // Bounds and not an exact value, because the height depends on the font: for size 18 it must
    // lie between 16.2 and 27.
    EXPECT_GT(height, 18.0f * 0.9f);
    EXPECT_LT(height, 18.0f * 1.5f);
    EXPECT_GT(largerHeight, height);
    EXPECT_EQ(UtilsJNIFunctions::getTextRequiredWidth("", 18.0f), 0.0f);
    // Measuring the same non-ASCII text twice must give the same result.
    EXPECT_EQ(UtilsJNIFunctions::getTextRequiredWidth("Gr\xC3\xBC\xC3\x9F" "e", 18.0f),
              UtilsJNIFunctions::getTextRequiredWidth("Gr\xC3\xBC\xC3\x9F" "e", 18.0f));
}

TEST_F(Host, TextSizeIsTheHostsMeasurementOrItWrappedToTheConstraint) {
    const std::string text = "Reach 500 points to take the match.";
    const float width = UtilsJNIFunctions::getTextRequiredWidth(text.c_str(), 20.25f);
    const float height = UtilsJNIFunctions::getTextRequiredHeight(text.c_str(), 20.25f);
    // Makes sure the text has a real width before it is divided into lines below.
    ASSERT_GT(width, 100.0f);

    // With a constraint width of 0 the text is not wrapped, and the host's two measurements are
    // the size, without the extra line spacing used when wrapping.
    EXPECT_EQ(QVCGameUtils::getSizeForText(&text, 20.25f, {0, 0}), engine::Size(width, height));
    EXPECT_EQ(QVCGameUtils::getSizeForText(&text, 20.25f, {0, 999}), engine::Size(width, height))
        << "the constraint's height is not used";

    // The text is 2.5 times as wide as the constraint, and a started line counts as a whole one,
    // so 2.5 is rounded up to 3.
    const float narrow = width / 2.5f;  // three lines
    const engine::Size wrapped = QVCGameUtils::getSizeForText(&text, 20.25f, {narrow, 0});
    EXPECT_EQ(wrapped.width, narrow);
    // Each line takes 1.5 times the measured height, so three lines come to 4.5 times that height.
    // Compared with float tolerance because the multiplications may round differently.
    EXPECT_FLOAT_EQ(wrapped.height, height * 1.5f * 3);
    // A quarter of a line still counts as one. The width returned is the constraint's, not the
    // narrower text's, and the constraint's height of 10 again plays no part.
    const engine::Size wide = QVCGameUtils::getSizeForText(&text, 20.25f, {width * 4, 10});
    EXPECT_EQ(wide, engine::Size(width * 4, height * 1.5f));
}

TEST_F(Host, AStartedMatchSendsItsSixLabelsInTheHostsOrder) {
    // The arguments are not in the order of the labels sent: the player count comes first here but
    // is the fifth label, while the points target, third here, is the first.
    UtilsJNIFunctions::eventGameStarted(kGameMode4Players, kGameTwisterEnabled, kGameScore500,
                                        kGameWinConditionScore, kGameComplexityHard, kGameDrawModeDrawAndPlay);
    // The second match uses other options throughout, so a label fixed to one value would show.
    // The 7 has no key and must still take its place in the list, or the later labels would move
    // up.
    UtilsJNIFunctions::eventGameStarted(kGameMode2Players, kGameTwisterDisabled, static_cast<GameTypeDetails>(7),
                                        kGameWinConditionRounds, kGameComplexityEasy, kGameDrawModeDrawOnly);
    UtilsJNIFunctions::eventGameWon();
    UtilsJNIFunctions::eventGameLost();
    UtilsJNIFunctions::eventGameQuit();
    UtilsJNIFunctions::eventGameHelp();

    // The expected text is put together from single lookups and then checked against a literal,
    // which separates a changed host text from labels sent in the wrong order.
    std::string expected = "\"options\":[";
    for (const char* key : {"kGameScore500", "kGameWinConditionScore", "kGameTwisterEnabled", "kGameComplexityHard",
                            "kGameMode4Players", "kGameDrawModeDrawAndPlay"}) {
        // A comma goes before each label except the one right after the opening bracket.
        if (expected.back() != '[') expected += ',';
        expected += '"' + UtilsJNIFunctions::getLocalString(key) + '"';
    }
    expected += ']';
    EXPECT_EQ(expected, "\"options\":[\"500 points\",\"Points\",\"On\",\"Hard\",\"4 players\",\"Draw and play\"]");

    const std::vector<std::string> lines = analyticsLines();
    // Two starts and four single events make six lines. Asserted, because the lines are indexed
    // below.
    ASSERT_EQ(lines.size(), 6u) << testing::PrintToString(lines);
    // Compared only up to the time field, whose value differs on each run.
    EXPECT_THAT(lines[0], testing::StartsWith("{\"event\":\"gameStart\"," + expected + ",\"time\":"));
    EXPECT_THAT(lines[1], testing::StartsWith("{\"event\":\"gameStart\",\"options\":[\"\",\"Rounds\",\"Off\",\"Easy\","
                                              "\"2 players\",\"Draw only\"],"))
        << "a value without a key is sent as an empty label";
    EXPECT_THAT(lines[2], testing::StartsWith("{\"event\":\"gameWon\",\"options\":{},"));
    EXPECT_THAT(lines[3], testing::StartsWith("{\"event\":\"gameLost\","));
    EXPECT_THAT(lines[4], testing::StartsWith("{\"event\":\"gameQuit\","));
    EXPECT_THAT(lines[5], testing::StartsWith("{\"event\":\"gameHelp\","));
}

TEST_F(Host, TheMemoryReportIsPrintedByTheHost) {
    // Has to exist before the report is requested, since it only collects what is printed while it
    // is alive.
    testvm::StdoutCapture capture;
    UtilsJNIFunctions::printMemInfo();
    const std::string printed = capture.finish();
    EXPECT_THAT(printed, testing::HasSubstr("memory: heap used "));
    EXPECT_THAT(printed, testing::HasSubstr("memory: resident "));
}

TEST_F(Host, AHundredThousandLabelLookupsLeaveNoLocalReferenceBehind) {
    // The baseline for the comparison at the end. It is taken before the first lookup, so anything
    // the loops leave behind counts as a difference.
    const long before = testvm::localReferenceCount();
    // Wrong results are counted and checked once after the loops, so a broken lookup gives one
    // failure and not a hundred thousand.
    std::size_t wrong = 0;
    for (int i = 0; i < 100000; ++i) {
        if (QVCGameUtils::getOptionTextSinglePlayerMode(kGameMode4Players) != "4 players") ++wrong;
        // True at 999, 1999 and so on up to 99999, so the pool is emptied 100 times, the last time
        // on the final turn.
        if (i % 1000 == 999) engine::AutoreleasePool::shared().drain();  // one frame's worth
    }
    // The second loop covers the heavier paths: each turn sends an event with six labels and
    // measures a text, so a reference kept anywhere along them would add up a thousand times.
    for (int i = 0; i < 1000; ++i) {
        UtilsJNIFunctions::eventGameStarted(kGameMode4Players, kGameTwisterEnabled, kGameScore500,
                                            kGameWinConditionScore, kGameComplexityHard, kGameDrawModeDrawAndPlay);
        const std::string text = "Quick play";
        // The narrow width of 40 selects the wrapping branch. A failed measurement of -1.0 could
        // not give a positive height there, so it would be counted as wrong.
        if (QVCGameUtils::getSizeForText(&text, 18.0f, {40, 0}).height <= 0.0f) ++wrong;
        engine::AutoreleasePool::shared().drain();
    }
    EXPECT_EQ(wrong, 0u);
    // Must be exactly equal: a single reference kept per lookup would already leave 100000 more
    // than before.
    EXPECT_EQ(testvm::localReferenceCount(), before);
    // Every start must have been written, so none was lost or doubled under load.
    EXPECT_EQ(analyticsLines().size(), 1000u);
}

}  // namespace
