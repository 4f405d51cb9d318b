// The host bridge with no Java VM, as in headless runs: every text is its key, measurements are
// -1.0, events and the memory report are skipped, and nothing is logged. This binary does not
// link libjvm.
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "jni/JniFacility.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "services/UtilsJNIFunctions.h"

namespace {

// The log capture is a member, so it covers the whole test body, and TearDown then requires it to
// be empty. A test here can therefore fail through a log line alone, even when all its own
// expectations hold.
class NoHost : public testing::Test {
protected:
    // The precondition of every test here: with a VM in the process the bridge would have a host
    // to ask and the fallbacks would not be reached.
    void SetUp() override { ASSERT_EQ(engine::jni::javaVM(), nullptr); }
    void TearDown() override {
        EXPECT_TRUE(capture.messages().empty()) << "the game without a host must not flood the log";
        engine::AutoreleasePool::shared().drain();
    }
    engine::LogCapture capture;
};

TEST_F(NoHost, EveryTextIsItsKey) {
    EXPECT_EQ(UtilsJNIFunctions::getLocalString("kGameComplexityHard"), "kGameComplexityHard");
    // The literal is split before the e because e is a hex digit and would otherwise be read as
    // part of the \x9F escape.
    EXPECT_EQ(UtilsJNIFunctions().getLocalString("Gr\xC3\xBC\xC3\x9F" "e"), "Gr\xC3\xBC\xC3\x9F" "e");
    // A null key has no text to fall back to, so it gives an empty string.
    EXPECT_EQ(UtilsJNIFunctions::getLocalString(nullptr), "");
    EXPECT_EQ(QVCLocalizabaleString::create()->getStringForKey("TapToStart"), "TapToStart");

    EXPECT_EQ(QVCGameUtils::getOptionTextForComplexity(kGameComplexityEasy), "kGameComplexityEasy");
    EXPECT_EQ(QVCGameUtils::getOptionTextForDrawMode(kGameDrawModeDrawOnly), "kGameDrawModeDrawOnly");
    EXPECT_EQ(QVCGameUtils::getOptionTextTwisterMode(kGameTwisterDisabled), "kGameTwisterDisabled");
    EXPECT_EQ(QVCGameUtils::getOptionTextGameWinTypeDetails(kGameRounds10), "kGameRounds10");
    EXPECT_EQ(QVCGameUtils::getOptionTextGameWinConditionType(kGameWinConditionRounds), "kGameWinConditionRounds");
    EXPECT_EQ(QVCGameUtils::getOptionTextSinglePlayerMode(kGameMode2Players), "kGameMode2Players");
}

TEST_F(NoHost, AValueWithoutALabelKeyGivesAnEmptyLabel) {
    // The casts make values no option uses. Without a key there is nothing to look up, so the
    // label is empty and not some neighbouring option's text.
    EXPECT_EQ(QVCGameUtils::getOptionTextForComplexity(static_cast<GameComplexity>(0)), "");
    EXPECT_EQ(QVCGameUtils::getOptionTextGameWinTypeDetails(static_cast<GameTypeDetails>(4)), "");
    EXPECT_EQ(QVCGameUtils::getOptionTextSinglePlayerMode(static_cast<GameSinglePlayerMode>(3)), "");
}

TEST_F(NoHost, MeasurementsAreMinusOneAndTextSizesAreBuiltFromThem) {
    EXPECT_EQ(UtilsJNIFunctions::getTextRequiredWidth("Quick play", 20.25f), -1.0f);
    EXPECT_EQ(UtilsJNIFunctions::getTextRequiredHeight("Quick play", 20.25f), -1.0f);
    const std::string text = "Quick play";
    // A constraint of width 0 means no wrapping, so the two failed measurements come straight
    // through as the size.
    EXPECT_EQ(QVCGameUtils::getSizeForText(&text, 20.25f, {0, 0}), engine::Size(-1.0f, -1.0f));
    // ceil(-1 / 200) lines is none.
    EXPECT_EQ(QVCGameUtils::getSizeForText(&text, 20.25f, {200, 50}), engine::Size(200.0f, 0.0f));
}

// There is nothing to compare in the body: the test passes if each call returns and TearDown finds
// the log still empty.
TEST_F(NoHost, EventsAndTheMemoryReportAreSkipped) {
    UtilsJNIFunctions::printMemInfo();
    UtilsJNIFunctions::eventGameStarted(kGameMode4Players, kGameTwisterEnabled, kGameScore500,
                                        kGameWinConditionScore, kGameComplexityHard, kGameDrawModeDrawAndPlay);
    UtilsJNIFunctions::eventGameWon();
    UtilsJNIFunctions::eventGameLost();
    UtilsJNIFunctions::eventGameQuit();
    UtilsJNIFunctions::eventGameHelp();
}

}  // namespace
