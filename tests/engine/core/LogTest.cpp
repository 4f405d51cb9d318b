// The log facility: verbatim capture, the switched-off threshold, nested captures.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Checks that a capture keeps formatted text unchanged, that a switched-off log does not even
// evaluate its arguments, and that of two nested captures the inner one takes the messages. The
// threshold is global state, so the test that changes it sets it again at its end. Captures work
// by scope: the end of the inner one hands recording back to the outer.
TEST(Log, CaptureRecordsMessagesVerbatim) {
    LogCapture capture;
    ENGINE_LOG("indexOfCardsInPile.count:%d\n", 108);
    ENGINE_LOG("\n Added the card info to Cards Discarded");
    ENGINE_LOG_ERROR("%s", "ERROR: Invalide game complexity mode");
    ASSERT_EQ(capture.messages().size(), 3u);
    EXPECT_EQ(capture.messages()[0], "indexOfCardsInPile.count:108\n");
    EXPECT_TRUE(capture.contains("\n Added the card info to Cards Discarded"));
    EXPECT_EQ(capture.countOf("ERROR: Invalide game complexity mode"), 1u);
}

TEST(Log, SwitchedOffDropsMessagesBeforeFormatting) {
    engine::log::setThreshold(LogLevel::Off);
    EXPECT_FALSE(engine::log::enabled(LogLevel::Error));
    int formatted = 0;
    // Counts how often the argument is evaluated. Zero afterwards shows that the macro tests the
    // threshold before it touches its arguments.
    auto sideEffect = [&] { return ++formatted; };
    ENGINE_LOG("%d", sideEffect());
    EXPECT_EQ(formatted, 0);
    {
        LogCapture capture;  // a capture listens whatever the threshold
        ENGINE_LOG("seen");
        EXPECT_TRUE(capture.contains("seen"));
    }
    EXPECT_EQ(engine::log::threshold(), LogLevel::Off);
    engine::log::setThreshold(LogLevel::Debug);
}

TEST(Log, NestedCapturesRecordInTheInnermost) {
    LogCapture outer;
    {
        LogCapture inner;
        ENGINE_LOG("inner");
        EXPECT_TRUE(inner.contains("inner"));
    }
    ENGINE_LOG("outer");
    EXPECT_FALSE(outer.contains("inner"));
    EXPECT_TRUE(outer.contains("outer"));
}

}  // namespace
