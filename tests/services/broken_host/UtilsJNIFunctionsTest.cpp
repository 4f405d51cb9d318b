// The host bridge against host classes that throw or lack methods, in a VM with checked JNI:
// every call clears and logs the exception, takes its fallback and leaves nothing pending.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/TestJavaVm.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "jni/JniFacility.h"
#include "services/QVCGameUtils.h"
#include "services/UtilsJNIFunctions.h"

namespace {

using testing::HasSubstr;
using testing::StartsWith;

// Each test makes bridge calls that fail on the Java side and compares two things, the fallback
// value the caller receives and the line that was logged. The teardown then checks the third part
// of the contract, that no exception is left pending on this thread.
class BrokenHost : public testing::Test {
protected:
    void SetUp() override {
        env = engine::jni::currentEnv();
        ASSERT_NE(env, nullptr);
    }
    // The check comes before the clear, because clearing first would hide the failure. Clearing
    // afterwards keeps one test's pending exception from breaking the JNI calls of the next.
    void TearDown() override {
        EXPECT_FALSE(env->ExceptionCheck()) << "a host call left an exception pending";
        env->ExceptionClear();
        engine::AutoreleasePool::shared().drain();
    }
    JNIEnv* env = nullptr;
};

TEST_F(BrokenHost, AThrowingTextLookupGivesTheKey) {
    engine::LogCapture capture;
    EXPECT_EQ(UtilsJNIFunctions::getLocalString("kGameComplexityHard"), "kGameComplexityHard");
    // Option labels are fetched through the same lookup, so they inherit its fallback and add a
    // second log line of their own.
    EXPECT_EQ(QVCGameUtils::getOptionTextForComplexity(kGameComplexityEasy), "kGameComplexityEasy");
    ASSERT_EQ(capture.messages().size(), 2u);
    EXPECT_EQ(capture.messages()[0],
              "JNI: getLocalString: java.lang.IllegalStateException: no texts for kGameComplexityHard");
}

TEST_F(BrokenHost, AThrowingOrMissingMeasurementGivesMinusOne) {
    engine::LogCapture capture;
    EXPECT_EQ(UtilsJNIFunctions::getTextRequiredWidth("Play", 18.0f), -1.0f);
    // The two measurements fail differently: the width method exists and throws, while the height
    // method is not found at all. Both must end in the same -1.0.
    EXPECT_EQ(UtilsJNIFunctions::getTextRequiredHeight("Play", 18.0f), -1.0f);
    // Asserted before the messages are indexed, since a missing line would make the access below
    // go out of range.
    ASSERT_EQ(capture.messages().size(), 2u);
    EXPECT_EQ(capture.messages()[0], "JNI: getTextRequiredWidth: java.lang.ArithmeticException: no font");
    EXPECT_THAT(capture.messages()[1],
                StartsWith("JNI: static method org/spectra/host/UtilsJNIFunctions.getTextRequiredHeight"
                           "(Ljava/lang/String;F)F not found: java.lang.NoSuchMethodError"));
    const std::string text = "Play";
    // Asked only after the log has been checked, because it measures the text again. Without a
    // wrapping width it passes both fallbacks on unchanged.
    EXPECT_EQ(QVCGameUtils::getSizeForText(&text, 18.0f, {0, 0}), engine::Size(-1.0f, -1.0f));
}

TEST_F(BrokenHost, ThrowingOrMissingEventsAreClearedAndSkipped) {
    engine::LogCapture capture;
    UtilsJNIFunctions::printMemInfo();
    // Seven things fail in this one call: six label lookups and then the event itself. A failed
    // label does not stop the event from being tried.
    UtilsJNIFunctions::eventGameStarted(kGameMode4Players, kGameTwisterEnabled, kGameScore500,
                                        kGameWinConditionScore, kGameComplexityHard, kGameDrawModeDrawAndPlay);
    UtilsJNIFunctions::eventGameWon();
    UtilsJNIFunctions::eventGameHelp();
    const std::vector<std::string>& lines = capture.messages();
    // An Error thrown by the host is caught in the same way as an ordinary exception.
    EXPECT_THAT(lines, testing::Contains("JNI: printMemInfo: java.lang.OutOfMemoryError: pretend"));
    EXPECT_THAT(lines, testing::Contains("JNI: logGameStart: java.lang.IllegalStateException: analytics down"));
    // A missing method is logged with its class, name and signature. Only the start of the line is
    // compared, so the Java error text after it may vary.
    EXPECT_THAT(lines, testing::Contains(StartsWith("JNI: static method org/spectra/host/SpectraActivity.logGameWonEvent()V not found")));
    EXPECT_THAT(lines, testing::Contains(StartsWith("JNI: static method org/spectra/host/SpectraActivity.logGameOnHelpEvent()V not found")));
    // The six labels were asked for (and fell back to their keys) before the event was sent.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("JNI: getLocalString: "); }),
              6);
}

}  // namespace
