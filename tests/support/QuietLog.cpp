// The game writes a debug line for every decision; tests read them through LogCapture, so the
// console keeps only warnings and errors. Linked into the test binaries that ask for it.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

class QuietLog : public ::testing::Environment {
public:
    void SetUp() override { engine::log::setThreshold(engine::LogLevel::Warning); }
};

const auto* const kQuietLog = ::testing::AddGlobalTestEnvironment(new QuietLog);

}  // namespace
