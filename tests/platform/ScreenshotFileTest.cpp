// Screenshot files are written whole or not at all: a full disk is a failure with its reason, the
// old file stays as it was, and no temporary file is left beside it.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "PlatformTestSupport.h"

namespace {

using namespace platformtest;

platform::Screenshot noise(int w, int h) {
    platform::Screenshot shot(w, h);
    // Pixels that do not compress, so that the file is larger than the limit below.
    std::uint32_t state = 12345;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            state = state * 1664525u + 1013904223u;
            shot.set(x, y, {static_cast<std::uint8_t>(state >> 24), static_cast<std::uint8_t>(state >> 16),
                            static_cast<std::uint8_t>(state >> 8), 255});
        }
    }
    return shot;
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ScreenshotFile, WritesAPictureThatReadsBack) {
    const std::filesystem::path folder = scratchFolder("shot-file");
    const std::string path = (folder / "shot.png").string();
    std::ofstream(path) << "an older picture";
    const platform::Screenshot shot = noise(16, 8);
    ASSERT_TRUE(shot.savePng(path));
    const platform::Screenshot back = platform::Screenshot::loadPng(path);
    ASSERT_EQ(back.width(), 16);
    EXPECT_EQ(back.at(5, 3), shot.at(5, 3));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(folder);
}

TEST(ScreenshotFile, ADeviceThatIsFullIsAFailureWithItsReason) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    engine::LogCapture log;
    EXPECT_FALSE(noise(16, 8).savePng("/dev/full"));
    EXPECT_TRUE(log.contains("screenshot: cannot write /dev/full: write: No space left on device"))
        << ::testing::PrintToString(log.messages());
}

// A file size limit fails the write as a full disk would, also for a root user.
TEST(ScreenshotFile, AFullDiskKeepsTheOldFileAndLeavesNothingBeside) {
    const std::filesystem::path folder = scratchFolder("shot-full");
    const std::string path = (folder / "shot.png").string();
    std::ofstream(path) << "an older picture";
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    engine::LogCapture log;
    const bool written = noise(64, 64).savePng(path);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_FALSE(written);
    EXPECT_TRUE(log.contains("screenshot: cannot write " + path + ": write: File too large"))
        << ::testing::PrintToString(log.messages());
    EXPECT_EQ(contents(path), "an older picture");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(folder);
}

}  // namespace
