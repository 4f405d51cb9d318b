// The screen fixture.
#include "tests/support/ScreenFixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "engine/AudioPlayer.h"
#include "engine/Node.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "screens/GameScenes.h"
#include "services/GameApplication.h"
#include "services/QVCGameUtils.h"
#include "ui/QVUIGameButton.h"

namespace testsupport {

namespace fs = std::filesystem;

// Builds an isolated game around each test and takes it down again. The constructor names a folder
// after the process and the running test, then points the process-wide settings store, file
// search, audio player and game utilities at this fixture. The destructor undoes this in an order
// that matters, because those globals outlive the fixture. Screens appear only after launch, and
// button and tapButton look into the running scene's first child.
ScreenFixture::ScreenFixture(engine::Size window) : game(window) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "screen";
    // Parameterised tests have slashes in their names, which would nest folders:
    // "Sizes/Menu.Opens/0" becomes "Sizes_Menu.Opens_0".
    for (char& c : name)
        if (c == '/') c = '_';
    folder = fs::temp_directory_path() / ("spectra-screen-" + std::to_string(::getpid()) + "-" + name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    engine::SettingsStore::shared().setPath((folder / "settings.sqlite").string());
    engine::FileUtils::shared().setSearchPaths({SPECTRA_GENERATED_ASSETS_DIR, SPECTRA_ASSETS_DIR});
    engine::AudioPlayer::install(&audio);
    QVCGameUtils::resetInstanceForTesting();
    registerGameScenes();
}

ScreenFixture::~ScreenFixture() {
    engine::Director::shared().end();
    application_.reset();
    // The audio member dies after this body, so the global player must stop pointing at it first.
    engine::AudioPlayer::install(nullptr);
    engine::AutoreleasePool::shared().drain();
    // The store is moved off settings.sqlite before the folder is deleted.
    engine::SettingsStore::shared().setPath((folder / "closed.sqlite").string());
    QVCGameUtils::resetInstanceForTesting();
    fs::remove_all(folder);
}

void ScreenFixture::launch() {
    application_ = std::make_unique<GameApplication>();
    // A failed assertion returns from this function only; the calling test carries on unless it
    // checks for the failure.
    ASSERT_TRUE(application_->run());
}

void ScreenFixture::loadSheets() { QVCGameUtils::getInstance()->loadImagesForCurrDeviceType(); }

QVUIGameButton* ScreenFixture::button(int tag) const {
    engine::Node* layer = game.runningScene() && game.runningScene()->getChildrenCount() > 0
                              ? game.runningScene()->getChildren().front().get()
                              : nullptr;
    return layer ? dynamic_cast<QVUIGameButton*>(layer->getChildByTag(tag)) : nullptr;
}

void ScreenFixture::useCardData(const std::string& plistText) {
    const fs::path data = folder / "card-data";
    fs::create_directories(data);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // search path names its folder.
    std::ofstream(data / "GameCardsData.plist") << plistText;
    engine::FileUtils::shared().setSearchPaths({data.string(), SPECTRA_GENERATED_ASSETS_DIR, SPECTRA_ASSETS_DIR});
}

void ScreenFixture::tapButton(int tag) {
    QVUIGameButton* target = button(tag);
    ASSERT_NE(target, nullptr) << "no button with tag " << tag;
    game.tap(target->worldCentre());
}

}  // namespace testsupport
