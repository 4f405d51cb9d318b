// The desktop backend's test helpers.
#include "tests/platform/PlatformTestSupport.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/core/SettingsStore.h"

namespace platformtest {

namespace {

// No test may make a sound or depend on this machine's sound device, and none may write the
// player's own settings (the backend flushes the store when it quits).
class DesktopTestEnvironment : public ::testing::Environment {
public:
    // Runs once, before the first test. The final 0 given to setenv keeps an SDL_AUDIODRIVER that
    // is already set in the environment.
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("spectra-settings-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        engine::SettingsStore::shared().setPath((folder_ / "settings.sqlite").string());
    }
    void TearDown() override {
        engine::SettingsStore::shared().flush();
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
};
// The constant exists for its initialiser: the environment must be registered before RUN_ALL_TESTS
// starts. Googletest takes ownership of the object.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new DesktopTestEnvironment);

}  // namespace

// Any old folder of the same name is emptied, so a second call with the same purpose in one test
// wipes what the first call's folder held.
std::filesystem::path scratchFolder(const std::string& purpose) {
    // Null when no test is running; the name then ends in "global".
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("spectra-") + purpose + "-" + std::to_string(::getpid()) + "-" +
                       (info ? std::string(info->test_suite_name()) + "." + info->name() : "global");
    // Names of parameterised tests contain slashes, which would otherwise turn into nested
    // folders.
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    auto folder = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string writePicture(const std::filesystem::path& folder, const std::string& name, int w, int h,
                         const std::function<platform::Rgba(int, int)>& paint) {
    platform::Screenshot picture(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) picture.set(x, y, paint(x, y));
    }
    const std::string path = (folder / name).string();
    // EXPECT, since ASSERT cannot be used in a function that returns a value; the path is returned
    // even if saving failed.
    EXPECT_TRUE(picture.savePng(path)) << path;
    return path;
}

// Ends the director first so that no earlier scene is left, and opens the backend before the new
// scene is created. No application is launched.
OffscreenScene::OffscreenScene(engine::Size window) : runner_(platform::DesktopOptions{window, true, 0, "", "test", {}, 1.0, false}) {
    engine::Director::shared().end();
    EXPECT_TRUE(runner_.open());
    scene_ = engine::Scene::create();
    engine::Director::shared().runWithScene(scene_);
}

OffscreenScene::~OffscreenScene() { runner_.shutdown(); }

const platform::Screenshot& OffscreenScene::draw() {
    // The capture has to be requested before the frame it is meant for.
    runner_.captureNextFrame();
    runner_.frame();
    return runner_.lastCapture();
}

platform::Rgba OffscreenScene::at(float x, float y) const {
    const platform::Screenshot& shot = runner_.lastCapture();
    // Floor, not a plain cast: a cast would turn -0.5 into column 0, inside the picture, where
    // floor gives -1. With a height of 120, y = 20.5 becomes row 120 - 1 - 20 = 99.
    const int column = static_cast<int>(std::floor(x));
    const int row = shot.height() - 1 - static_cast<int>(std::floor(y));
    return shot.at(column, row);
}

::testing::AssertionResult near(platform::Rgba actual, platform::Rgba expected, int tolerance) {
    // The bound is inclusive: with a tolerance of 2, 253 matches 255 and 252 does not. Alpha is
    // compared like the colours.
    auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b) &&
        close(actual.a, expected.a)) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream text;
    text << actual << " is not within " << tolerance << " of " << expected;
    return ::testing::AssertionFailure() << text.str();
}

}  // namespace platformtest
