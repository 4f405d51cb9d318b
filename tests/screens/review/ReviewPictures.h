// What the review pictures share: an offscreen runner of the family's size, the game's folder,
// store and assets in a scratch folder of its own, and pictures written into SPECTRA_REVIEW_DIR
// as "<what>-<W>x<H>-<language>.png". Skipped when that variable names no folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/DesktopRunner.h"
#include "tests/support/InProcessGame.h"

namespace reviewtest {

class ReviewPictures : public ::testing::TestWithParam<engine::Size> {
protected:
    // The in-process game's folder under the scratch folder.
    explicit ReviewPictures(std::string gameFolder) : gameFolder_(std::move(gameFolder)) {}

    void SetUp() override {
        const char* review = std::getenv("SPECTRA_REVIEW_DIR");
        if (!review || !*review) GTEST_SKIP() << "SPECTRA_REVIEW_DIR is not set";
        out = review;
        std::filesystem::create_directories(out);
        game = std::make_unique<testsupport::InProcessGame>(gameFolder_);
    }
    void TearDown() override {
        if (out.empty()) return;
        runner.shutdown();
        game.reset();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) runner.frame();
    }
    void shoot(const std::string& what) {
        const engine::Size size = GetParam();
        const std::string name = what + "-" + std::to_string(static_cast<int>(size.width)) + "x" +
                                 std::to_string(static_cast<int>(size.height)) + "-" + SPECTRA_TEST_LANGUAGE + ".png";
        runner.captureNextFrame();
        runner.frame();
        EXPECT_TRUE(runner.lastCapture().savePng((out / name).string())) << name;
    }

    std::filesystem::path out;
    std::unique_ptr<testsupport::InProcessGame> game;
    platform::DesktopRunner runner{platform::DesktopOptions{GetParam(), true, 0, "", "review", {}, 1.0, false}};

private:
    std::string gameFolder_;
};

}  // namespace reviewtest
