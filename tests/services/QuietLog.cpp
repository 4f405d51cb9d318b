// Debug lines are for LogCapture; the console keeps only warnings and errors.
#include <gtest/gtest.h>

#include "engine/Log.h"

namespace {

class QuietLog : public ::testing::Environment {
public:
    void SetUp() override { engine::log::setThreshold(engine::LogLevel::Warning); }
};

const auto* const kQuietLog = ::testing::AddGlobalTestEnvironment(new QuietLog);

}  // namespace
