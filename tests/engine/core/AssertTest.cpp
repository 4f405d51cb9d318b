// The project assertion: a broken invariant prints its text and stops the program.
#include <gtest/gtest.h>

#include "engine/core/Assert.h"

namespace {

TEST(AssertDeathTest, PrintsTheTextAndAborts) {
    EXPECT_DEATH(ENGINE_ASSERT(1 == 2, "the computer's played card is missing"),
                 "the computer's played card is missing");
}

}  // namespace
