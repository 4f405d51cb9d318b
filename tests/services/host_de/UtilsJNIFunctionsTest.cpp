// The host bridge against the real Java host started in German (-Dspectra.lang=de): texts with
// characters beyond ASCII arrive as UTF-8, and the analytics labels are the German ones.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/TestJavaVm.h"
#include "engine/core/AutoreleasePool.h"
#include "jni/JniFacility.h"
#include "services/QVCGameUtils.h"
#include "services/QVCLocalizabaleString.h"
#include "services/ScoreHeadingFormat.h"
#include "services/UtilsJNIFunctions.h"

namespace {

namespace jni = engine::jni;

// The tests look only at what comes back from a host that runs in German, so no state has to be
// prepared. The teardown fetches the environment anew each time and checks that no exception is
// left pending.
class GermanHost : public testing::Test {
protected:
    void TearDown() override {
        JNIEnv* env = jni::currentEnv();
        // A fatal failure here leaves TearDown, so the null environment is not used on the next
        // line.
        ASSERT_NE(env, nullptr);
        EXPECT_FALSE(env->ExceptionCheck());
        engine::AutoreleasePool::shared().drain();
    }
};

TEST_F(GermanHost, TextsAreGermanAndArriveAsUtf8) {
    EXPECT_EQ(UtilsJNIFunctions::getLocalString("kGameComplexityHard"), "Schwer");
    EXPECT_EQ(QVCGameUtils::getOptionTextForDrawMode(kGameDrawModeDrawAndPlay), "Ziehen und spielen");
    EXPECT_EQ(QVCLocalizabaleString::create()->getStringForKey("kGameTipComplexityEasy"),
              "Gem\xC3\xBCtliche Gegner, die gern die Farbe bedienen.");
    // The literal is split after \xA4 because the c that follows is a hex digit and would be taken
    // into the escape. The r after \xBC is not one, so no split is needed there.
    EXPECT_EQ(UtilsJNIFunctions::getLocalString("TapToStart"), "Tippen f\xC3\xBCr die n\xC3\xA4" "chste Runde");
}

TEST_F(GermanHost, AScoreHeadingIsFilledFromTheGermanText) {
    // The heading is made in two steps, the host's text as a format and then the number put into
    // it, so the German wording decides where 500 appears.
    const std::string format = UtilsJNIFunctions::getLocalString("GameScoreTitleWonScore");
    EXPECT_EQ(fillScoreHeading(format, 500), "Runde gewonnen! Gespielt wird auf 500 Punkte");
}

TEST_F(GermanHost, AStartedMatchSendsTheGermanLabels) {
    UtilsJNIFunctions::eventGameStarted(kGameMode4Players, kGameTwisterEnabled, kGameScore500,
                                        kGameWinConditionScore, kGameComplexityHard, kGameDrawModeDrawAndPlay);
    // The flush is called directly through JNI; (J)Z means it takes a long and returns a boolean.
    jni::StaticMethod flush = jni::findStaticMethod(kHostActivityClass, "flushAnalytics", "(J)Z");
    ASSERT_TRUE(flush);
    jvalue timeout{};
    // A jvalue is a union, so the argument must go into j, the member that matches the J in the
    // signature.
    timeout.j = 10000;
    // The result must be true before the file is read, otherwise the event might not be in it yet.
    ASSERT_TRUE(flush.env->CallStaticBooleanMethodA(flush.classRef.get(), flush.methodId, &timeout));
    ASSERT_FALSE(jni::clearPendingException(flush.env, "flushAnalytics"));

    std::ifstream file(testvm::analyticsPath());
    std::string last;
    // Keeps only the last line, the newest event, so lines from earlier in this process do not
    // matter.
    for (std::string line; std::getline(file, line);) last = line;
    EXPECT_THAT(last, testing::HasSubstr("\"options\":[\"500 Punkte\",\"Punkten\",\"An\",\"Schwer\",\"4 Spieler\","
                                         "\"Ziehen und spielen\"]"));
}

}  // namespace
