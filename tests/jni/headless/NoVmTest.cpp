// With no Java VM, as in headless runs and the simulator: every lookup fails at once, quietly,
// and the string helpers give empty results. This binary does not link libjvm at all.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "jni/JniFacility.h"

namespace {

namespace jni = engine::jni;

TEST(JniWithoutVm, EveryLookupFailsWithoutALogLine) {
    engine::LogCapture capture;
    ASSERT_EQ(jni::javaVM(), nullptr);
    EXPECT_EQ(jni::currentEnv(), nullptr);
    const char* const lookups[][3] = {
        {"org/spectra/host/UtilsJNIFunctions", "printMemInfo", "()V"},
        {"org/spectra/host/Activity", "getLocalString", "(Ljava/lang/String;)Ljava/lang/String;"},
        {"org/spectra/host/UtilsJNIFunctions", "getTextRequiredWidth", "(Ljava/lang/String;F)F"},
        {nullptr, nullptr, nullptr},
    };
    for (const auto& lookup : lookups) {
        jni::StaticMethod method = jni::findStaticMethod(lookup[0], lookup[1], lookup[2]);
        EXPECT_FALSE(method);
        EXPECT_EQ(method.env, nullptr);
        EXPECT_FALSE(method.classRef);
    }
    EXPECT_TRUE(capture.messages().empty()) << "the game without a host must not flood the log";
}

TEST(JniWithoutVm, StringHelpersAndExceptionClearingDoNothing) {
    EXPECT_FALSE(jni::newJavaString(nullptr, "kGameQuit"));
    EXPECT_EQ(jni::fromJavaString(nullptr, nullptr), "");
    EXPECT_FALSE(jni::clearPendingException(nullptr, "call"));
}

TEST(JniWithoutVm, TheLoadHookRefusesANullVm) {
    engine::LogCapture capture;
    EXPECT_EQ(jni::onLoad(nullptr), JNI_ERR);
    EXPECT_EQ(jni::javaVM(), nullptr);
    EXPECT_EQ(capture.messages().size(), 1u);
}

}  // namespace
